#include "platform/desktop/IconBaker.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/Log.h"
#include "platform/desktop/GlUtil.h"

namespace desk {

namespace {
constexpr int kWork = IconBaker::kCell * 2;  // rendered at twice the size, then filtered down
}

int IconBaker::LevelOf(const std::string& name) {
    for (const std::string prefix : {kSpritePrefix, kHudSpritePrefix}) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        int level = 0;
        for (size_t i = prefix.size(); i < name.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i])) || level > 100000) return 0;
            level = level * 10 + (name[i] - '0');
        }
        return level;
    }
    return 0;
}

bool IconBaker::BakeLevel(eng::Engine& engine, int level) {
    const std::string lv = std::to_string(level);
    return Bake(engine, kPrefabPrefix + lv, {kSpritePrefix + lv, kHudSpritePrefix + lv});
}

bool IconBaker::EnsureTargets() {
    if (work_.fbo) return true;
    const bool ok = work_.Create(kWork, kWork, GL_DEPTH_COMPONENT24);
    glGenFramebuffers(1, &atlasFbo_);
    if (!ok) eng::Log::Error("building icons: the off-screen target is incomplete; icons stay plain");
    return ok;
}

bool IconBaker::Bake(eng::Engine& engine, const std::string& prefab, const std::vector<std::string>& spriteNames) {
    if (!engine.HasResource(prefab) || !EnsureTargets()) return false;
    eng::Scene& scene = engine.scene();
    eng::GameObject* holder = scene.CreateObject("IconBakeHolder");
    holder->SetActive(false);
    eng::GameObject* root = engine.Instantiate(prefab, holder);
    std::vector<SceneRenderer::DrawCmd> cmds;
    // What the model shows when active: skip objects hidden in the model itself.
    std::function<void(eng::GameObject*)> collect = [&](eng::GameObject* o) {
        if (o != holder && !o->activeSelf()) return;
        for (auto& c : o->components())
            if (auto* r = dynamic_cast<eng::MeshRenderer*>(c.get()); r && r->enabled() && r->mesh)
                cmds.push_back({r, o->LocalToWorld()});
        for (auto* ch : o->children()) collect(ch);
    };
    if (root) collect(holder);
    // The icon shows what stands on the ground (the shadow casters): badges and markers that
    // float beside a model stay out. A model with no casters is shown whole.
    if (std::any_of(cmds.begin(), cmds.end(), [](auto& c) { return c.renderer->castShadow; }))
        cmds.erase(std::remove_if(cmds.begin(), cmds.end(), [](auto& c) { return !c.renderer->castShadow; }), cmds.end());
    eng::Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    bool any = false;
    for (auto& c : cmds) {
        eng::Vec3 a, b;
        if (!renderer_.WorldBounds(*c.renderer, c.world, a, b)) continue;
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
        any = true;
    }
    if (!any) {
        scene.Destroy(holder);
        return false;
    }

    // Three-quarter view from the front left, looking down as the scene camera does (it looks
    // along +z, seeing the world mirrored: +x to the right), so icons match the city.
    const eng::Vec3 center = (lo + hi) * 0.5f;
    const eng::Vec3 forward = eng::Vec3{0.5f, -0.62f, 0.6f}.Normalized();
    const float radius = std::max(0.01f, (hi - lo).Length() * 0.5f);
    const eng::Vec3 eye = center - forward * (radius * 3.0f);
    SceneRenderer::View view;
    const eng::Vec3 back = -forward;
    const eng::Vec3 up = (eng::Vec3{0, 1, 0} - back * eng::Dot(eng::Vec3{0, 1, 0}, back)).Normalized();
    const eng::Vec3 right = eng::Cross(back, up);
    const eng::Vec3 rows[3] = {right, up, back};
    for (int r = 0; r < 3; ++r) {
        view.view.At(r, 0) = rows[r].x;
        view.view.At(r, 1) = rows[r].y;
        view.view.At(r, 2) = rows[r].z;
        view.view.At(r, 3) = -eng::Dot(rows[r], eye);
    }
    view.forward = forward;
    view.right = right;
    view.up = up;
    float ex = 0.01f, ey = 0.01f;
    for (int i = 0; i < 8; ++i) {
        eng::Vec3 p = view.view.TransformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        ex = std::max(ex, std::abs(p.x));
        ey = std::max(ey, std::abs(p.y));
    }
    const float half = std::max(ex, ey) * 1.06f;
    view.projection = eng::Mat4::Ortho(-half, half, -half, half, radius * 0.5f, radius * 6.0f);

    glBindFramebuffer(GL_FRAMEBUFFER, work_.fbo);
    glViewport(0, 0, kWork, kWork);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer_.Draw(cmds, view, false);

    // Into the next atlas cell.
    const int perRow = kAtlas / kCell, perPage = perRow * perRow;
    if (nextCell_ % perPage == 0) {
        // Left undefined: every cell is written whole before a sprite names it.
        pages_.push_back(CreateTexture(kAtlas, kAtlas, GL_RGBA8, GL_RGBA, nullptr));
    }
    const int cell = nextCell_++ % perPage;
    const int cx = (cell % perRow) * kCell, cy = (cell / perRow) * kCell;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, atlasFbo_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pages_.back(), 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, work_.fbo);
    // Rows come bottom-up from GL: flip while copying so the atlas holds the image upright.
    glBlitFramebuffer(0, 0, kWork, kWork, cx, cy + kCell, cx + kCell, cy, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    const float s = 1.0f / kAtlas;
    for (const auto& name : spriteNames)
        sprites_.Register(name, {pages_.back(), (cx + 0.5f) * s, (cy + 0.5f) * s, (cx + kCell - 0.5f) * s,
                                 (cy + kCell - 0.5f) * s, kCell, kCell});
    scene.Destroy(holder);
    return true;
}

int IconBaker::BakeAll(eng::Engine& engine, int maxLevel) {
    int made = 0;
    for (int level = 1; level <= maxLevel; ++level) {
        if (sprites_.Has(kSpritePrefix + std::to_string(level))) continue;
        if (BakeLevel(engine, level)) ++made;
    }
    return made;
}

bool IconBaker::BakeSome(eng::Engine& engine, int count, int maxLevel) {
    // The models baked on the last turn are gone with their holders: their GPU copies go too,
    // so that the fifty levels' meshes never sit in memory together.
    renderer_.PurgeCache();
    int made = 0;
    for (; nextLevel_ <= maxLevel && made < count; ++nextLevel_) {
        if (sprites_.Has(kSpritePrefix + std::to_string(nextLevel_))) continue;
        if (BakeLevel(engine, nextLevel_)) ++made;
    }
    return nextLevel_ <= maxLevel;
}

void IconBaker::Request(const std::string& spriteName) {
    if (LevelOf(spriteName) <= 0) return;
    if (std::find(pending_.begin(), pending_.end(), spriteName) == pending_.end()) pending_.push_back(spriteName);
}

void IconBaker::BakePending(eng::Engine& engine) {
    if (pending_.empty()) return;
    renderer_.PurgeCache();
    std::vector<std::string> names;
    names.swap(pending_);
    for (auto& n : names)
        if (!sprites_.Has(n)) BakeLevel(engine, LevelOf(n));
}

void IconBaker::Release() {
    for (GLuint t : pages_) glDeleteTextures(1, &t);
    pages_.clear();
    work_.Release();
    if (atlasFbo_) glDeleteFramebuffers(1, &atlasFbo_);
    atlasFbo_ = 0;
    nextCell_ = 0;
    nextLevel_ = 1;
}

}  // namespace desk
