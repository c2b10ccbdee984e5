#pragma once
// Mesh data for the 3D scene (built by our code: low-poly models) and the component that
// shows one on an object. The renderer draws every active MeshRenderer with the object's
// world matrix; headless runs never look at them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace eng {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Color color;  // vertex colour (models are flat-shaded, coloured per face)
};

struct Mesh {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise front faces
    /// Bumped whenever the data changes, so the renderer re-uploads.
    uint32_t version = 1;
    /// A mesh made while meshes are deferred holds its builder here instead of its data;
    /// Ready() (and Bounds) runs it on first use. The renderer calls Ready before reading.
    mutable std::function<void(Mesh&)> pendingBuild;
    std::pair<Vec3, Vec3> Bounds() const;
    const Mesh& Ready() const;

    /// A run that draws nothing (headless) defers every model's data until something reads it.
    static void SetDeferred(bool deferred);
    static bool Deferred();
};

class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    Color tint{1, 1, 1, 1};      // multiplies the vertex colours; alpha < 1 draws blended
    bool castShadow = true;      // a soft blob under the object
    bool unlit = false;          // effects and highlight frames ignore the light
    float emissive = 0.0f;       // 0..1 glow added to the lit colour (flash effects)
    bool overlay = false;        // drawn after the interface, over it (a building being dragged)
};

}  // namespace eng
