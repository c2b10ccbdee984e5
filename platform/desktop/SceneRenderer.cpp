/*
 * Draws a scene's meshes, shadow blobs and particles with OpenGL ES 3, and keeps meshes that stand
 * still in an offscreen picture. Render collects the active mesh renderers and tries
 * RenderWithLayer, which copies the kept picture to the target and draws what is not in it; if
 * that returns false, everything is drawn directly. Both ways go through Draw, which culls, sorts
 * and groups the meshes into instanced draws using the cache that Upload fills. Particles follow
 * last. Render sets overlay meshes aside, and RenderOverlay draws them over a cleared depth
 * buffer. Init must succeed before any drawing, and Release deletes the GL objects.
 */
#include "platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "platform/desktop/GlUtil.h"

namespace desk {

namespace {

// Lighting runs per vertex: the models are flat-shaded (one normal per face), so the result
// equals per-pixel lighting, and software GL shades each pixel with a single multiply.
// Everything that differs between two renderers of one mesh (the world and normal matrices,
// tint, glow, unlit) comes per instance, so that every renderer of a mesh is one draw.
const char* kMeshVertex = R"(#version 300 es
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec4 aColor;
layout(location=3) in vec4 iModel0;
layout(location=4) in vec4 iModel1;
layout(location=5) in vec4 iModel2;
layout(location=6) in vec4 iModel3;
layout(location=7) in vec3 iNormal0;
layout(location=8) in vec3 iNormal1;
layout(location=9) in vec3 iNormal2;
layout(location=10) in vec4 iTint;
layout(location=11) in vec2 iGlow;  // emissive, unlit
uniform mat4 uViewProj;
uniform vec3 uLightDir;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProj * (model * vec4(aPos, 1.0));
    vec4 base = aColor * iTint;
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    float sun = max(dot(n, uLightDir), 0.0);
    vec3 light = vec3(0.42, 0.42, 0.45)                                                   // ambient
               + mix(vec3(0.50, 0.44, 0.36), vec3(0.62, 0.74, 0.95), n.y * 0.5 + 0.5) * 0.25  // sky / ground
               + vec3(1.0, 0.91, 0.76) * 0.58 * sun;                                       // warm sun
    vec3 c = mix(base.rgb * light, base.rgb, iGlow.y);
    c += (base.rgb * 0.7 + 0.3) * iGlow.x;
    vColor = vec4(c, base.a);
}
)";

const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

// Shadow blobs and particles: quads with a soft round edge, one colour each (flat: the quad's
// colour exactly, not interpolated), fading out from `uInner` of the radius to the rim.
const char* kSoftVertex = R"(#version 300 es
layout(location=0) in vec3 aPos;
layout(location=1) in vec2 aLocal;
layout(location=2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vLocal;
flat out vec4 vColor;
void main() { gl_Position = uViewProj * vec4(aPos, 1.0); vLocal = aLocal; vColor = aColor; }
)";
// Full strength up to uInner, then a smooth fall to nothing at distance 1: with 0.25, the inner
// quarter of the radius is solid. The quad's corners lie beyond distance 1 and are discarded,
// which leaves a disc.
const char* kSoftFragment = R"(#version 300 es
precision mediump float;
uniform float uInner;
in vec2 vLocal;
flat in vec4 vColor;
out vec4 outColor;
void main() {
    float d = length(vLocal);
    float a = vColor.a * (1.0 - smoothstep(uInner, 1.0, d));
    if (a <= 0.003) discard;
    outColor = vec4(vColor.rgb, a);
}
)";

// The blobs' colour and strength, and where each kind of quad starts to fade.
constexpr float kBlobColour[4] = {0.10f, 0.12f, 0.20f, 0.32f};
constexpr float kBlobInner = 0.25f, kParticleInner = 0.55f;

// Four columns of the model matrix, three of the normal matrix, tint and glow make nine inputs, at
// locations 3 to 11. They must agree with the shader's layout numbers and with the offsets set in
// Draw.
constexpr GLuint kFirstInstanceInput = 3, kInstanceInputs = 9;  // the mesh shader's per-instance inputs

// Determinant of the upper-left 3x3: negative when the transform mirrors.
float Det3(const eng::Mat4& m) {
    auto a = [&](int r, int c) { return m.At(r, c); };
    return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
           a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}

// True when the box lo..hi lies wholly beyond one side of the clip volume.
bool OutsideView(const eng::Mat4& viewProj, eng::Vec3 lo, eng::Vec3 hi) {
    // Counts, for each of the six planes, how many corners lie beyond it. Only all eight beyond
    // the same plane prove the box invisible, so a box near a corner of the view may be kept
    // although nothing of it shows.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 8; ++k) {
        // The bits of k choose the corner: k = 5 takes hi.x, lo.y and hi.z.
        eng::Vec3 p{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
        float c[4];
        for (int r = 0; r < 4; ++r) c[r] = viewProj.At(r, 0) * p.x + viewProj.At(r, 1) * p.y + viewProj.At(r, 2) * p.z + viewProj.At(r, 3);
        for (int axis = 0; axis < 3; ++axis) {
            // Compared with w instead of divided by it, so corners behind the eye, where w is
            // negative, are not folded back into view.
            if (c[axis] < -c[3]) ++outside[axis * 2];
            if (c[axis] > c[3]) ++outside[axis * 2 + 1];
        }
    }
    for (int n : outside)
        if (n == 8) return true;
    return false;
}

