#pragma once
// Building icons for the interface: renders a model resource ("Prefabs/Cat/Cat" + level)
// from a three-quarter view into a cell of an icon atlas and registers the cell as the
// sprites "Sprites/BuildIcon/<level>" and "Sprites/Build/Build<level>" (the HUD's name). Models
// are built under an inactive holder object, so none of their components wakes up, and
// destroyed again at once.
#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "core/Placement.h"
#include "engine/Engine.h"
#include "platform/desktop/GlUtil.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/SpriteRegistry.h"

namespace desk {

class IconBaker {
public:
    static constexpr const char* kSpritePrefix = "Sprites/BuildIcon/";
    static constexpr const char* kHudSpritePrefix = "Sprites/Build/Build";
    static constexpr const char* kPrefabPrefix = placement::kBuildingPrefix;
    static constexpr int kCell = 128;          // icon size in the atlas
    static constexpr int kAtlas = 1024;        // 64 icons per page

    IconBaker(SceneRenderer& renderer, SpriteRegistry& sprites) : renderer_(renderer), sprites_(sprites) {}
    ~IconBaker() = default;
    IconBaker(const IconBaker&) = delete;
    IconBaker& operator=(const IconBaker&) = delete;

    /// Renders resource `prefab` and registers it under each of `spriteNames`; false when
    /// the engine has no such resource or it holds no mesh. Leaves framebuffer 0 bound.
    bool Bake(eng::Engine& engine, const std::string& prefab, const std::vector<std::string>& spriteNames);
    /// Bakes the icons of levels 1..maxLevel whose model is registered (both names each);
    /// returns how many were made.
    int BakeAll(eng::Engine& engine, int maxLevel = 50);
    /// Bakes up to `count` of the icons BakeAll would make, lowest levels first; false once
    /// every level has had its turn. The window bakes a few per frame after the first, so the first frame is not
    /// held back by fifty renders (a name drawn before its turn comes through Request).
    bool BakeSome(eng::Engine& engine, int count, int maxLevel = 50);
    /// Remembers a sprite name to bake before the next frame (names outside the icon prefix
    /// are ignored).
    void Request(const std::string& spriteName);
    /// Bakes the remembered names; those without a model are skipped quietly.
    void BakePending(eng::Engine& engine);
    /// Level of an icon sprite name ("Sprites/BuildIcon/7", "Sprites/Build/Build7" -> 7),
    /// 0 for any other name.
    static int LevelOf(const std::string& spriteName);
    void Release();

private:
    bool EnsureTargets();
    bool BakeLevel(eng::Engine& engine, int level);
    SceneRenderer& renderer_;
    SpriteRegistry& sprites_;
    std::vector<std::string> pending_;
    std::vector<GLuint> pages_;
    GLuint atlasFbo_ = 0;
    RenderTarget work_;  // one icon at twice its size, with depth
    int nextCell_ = 0;
    int nextLevel_ = 1;  // BakeSome's place
};

}  // namespace desk
