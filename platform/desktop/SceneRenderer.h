#pragma once
// The 3D pass: every active MeshRenderer of the scene through the main camera, lit by a warm
// sun, a soft ambient term and a sky/ground hemisphere fill; soft shadow blobs on the ground
// under renderers that cast them; blended renderers after the opaque ones (far to near);
// particle effects as camera-facing soft quads. Meshes are uploaded once per version.
// Meshes outside the view are skipped, back faces are culled (mirrored objects flip the
// winding), opaque meshes go near to far and flat ground layers last, so that software GL
// shades as few hidden pixels as it can.
#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Camera.h"
#include "engine/Mesh.h"
#include "engine/Scene.h"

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
    /// Draws `cmds` (and their shadow blobs when asked) from `view` into the current target.
    void Draw(const std::vector<DrawCmd>& cmds, const View& view, bool shadows);
    /// World-space bounds of a renderer's mesh under `world` (false without a mesh).
    bool WorldBounds(const eng::MeshRenderer& r, const eng::Mat4& world, eng::Vec3& lo, eng::Vec3& hi);
    /// Forgets meshes whose data is gone (called now and then).
    void PurgeCache();
    /// Releases every GL object (before the context goes away).
    void Release();

    int drawCalls() const { return drawCalls_; }
    /// Triangles sent by the last Render or Draw (culled meshes not counted).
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
    GpuMesh* Upload(const std::shared_ptr<const eng::Mesh>& mesh);
    void DrawBlobs(const std::vector<DrawCmd>& cmds, const View& view);
    void DrawParticles(eng::Scene& scene, const View& view);

    GLuint meshProgram_ = 0, blobProgram_ = 0, particleProgram_ = 0;
    GLint uViewProj_ = -1, uModel_ = -1, uNormal_ = -1, uTint_ = -1, uEmissive_ = -1, uUnlit_ = -1, uLight_ = -1;
    GLint uBlobViewProj_ = -1, uParticleViewProj_ = -1;
    GLuint dynVao_ = 0, dynVbo_ = 0;
    std::unordered_map<const eng::Mesh*, GpuMesh> meshes_;
    std::vector<float> scratch_;
    std::vector<DrawCmd> cmds_;
    std::vector<std::pair<float, size_t>> opaque_;
    int drawCalls_ = 0;
    int triangles_ = 0;
    int frames_ = 0;
};

}  // namespace desk