// Upper-left 3x3 of the inverse transpose, for normals under non-uniform scale.
void NormalMatrix(const eng::Mat4& m, float out[9]) {
    // Reading the inverse with row and column swapped gives the transpose, stored column by column
    // as the shader expects. The lengths are not kept; the vertex shader normalises the result.
    eng::Mat4 inv = m.Inverse();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.At(c, r);
}

}  // namespace

// Deletes no programs or buffers itself: that is done in Release, which needs the GL context
// current.
SceneRenderer::~SceneRenderer() = default;

// Returns false when either program fails to build, before any buffer is made. The vertex layouts
// are set up later, in Upload, Draw and UseSoftQuads.
bool SceneRenderer::Init() {
    meshProgram_ = BuildProgram("mesh", kMeshVertex, kMeshFragment);
    softProgram_ = BuildProgram("soft quads", kSoftVertex, kSoftFragment);
    if (!meshProgram_ || !softProgram_) return false;
    uViewProj_ = glGetUniformLocation(meshProgram_, "uViewProj");
    uLight_ = glGetUniformLocation(meshProgram_, "uLightDir");
    uSoftViewProj_ = glGetUniformLocation(softProgram_, "uViewProj");
    uSoftInner_ = glGetUniformLocation(softProgram_, "uInner");
    glGenVertexArrays(1, &dynVao_);
    glGenBuffers(1, &dynVbo_);
    glGenBuffers(1, &instanceVbo_);
    return true;
}

// Reads the camera once, so that every step of a pass works with the same matrices and axes. The
// sun is filled in by the callers.
SceneRenderer::View SceneRenderer::ViewOf(const eng::Camera& cam) {
    View v;
    v.view = cam.ViewMatrix();
    v.projection = cam.ProjectionMatrix();
    v.forward = cam.forward();
    v.right = cam.right();
    v.up = cam.up();
    return v;
}

