#pragma once
// The 3D pass: every active MeshRenderer of the scene through the main camera, lit by a warm
// sun, a soft ambient term and a sky/ground hemisphere fill; soft shadow blobs on the ground
// under renderers that cast them; blended renderers after the opaque ones (far to near);
// particle effects as camera-facing soft quads. Meshes are uploaded once per version.
// Meshes outside the view are skipped, back faces are culled (mirrored objects flip the
// winding), opaque meshes go near to far and flat ground layers last, so that software GL
// shades as few hidden pixels as it can. Every opaque renderer of one mesh and winding is
// one instanced draw (its world and normal matrices, tint and glow per instance), the
// batches in the order of their nearest member; blended neighbours of one mesh likewise.
//
// The still layer: opaque meshes that have not changed (mesh, world matrix, tint, light
// settings) for a third of a second are drawn once into an offscreen picture of the view,
// colour and depth, with their shadow blobs. Each frame copies that picture into the target
// and draws only what moves on top of it, depth-tested against the still ones. Anything that
// changes the picture (a still mesh moving, changing or going away, the camera, the sun,
// the viewport or its scissor, the background) draws it again; so does a mesh that has
// settled since. Where the copy is refused (a target whose depth cannot take it) every mesh
// is drawn each frame, as without the layer.
#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Camera.h"
#include "engine/Mesh.h"
#include "engine/Scene.h"
#include "platform/desktop/GlUtil.h"

namespace desk {

class SceneRenderer {
public:
    /// One mesh to draw with its world matrix.
    struct DrawCmd {
        const eng::MeshRenderer* renderer;
        eng::Mat4 world;
    };
    /// Where the scene is seen from.
    struct View {
        eng::Mat4 view, projection;
        eng::Vec3 forward{0, 0, -1}, right{1, 0, 0}, up{0, 1, 0};  // camera axes in world space
        /// Unit vector toward the sun; without one the sun stands above and left of the viewer.
        bool hasSun = false;
        eng::Vec3 sun{0, 1, 0};
    };

    ~SceneRenderer();
    /// Builds the shaders and buffers; false (logged) when GL refuses.
    bool Init();
    /// Clears the current viewport to the camera's background and draws the scene; with no
    /// camera it only clears (to `fallback`).
    void Render(eng::Scene& scene, const eng::Camera* camera, eng::Color fallback);
    /// Draws the overlay meshes (MeshRenderer::overlay) over whatever the target holds, on a
    /// fresh depth buffer: called after the interface so that they show above it.
    void RenderOverlay(eng::Scene& scene, const eng::Camera* camera);
    /// A digest of what Render and RenderOverlay would draw now: the camera (matrices and
    /// background, or `fallback` without one), the sun, every active mesh renderer (mesh and
    /// its version, world matrix, tint, light and shadow flags, overlay) and every live
    /// particle. An equal digest draws the same picture; computing it draws nothing.
    uint64_t Signature(eng::Scene& scene, const eng::Camera* camera, eng::Color fallback);
    /// Draws `cmds` (and their shadow blobs when asked) from `view` into the current target.
    void Draw(const std::vector<DrawCmd>& cmds, const View& view, bool shadows);
    /// World-space bounds of a renderer's mesh under `world` (false without a mesh).
    bool WorldBounds(const eng::MeshRenderer& r, const eng::Mat4& world, eng::Vec3& lo, eng::Vec3& hi);
    /// Forgets meshes whose data is gone (called now and then).
    void PurgeCache();
    /// Releases every GL object (before the context goes away).
    void Release();

    /// Turns the still layer on (the default) or off.
    void SetStillLayer(bool on);
    /// How often the still layer has been drawn.
    int stillLayerBakes() const { return bakes_; }
    /// Meshes in the still layer now (0 while it is off, broken or empty).
    int stillLayerSize() const { return layerValid_ ? layerCount_ : 0; }
    /// Triangles the still layer holds (drawn when it is drawn, copied each frame).
    int stillLayerTriangles() const { return layerValid_ ? layerTriangles_ : 0; }