// Gives the GPU copy of a mesh, made or refreshed on demand, or null when there is no mesh or it
// has no vertices.
SceneRenderer::GpuMesh* SceneRenderer::Upload(const std::shared_ptr<const eng::Mesh>& mesh) {
    if (!mesh || mesh->Ready().vertices.empty()) return nullptr;
    GpuMesh& g = meshes_[mesh.get()];
    // A new mesh at a freed mesh's address has a different owner: upload it again.
    bool stale = g.owner.expired() || g.owner.lock() != mesh;
    // A changed version or owner falls through and refills the same GL objects; new ones are made
    // just for a first upload.
    if (g.vao && !stale && g.version == mesh->version) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // The cache does not keep the mesh alive: once its owner expires, PurgeCache may delete the
    // GPU copy.
    g.owner = mesh;
    g.version = mesh->version;
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(eng::MeshVertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(eng::MeshVertex);
    auto at = [](size_t off) { return reinterpret_cast<const void*>(off); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(eng::MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(eng::MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(eng::MeshVertex, color)));
    // The per-instance inputs step once per instance; Draw points them at its instances.
    for (GLuint k = kFirstInstanceInput; k < kFirstInstanceInput + kInstanceInputs; ++k) {
        glEnableVertexAttribArray(k);
        glVertexAttribDivisor(k, 1);
    }
    g.indexed = !mesh->indices.empty();
    if (g.indexed) {
        // Stored in the vertex array bound above, so drawing needs no separate bind of the index
        // buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        g.count = static_cast<GLsizei>(mesh->indices.size());
    } else {
        g.count = static_cast<GLsizei>(mesh->vertices.size());
    }
    glBindVertexArray(0);
    // Bounds in the mesh's own space, kept for as long as the upload is current; WorldBounds maps
    // them for each renderer.
    auto b = mesh->Bounds();
    g.lo = b.first;
    g.hi = b.second;
    return &g;
}

// Maps the eight corners of the mesh's box and encloses them again, so the result holds the mesh
// but can be larger than it: a box of side 1 turned 45 degrees about y spans about 1.41 in x and
// z. It also uploads the mesh, which Draw relies on when it looks the mesh up afterwards. False
// means there is nothing to draw.
bool SceneRenderer::WorldBounds(const eng::MeshRenderer& r, const eng::Mat4& world, eng::Vec3& lo, eng::Vec3& hi) {
    GpuMesh* g = Upload(r.mesh);
    if (!g) return false;
    lo = {1e30f, 1e30f, 1e30f};
    hi = {-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        eng::Vec3 c{i & 1 ? g->hi.x : g->lo.x, i & 2 ? g->hi.y : g->lo.y, i & 4 ? g->hi.z : g->lo.z};
        eng::Vec3 w = world.TransformPoint(c);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    return true;
}

void SceneRenderer::Render(eng::Scene& scene, const eng::Camera* camera, eng::Color fallback) {
    drawCalls_ = 0;
    triangles_ = 0;
    // Advanced before the layer runs, because RenderWithLayer recognises a renderer drawn in the
    // previous frame by comparing with frames_ - 1.
    ++frames_;
    eng::Color bg = camera ? camera->background : fallback;
    // Without a camera the target is just cleared, with the fallback colour.
    if (!camera) {
        ClearTo(bg);
        return;
    }
    cmds_.clear();
    overlay_.clear();
    // Overlay renderers are sorted out here and not drawn by this method. World matrices are taken
    // once, so culling, batching and shadows agree on them.
    for (auto* r : scene.FindObjectsOfType<eng::MeshRenderer>())
        if (r->mesh && r->IsActiveAndEnabled()) (r->overlay ? overlay_ : cmds_).push_back({r, r->gameObject()->LocalToWorld()});
    View view = ViewOf(*camera);
    // The scene's "Directional Light" object, when there is one, aims the sun: its local +z
    // is the way the light travels. A sun below the horizon is ignored.
    view.hasSun = false;
    if (eng::GameObject* sun = scene.Find("Directional Light"); sun && sun->activeInHierarchy()) {
        eng::Vec3 toSun = -sun->LocalToWorld().TransformVector({0, 0, 1}).Normalized();
        // Anything less than about 3 degrees above the horizon is refused as well; LightOf then
        // uses a light that follows the camera.
        if (toSun.y > 0.05f) {
            view.sun = toSun;
            view.hasSun = true;
        }
    }
    // False can also come after the layer has drawn something, so the target is cleared before
    // everything is drawn directly.
    if (!RenderWithLayer(view, bg)) {
        ClearTo(bg);
        Draw(cmds_, view, true);
    }
    // After the meshes, because particles test against the finished depth buffer but do not write
    // to it.
    DrawParticles(scene, view);
    if (frames_ % 300 == 0) PurgeCache();
}

// A digest of what Render reads from the scene: background, camera, sun, each active mesh renderer
// and each live particle. Addresses go into it, so it means something only while the program runs.
// The viewport is not part of it, and a caller has to watch that separately. The order in which
// objects are found counts too.
uint64_t SceneRenderer::Signature(eng::Scene& scene, const eng::Camera* camera, eng::Color fallback) {
    uint64_t h = 0x9e3779b97f4a7c15ull;
    auto bytes = [&h](const void* p, size_t n) {
        // Each value is mixed with the hash so far, so moving a value from one object to another
        // is meant to change the result as well.
        const uint64_t v = std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(p), n));
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    const eng::Color bg = camera ? camera->background : fallback;
    bytes(&bg, sizeof bg);
    if (!camera) return h;
    const eng::Mat4 view = camera->ViewMatrix(), projection = camera->ProjectionMatrix();
    bytes(view.m, sizeof view.m);
    bytes(projection.m, sizeof projection.m);
    if (eng::GameObject* sun = scene.Find("Directional Light"); sun && sun->activeInHierarchy()) {
        const eng::Mat4 m = sun->LocalToWorld();
        bytes(m.m, sizeof m.m);
    }
    for (auto* r : scene.FindObjectsOfType<eng::MeshRenderer>()) {
        if (!r->mesh || !r->IsActiveAndEnabled()) continue;
        // Hashed as raw bytes, so the order of the fields matters: a new field that brings padding
        // with it would feed undefined bytes into the digest and make equal scenes look different.
        struct {
            const void* renderer;
            const void* mesh;
            uint64_t version;
            eng::Color tint;
            float emissive;
            // One bit per switch: an unlit renderer that casts a shadow gives 3.
            uint32_t flags;
        } state{r, r->mesh.get(), r->mesh->version, r->tint, r->emissive,
                (r->castShadow ? 1u : 0u) | (r->unlit ? 2u : 0u) | (r->overlay ? 4u : 0u)};
        bytes(&state, sizeof state);
        const eng::Mat4 world = r->gameObject()->LocalToWorld();
        bytes(world.m, sizeof world.m);
    }
    for (auto* fx : scene.FindObjectsOfType<eng::ParticleEffect>()) {
        if (!fx->IsActiveAndEnabled()) continue;
        const eng::Vec3 origin = fx->gameObject()->WorldPosition();
        bytes(&origin, sizeof origin);
        // Dead particles are skipped just as in DrawParticles, so leftovers in the list do not
        // count as a change.
        for (const auto& p : fx->particles()) {
            if (!p.alive()) continue;
            const float q[8] = {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g, p.color.b, p.color.a};
            bytes(q, sizeof q);
        }
    }
    return h;
}

// To be called after Render, whose clear would otherwise wipe the result. Clearing only depth
// keeps the picture, lets overlay meshes hide one another and stops the scene already drawn from
// hiding them. No blobs are drawn, and the draw counters go on from Render's.
void SceneRenderer::RenderOverlay(eng::Scene& scene, const eng::Camera* camera) {
    if (!camera) return;
    overlay_.clear();
    for (auto* r : scene.FindObjectsOfType<eng::MeshRenderer>())
        if (r->mesh && r->overlay && r->IsActiveAndEnabled()) overlay_.push_back({r, r->gameObject()->LocalToWorld()});
    if (overlay_.empty()) return;
    View view = ViewOf(*camera);
    if (eng::GameObject* sun = scene.Find("Directional Light"); sun && sun->activeInHierarchy()) {
        eng::Vec3 toSun = -sun->LocalToWorld().TransformVector({0, 0, 1}).Normalized();
        if (toSun.y > 0.05f) {
            view.sun = toSun;
            view.hasSun = true;
        }
    }
    glClearDepthf(1);
    // glClear leaves depth alone while depth writes are off, so the mask has to be set first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    Draw(overlay_, view, false);
}

// Also limited by the scissor when that is on. Depth writes are switched on because the depth
// clear obeys the mask.
void SceneRenderer::ClearTo(eng::Color background) {
    glClearColor(background.r, background.g, background.b, 1);
    glClearDepthf(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The matrix is compared bit by bit: the slightest movement counts as a change, and even 0 against
// -0 does, which merely restarts the wait.
bool SceneRenderer::MeshState::operator==(const MeshState& o) const {
    return mesh == o.mesh && version == o.version && std::memcmp(world.m, o.world.m, sizeof world.m) == 0 && tint == o.tint &&
           emissive == o.emissive && unlit == o.unlit && castShadow == o.castShadow;
}

// The scissor rectangle counts only while the scissor is on; otherwise it was never read from GL.
bool SceneRenderer::LayerKey::operator==(const LayerKey& o) const {
    return std::memcmp(viewProj.m, o.viewProj.m, sizeof viewProj.m) == 0 && light == o.light &&
           std::equal(viewport, viewport + 4, o.viewport) && scissorOn == o.scissorOn &&
           (!scissorOn || std::equal(scissor, scissor + 4, o.scissor)) && background == o.background;
}

// Switching either way marks the layer out of date, so the next frame that uses it draws it anew.
// The wait counts in tracked_ are kept.
void SceneRenderer::SetStillLayer(bool on) {
    layerOn_ = on;
    layerValid_ = false;
}

// Draws the meshes from the still picture plus whatever is not in it. True means the target is
// complete; false leaves the whole frame to the caller. First it updates how long each renderer
// has stood still, then redraws the layer if needed, copies it to the target with its depth, and
// draws the remaining meshes on top.
bool SceneRenderer::RenderWithLayer(const View& view, eng::Color background) {
    // A mesh must stand still this many frames before it joins the layer: a building being
    // dragged or a box dropping never does, and the layer is not redrawn for every step.
    constexpr int kSettleFrames = 10;
    if (!layerOn_ || layerBroken_) return false;

    LayerKey key;
    // The key gathers what affects every baked pixel: camera, light, viewport, scissor and
    // background. A difference in any of them makes the layer invalid as a whole.
    key.viewProj = view.projection * view.view;
    key.light = LightOf(view);
    // Viewport, scissor and target are read from GL so that they can be put back after drawing
    // into the layer.
    glGetIntegerv(GL_VIEWPORT, key.viewport);
    key.scissorOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (key.scissorOn) glGetIntegerv(GL_SCISSOR_BOX, key.scissor);
    key.background = background;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    // Which meshes stand still, and whether the layer still shows each of its own as it is.
    int inLayerSeen = 0;
    bool settledOutside = false;
    // Runs parallel to cmds_: entry i belongs to command i. It holds pointers into tracked_ while
    // more entries are being added, so tracked_ must be a map whose elements do not move.
    trackOf_.clear();
    for (const DrawCmd& c : cmds_) {
        const eng::MeshRenderer& r = *c.renderer;
        MeshState st{r.mesh.get(), r.mesh->version, c.world, r.tint, r.emissive, r.unlit, r.castShadow};
        Tracked& t = tracked_[c.renderer];
        trackOf_.push_back(&t);
        // The renderer must have been drawn in the previous frame too: one that was hidden for a
        // frame starts over.
        if (t.seenFrame == frames_ - 1 && t.state == st) {
            // The first sighting counts 0, so a mesh settles after ten further frames without any
            // change.
            ++t.stillFrames;
        } else {
            t.state = st;
            t.stillFrames = 0;
            t.inLayer = false;
        }
        t.seenFrame = frames_;
        // A baked mesh that changed has just lost its flag, and one that disappeared is not in
        // cmds_. Either way the count falls below layerCount_ and the layer is drawn again.
        if (t.inLayer) ++inLayerSeen;
        else if (IsOpaque(r) && t.stillFrames >= kSettleFrames) settledOutside = true;
    }
    const bool valid = layerValid_ && inLayerSeen == layerCount_ && key == layerKey_;

    if (!valid || settledOutside) {
        // Draw the layer again from every opaque mesh that has settled.
        still_.clear();
        for (size_t i = 0; i < cmds_.size(); ++i) {
            Tracked& t = *trackOf_[i];
            // Blended meshes are never baked, as they must be drawn after all the opaque ones,
            // including those that move.
            t.inLayer = IsOpaque(*cmds_[i].renderer) && t.stillFrames >= kSettleFrames;
            if (t.inLayer) still_.push_back(cmds_[i]);
        }
        for (auto& [r, t] : tracked_)
            if (t.seenFrame != frames_) t.inLayer = false;
        // Stays false until the redraw is finished, so that the early returns below cannot leave
        // an old picture in use.
        layerValid_ = false;
        layerCount_ = static_cast<int>(still_.size());
        if (still_.empty()) return false;
        const int w = key.viewport[2], h = key.viewport[3];
        if (!EnsureLayer(w, h, target)) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, layer_.fbo);
        glViewport(0, 0, w, h);
        // The layer begins at its own corner, so the scissor moves with it: viewport x = 100 and
        // scissor x = 150 give 50.
        if (key.scissorOn) glScissor(key.scissor[0] - key.viewport[0], key.scissor[1] - key.viewport[1], key.scissor[2], key.scissor[3]);
        ClearTo(background);
        const int before = triangles_;
        // The blobs of the still casters are baked along with their meshes.
        Draw(still_, view, true);
        layerTriangles_ = triangles_ - before;
        // Back to the caller's target, viewport and scissor; the copy below writes to that target.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(key.viewport[0], key.viewport[1], key.viewport[2], key.viewport[3]);
        if (key.scissorOn) glScissor(key.scissor[0], key.scissor[1], key.scissor[2], key.scissor[3]);
        layerKey_ = key;
        layerValid_ = true;
        ++bakes_;
    }

    // The still picture, then what moves.
    moving_.clear();
    // Takes moving meshes, those still waiting to settle and all blended ones.
    for (size_t i = 0; i < cmds_.size(); ++i)
        if (!trackOf_[i]->inLayer) moving_.push_back(cmds_[i]);
    // Old errors are cleared first, so the check after the copy sees only what the copy itself
    // raised.
    if (!layerChecked_) ClearGlErrors();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, layer_.fbo);
    // Depth is copied along with colour, so still meshes can hide the moving ones. GL allows a
    // depth copy only with nearest filtering and between matching depth formats, which is why
    // EnsureLayer reads the target's format.
    glBlitFramebuffer(0, 0, layer_.w, layer_.h, key.viewport[0], key.viewport[1], key.viewport[0] + layer_.w,
                      key.viewport[1] + layer_.h, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
    if (!layerChecked_) {
        layerChecked_ = true;
        // Checked on the first copy only. If it failed, the layer is given up, and returning false
        // makes Render clear and draw this same frame in full.
        if (GLenum err = glGetError(); err != GL_NO_ERROR) {
            eng::Log::Warning("3D pass: the still layer cannot be copied to the window (GL error " + std::to_string(err) +
                              "); every mesh is drawn each frame");
            layerBroken_ = true;
            ReleaseLayer();
            return false;
        }
    }
    Draw(moving_, view, true);
    return true;
}

// Makes sure the layer has this size and the target's depth format. A failure sets layerBroken_,
// which SetStillLayer does not lift, so from then on every mesh is drawn each frame.
bool SceneRenderer::EnsureLayer(int w, int h, GLint targetFbo) {
    // The copy carries depth, which needs the target's depth format: read it off the target.
    GLenum format = layerDepthFormat_;
    // Asked once and then remembered: later targets have to use the same depth format.
    if (!format) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(targetFbo));
        // The default framebuffer, number 0, names its buffers differently from a framebuffer
        // object.
        const GLenum depthAtt = targetFbo ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
        const GLenum stencilAtt = targetFbo ? GL_STENCIL_ATTACHMENT : GL_STENCIL;
        GLint depthBits = 0, stencilBits = 0, type = GL_NONE;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depthAtt, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depthAtt, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &type);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, stencilAtt, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
        // Asking about an attachment that does not exist can raise an error, which must not be
        // taken for someone else's later.
        ClearGlErrors();
        // 24 bits of depth with 8 of stencil need the packed format. 32 bits are accepted only as
        // floating point; any other combination leaves `format` at 0.
        if (depthBits == 24 && stencilBits == 8) format = GL_DEPTH24_STENCIL8;
        else if (depthBits == 24) format = GL_DEPTH_COMPONENT24;
        else if (depthBits == 16) format = GL_DEPTH_COMPONENT16;
        else if (depthBits == 32 && type == GL_FLOAT) format = stencilBits ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F;
        if (!format) {
            eng::Log::Warning("3D pass: the window's depth buffer (" + std::to_string(depthBits) + " bits) has no matching "
                              "offscreen format; every mesh is drawn each frame");
            layerBroken_ = true;
            return false;
        }
        layerDepthFormat_ = format;
    }
    // The storage is kept while the size stays the same; after a resize layerValid_ is cleared, as
    // the old picture is gone.
    if (layer_.fbo && layer_.w == w && layer_.h == h) return true;
    layerValid_ = false;
    const bool complete = layer_.Create(w, h, format);
    // The target is bound again before the result is looked at, so both outcomes leave it in
    // place.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(targetFbo));
    if (!complete) {
        eng::Log::Warning("3D pass: the still layer's framebuffer is incomplete; every mesh is drawn each frame");
        layerBroken_ = true;
        return false;
    }
    return true;
}

void SceneRenderer::ReleaseLayer() {
    layer_.Release();
    layerValid_ = false;
}

// Gives a unit vector pointing towards the light, as the shader's dot product with the normal
// expects.
eng::Vec3 SceneRenderer::LightOf(const View& view) const {
    // The sun comes from above, a little toward the viewer and from the left of the view,
    // so that the faces the camera sees are lit whichever way the world is turned.
    return view.hasSun ? view.sun
                       : (view.up * 0.55f - view.forward * 0.55f - view.right * 0.35f + eng::Vec3{0, 0.6f, 0}).Normalized();
}

// Works in steps: measure and cull, sort, group into runs, fill one instance buffer, then draw
// opaque runs, blobs and blended runs. Lists made on the way store indices into `cmds`, which must
// not change meanwhile.
void SceneRenderer::Draw(const std::vector<DrawCmd>& cmds, const View& view, bool shadows) {
    const eng::Mat4 viewProj = view.projection * view.view;
    const eng::Vec3 light = LightOf(view);
    // Which winding is the front on screen depends on the handedness of the view and of
    // each object; back faces are culled, as the models are closed or seen from one side.
    const bool viewFlips = Det3(viewProj) > 0;

    // Opaque meshes near to far, by the nearest corner of their bounds: software GL then
    // skips shading what a nearer mesh already covers (early depth test). A flat, wide mesh
    // (the ground) lies under everything else: it goes last. Meshes whose bounds lie wholly
    // outside the view are skipped.
    opaque_.clear();
    blended_.clear();
    for (size_t i = 0; i < cmds.size(); ++i) {
        eng::Vec3 lo, hi;
        // This call also puts the mesh in the cache. Every index that gets past it has an entry in
        // meshes_, and the lookups below depend on that.
        if (!WorldBounds(*cmds[i].renderer, cmds[i].world, lo, hi)) continue;  // no data: nothing to draw
        if (OutsideView(viewProj, lo, hi)) continue;
        // Eye space looks down -z, so the largest z of the eight corners is the nearest. Stored
        // negated: a mesh at z = -5 gets 5 and sorts before one at -20, which gets 20. The ground
        // gets 1e29 and goes last.
        float nearest = -1e30f;
        for (int k = 0; k < 8; ++k)
            nearest = std::max(
                nearest, view.view.TransformPoint({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z}).z);
        const bool ground = hi.y - lo.y < 0.5f && std::min(hi.x - lo.x, hi.z - lo.z) > 30.0f;
        if (ground) nearest = -1e29f;
        if (!IsOpaque(*cmds[i].renderer)) {
            // The translation column, that is the object's origin; blended meshes are ordered by
            // this one point and not by their bounds.
            eng::Vec3 p{cmds[i].world.At(0, 3), cmds[i].world.At(1, 3), cmds[i].world.At(2, 3)};
            blended_.push_back({view.view.TransformPoint(p).z, i});  // eye space looks down -z
            continue;
        }
        opaque_.push_back({-nearest, i});
    }
    std::sort(opaque_.begin(), opaque_.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Ascending z puts -20 before -5, so far ones come first and nearer ones blend over them.
    std::sort(blended_.begin(), blended_.end(), [](auto& a, auto& b) { return a.first < b.first; });

    // Batches: every opaque renderer of one mesh and winding in one instanced draw, the
    // batches in the order of their nearest member (the depth order within a batch is kept,
    // and most of the early depth test with it); blended ones stay far to near, a batch
    // only where neighbours in that order share a mesh.
    runs_.clear();
    order_.clear();
    // The vertex array stands for the mesh. Mirrored objects need a run of their own, since the
    // front-face setting applies to a whole draw call.
    auto keyOf = [&](size_t i) {
        return RunKey{meshes_.find(cmds[i].renderer->mesh.get())->second.vao, Det3(cmds[i].world) < 0};
    };
    // First of two passes: finds the runs and counts their members. The list is sorted near to
    // far, so a run takes the place of its nearest member.
    for (auto& [d, i] : opaque_) {
        const RunKey key = keyOf(i);
        size_t r = 0;
        while (r < runs_.size() && !(runs_[r].key == key)) ++r;
        if (r == runs_.size()) runs_.push_back({key, 0, 0, false});
        ++runs_[r].count;
    }
    // Each run's first slot, then the instances in run order.
    size_t next = 0;
    // Turns counts into starting slots: runs of 3 and 2 start at 0 and 3. The count goes back to 0
    // because the next pass uses it as its fill position.
    for (Run& run : runs_) {
        run.first = next;
        next += run.count;
        run.count = 0;
    }
    order_.resize(next);
    for (auto& [d, i] : opaque_) {
        const RunKey key = keyOf(i);
        // Searches without an end check, because the first pass made a run for every one of these
        // keys.
        Run* run = &runs_[0];
        while (!(run->key == key)) ++run;
        order_[run->first + run->count++] = i;
    }
    for (auto& [z, i] : blended_) {
        const RunKey key = keyOf(i);
        // Joins only the run directly before it, so the far-to-near order holds: meshes A A B A
        // become three runs, not two.
        if (runs_.empty() || !runs_.back().blended || !(runs_.back().key == key))
            runs_.push_back({key, order_.size(), 0, true});
        ++runs_.back().count;
        order_.push_back(i);
    }
    if (order_.empty()) {
        // A caster outside the view can still have a blob inside it, so blobs are drawn even when
        // no mesh is.
        if (shadows) DrawBlobs(cmds, view);
        return;
    }

    instances_.resize(order_.size());
    for (size_t k = 0; k < order_.size(); ++k) {
        const DrawCmd& c = cmds[order_[k]];
        Instance& in = instances_[k];
        // Copied as stored: the matrix goes in column by column, which is how the shader puts it
        // together from its four inputs.
        std::memcpy(in.model, c.world.m, sizeof in.model);
        NormalMatrix(c.world, in.normal);
        const eng::Color& t = c.renderer->tint;
        in.tint[0] = t.r, in.tint[1] = t.g, in.tint[2] = t.b, in.tint[3] = t.a;
        in.glow[0] = std::clamp(c.renderer->emissive, 0.0f, 1.0f);
        in.glow[1] = c.renderer->unlit ? 1.0f : 0.0f;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.m);
    glUniform3f(uLight_, light.x, light.y, light.z);
    // Draws one run with a single instanced call. It relies on the mesh program being active and
    // on the instance buffer filled above.
    auto drawRun = [&](const Run& run) {
        const GpuMesh& g = meshes_.find(cmds[order_[run.first]].renderer->mesh.get())->second;
        // Mirroring by the object and flipping by the view cancel out: clockwise is the front when
        // exactly one of them applies.
        glFrontFace(run.key.mirrored != viewFlips ? GL_CW : GL_CCW);
        glBindVertexArray(g.vao);
        // An attribute pointer remembers the array buffer bound when it is set, so this must come
        // before the pointers below.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // OpenGL ES 3.0 has no draw call that starts at a given instance, so the pointers are
        // moved instead: a run that starts at slot 3 begins 3 * sizeof(Instance) bytes in.
        const size_t base = run.first * sizeof(Instance);
        auto at = [base](size_t off) { return reinterpret_cast<const void*>(base + off); };
        const GLsizei stride = sizeof(Instance);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(kFirstInstanceInput + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, model) + c * 4 * sizeof(float)));
        for (GLuint c = 0; c < 3; ++c)
            glVertexAttribPointer(kFirstInstanceInput + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, normal) + c * 3 * sizeof(float)));
        glVertexAttribPointer(kFirstInstanceInput + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, tint)));
        glVertexAttribPointer(kFirstInstanceInput + 8, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, glow)));
        const auto n = static_cast<GLsizei>(run.count);
        // 36 indices drawn for 10 instances add 120 triangles.
        triangles_ += g.count / 3 * n;
        if (g.indexed)
            glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, n);
        else
            glDrawArraysInstanced(GL_TRIANGLES, 0, g.count, n);
        ++drawCalls_;
    };
    size_t r = 0;
    // Opaque runs were all added before the blended ones, so r stops at the first blended run and
    // the later loop goes on from there.
    for (; r < runs_.size() && !runs_[r].blended; ++r) drawRun(runs_[r]);
    // Blobs go between the two groups: they need the ground's colour and depth in place, and
    // blended meshes must lie over them.
    if (shadows) DrawBlobs(cmds, view);
    if (r < runs_.size()) {
        // DrawBlobs may have switched programs. The matrix and light set earlier are stored in the
        // program, so they need not be sent again.
        glUseProgram(meshProgram_);  // culling as the blobs left it
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended meshes test depth but do not write it, so they do not cut off blended things
        // drawn after them.
        glDepthMask(GL_FALSE);
        for (; r < runs_.size(); ++r) drawRun(runs_[r]);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Puts one soft dark quad under each model, sized by the merged world bounds of all its casters.
// Casters count even when Draw culled their meshes.
void SceneRenderer::DrawBlobs(const std::vector<DrawCmd>& cmds, const View& view) {
    // One blob per model: a caster whose ancestor also casts is covered by that ancestor's
    // blob, which spans the whole subtree.
    scratch_.clear();
    std::unordered_map<const eng::GameObject*, size_t> casterIndex;
    for (size_t i = 0; i < cmds.size(); ++i)
        if (cmds[i].renderer->castShadow) casterIndex[cmds[i].renderer->gameObject()] = i;
    struct Blob {
        eng::Vec3 lo, hi;
    };
    std::unordered_map<const eng::GameObject*, Blob> blobs;
    // Remembers the order in which owners first appear, since a walk over the unordered map would
    // give no defined order.
    std::vector<const eng::GameObject*> order;
    for (size_t i = 0; i < cmds.size(); ++i) {
        const eng::MeshRenderer* r = cmds[i].renderer;
        if (!r->castShadow) continue;
        const eng::GameObject* owner = r->gameObject();
        // Climbs to the root and keeps the last caster found, so the topmost one owns the blob.
        // With a casting body, a pivot that does not cast and a casting arm, the arm still counts
        // towards the body.
        for (const eng::GameObject* p = owner->parent(); p; p = p->parent())
            if (casterIndex.count(p)) owner = p;
        eng::Vec3 lo, hi;
        if (!WorldBounds(*r, cmds[i].world, lo, hi)) continue;
        // The first caster of an owner sets the bounds; later ones widen them.
        auto [it, fresh] = blobs.try_emplace(owner, Blob{lo, hi});
        if (fresh) {
            order.push_back(owner);
        } else {
            it->second.lo = {std::min(it->second.lo.x, lo.x), std::min(it->second.lo.y, lo.y), std::min(it->second.lo.z, lo.z)};
            it->second.hi = {std::max(it->second.hi.x, hi.x), std::max(it->second.hi.y, hi.y), std::max(it->second.hi.z, hi.z)};
        }
    }
    for (auto* o : order) {
        const Blob& b = blobs[o];
        float cx = (b.lo.x + b.hi.x) * 0.5f, cz = (b.lo.z + b.hi.z) * 0.5f;
        // Reaches past the bounds, because the rim fades out: a model 2 wide gets 2 * 0.62 + 0.1 =
        // 1.34 to each side instead of 1.
        float rx = (b.hi.x - b.lo.x) * 0.62f + 0.1f, rz = (b.hi.z - b.lo.z) * 0.62f + 0.1f;
        // Lifted slightly above the lowest point, so that the quad does not fight in depth with
        // the floor the model stands on.
        float y = b.lo.y + 0.02f;
        const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (auto& c : corners) {
            // Nine floats per vertex: position, place in the quad, colour. UseSoftQuads describes
            // the same layout to GL, and the vertex count divides by the same nine.
            scratch_.insert(scratch_.end(), {cx + c[0] * rx, y, cz + c[1] * rz, c[0], c[1], kBlobColour[0],
                                             kBlobColour[1], kBlobColour[2], kBlobColour[3]});
        }
    }
    if (scratch_.empty()) return;
    const eng::Mat4 viewProj = view.projection * view.view;
    UseSoftQuads(viewProj, kBlobInner);
    // The quads have one fixed winding, which may be front or back depending on the view, so
    // culling is switched off.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    // The alpha factors ZERO and ONE leave the target's alpha as it was; only its colour is
    // darkened.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the blob towards the eye in depth, on top of the small lift, so it
    // also wins at shallow angles.
    glPolygonOffset(-1, -4);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch_.size() / 9));
    ++drawCalls_;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Builds one quad per live particle, spanned by the camera's right and up axes so that it faces