    int drawCalls() const { return drawCalls_; }
    /// Triangles sent by the last Render or Draw (culled meshes and those only copied from
    /// the still layer not counted).
    int triangles() const { return triangles_; }
    static View ViewOf(const eng::Camera& cam);

private:
    struct GpuMesh {
        std::weak_ptr<const eng::Mesh> owner;
        uint32_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        bool indexed = false;
        eng::Vec3 lo{}, hi{};
    };
    /// What a renderer's picture depends on.
    struct MeshState {
        const eng::Mesh* mesh = nullptr;
        uint32_t version = 0;
        eng::Mat4 world;
        eng::Color tint;
        float emissive = 0;
        bool unlit = false, castShadow = false;
        bool operator==(const MeshState& o) const;
    };
    struct Tracked {
        MeshState state;
        int stillFrames = 0;
        int seenFrame = -2;
        bool inLayer = false;
    };
    /// Everything besides the meshes that the still layer's picture depends on.
    struct LayerKey {
        eng::Mat4 viewProj;
        eng::Vec3 light;
        GLint viewport[4] = {0, 0, 0, 0}, scissor[4] = {0, 0, 0, 0};
        bool scissorOn = false;
        eng::Color background;
        bool operator==(const LayerKey& o) const;
    };
    /// Draws the frame through the still layer; false when the layer cannot serve (nothing
    /// has settled yet, or the copy is refused), and the caller draws everything.
    bool RenderWithLayer(const View& view, eng::Color background);
    bool EnsureLayer(int w, int h, GLint targetFbo);
    void ReleaseLayer();
    /// Clears colour and depth of the current target (within its scissor).
    static void ClearTo(eng::Color background);
    /// Drawn in the opaque pass (else blended, far to near, never in the still layer).
    static bool IsOpaque(const eng::MeshRenderer& r) { return r.tint.a >= 0.999f; }
    eng::Vec3 LightOf(const View& view) const;
    GpuMesh* Upload(const std::shared_ptr<const eng::Mesh>& mesh);
    void DrawBlobs(const std::vector<DrawCmd>& cmds, const View& view);
    void DrawParticles(eng::Scene& scene, const View& view);
    /// Binds the soft-quad program and sends `scratch_` as its quads (position, corner, colour).
    void UseSoftQuads(const eng::Mat4& viewProj, float inner);

    /// One instanced draw: renderers of one mesh (by its vertex array) and winding.
    struct RunKey {
        GLuint vao = 0;
        bool mirrored = false;
        bool operator==(const RunKey& o) const { return vao == o.vao && mirrored == o.mirrored; }
    };
    struct Run {
        RunKey key;
        size_t first = 0, count = 0;  // its instances in order_
        bool blended = false;
    };

    GLuint meshProgram_ = 0, softProgram_ = 0;
    GLint uViewProj_ = -1, uLight_ = -1;
    GLint uSoftViewProj_ = -1, uSoftInner_ = -1;
    GLuint dynVao_ = 0, dynVbo_ = 0, instanceVbo_ = 0;
    std::unordered_map<const eng::Mesh*, GpuMesh> meshes_;
    std::vector<float> scratch_;
    std::vector<DrawCmd> overlay_;
    std::vector<DrawCmd> cmds_;
    std::vector<std::pair<float, size_t>> opaque_, blended_;
    std::vector<Run> runs_;
    std::vector<size_t> order_;  // entries of the drawn list, batch by batch
    /// One renderer's part of an instanced draw, as the mesh shader reads it.
    struct Instance {
        float model[16];
        float normal[9];
        float tint[4];
        float glow[2];  // emissive, unlit
    };
    std::vector<Instance> instances_;
    int drawCalls_ = 0;
    int triangles_ = 0;
    int frames_ = 0;

    std::unordered_map<const eng::MeshRenderer*, Tracked> tracked_;
    std::vector<Tracked*> trackOf_;  // per entry of cmds_ this frame
    std::vector<DrawCmd> still_, moving_;
    bool layerOn_ = true, layerBroken_ = false, layerValid_ = false, layerChecked_ = false;
    LayerKey layerKey_{};
    int layerCount_ = 0, layerTriangles_ = 0, bakes_ = 0;
    GLenum layerDepthFormat_ = 0;
    RenderTarget layer_;
};

}  // namespace desk