// the viewer, and draws all effects in a single call.
void SceneRenderer::DrawParticles(eng::Scene& scene, const View& view) {
    scratch_.clear();
    for (auto* fx : scene.FindObjectsOfType<eng::ParticleEffect>()) {
        if (!fx->IsActiveAndEnabled()) continue;
        eng::Vec3 origin = fx->gameObject()->WorldPosition();
        for (const auto& p : fx->particles()) {
            if (!p.alive()) continue;
            // Particle positions are offsets from the effect's world position; the object's
            // rotation and scale are not applied to them here.
            eng::Vec3 c = origin + p.position;
            float h = p.size * 0.5f;
            eng::Vec3 rx = view.right * h, uy = view.up * h;
            const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            for (auto& k : corners) {
                eng::Vec3 v = c + rx * k[0] + uy * k[1];
                scratch_.insert(scratch_.end(), {v.x, v.y, v.z, k[0], k[1], p.color.r, p.color.g, p.color.b, p.color.a});
            }
        }
    }
    if (scratch_.empty()) return;
    const eng::Mat4 viewProj = view.projection * view.view;
    UseSoftQuads(viewProj, kParticleInner);
    // Set here as well, because Draw returns before enabling the depth test when it has no mesh to
    // draw.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Particles are hidden by meshes but must not hide each other, so they do not write depth.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch_.size() / 9));
    ++drawCalls_;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Uploads scratch_, which the caller has to fill first, and leaves the program and vertex array
// bound for its glDrawArrays. Blobs and particles share these buffers, so each must draw before
// the next one fills them.
void SceneRenderer::UseSoftQuads(const eng::Mat4& viewProj, float inner) {
    glUseProgram(softProgram_);
    glUniformMatrix4fv(uSoftViewProj_, 1, GL_FALSE, viewProj.m);
    glUniform1f(uSoftInner_, inner);
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STREAM_DRAW);
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
}

// Forgets renderers not drawn for more than two frames, so entries of destroyed ones do not pile
// up, and deletes GPU copies whose mesh is gone. Render calls it every 300 frames, after drawing,
// when no pointer into these maps is in use any more.
void SceneRenderer::PurgeCache() {
    for (auto it = tracked_.begin(); it != tracked_.end();)
        it = frames_ - it->second.seenFrame > 2 ? tracked_.erase(it) : std::next(it);
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Needs the GL context to be current. The caches are emptied and the handles set to 0, so a second
// call finds nothing left to delete; Init has to run again before further drawing.
void SceneRenderer::Release() {
    for (auto& [m, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    meshes_.clear();
    ReleaseLayer();
    tracked_.clear();
    for (GLuint* p : {&meshProgram_, &softProgram_})
        if (*p) glDeleteProgram(*p), *p = 0;
    if (dynVbo_) glDeleteBuffers(1, &dynVbo_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (dynVao_) glDeleteVertexArrays(1, &dynVao_);
    dynVbo_ = dynVao_ = instanceVbo_ = 0;
}

}  // namespace desk
