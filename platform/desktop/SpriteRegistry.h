#pragma once
// Named images for the interface ("Sprites/..."): each name is a region of a texture.
// Pictures painted by code (the game's art, handed to the window) go into a shared atlas;
// the building icons are regions of the icon atlas. A name nobody registered is reported once
// to the missing-name handler (a picture painted on first use, or the icon baker answering
// "Sprites/BuildIcon/<level>"), and drawn as a tinted rounded panel.
#include <GLES3/gl3.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/art/Pictures.h"

namespace desk {

struct SpriteRegion {
    GLuint texture = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    int width = 0, height = 0;  // pixels of the source image
};

class SpriteRegistry {
public:
    SpriteRegistry() = default;
    ~SpriteRegistry();
    SpriteRegistry(const SpriteRegistry&) = delete;
    SpriteRegistry& operator=(const SpriteRegistry&) = delete;

    /// Registers (or replaces) `name` as a region of an existing texture (premultiplied alpha).
    void Register(const std::string& name, const SpriteRegion& region);
    /// Copies an RGBA image (straight alpha, rows top first) into the sprite atlas and
    /// registers it; false when it does not fit (larger than a page). Needs a GL context.
    bool RegisterPixels(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba);
    /// The region of `name`, or nullptr (the missing-name handler hears of it once).
    const SpriteRegion* Find(std::string_view name);
    bool Has(std::string_view name) const { return sprites_.count(std::string(name)) != 0; }
    std::vector<std::string> Names() const;
    /// Called once per name that is asked for but not registered.
    void SetMissingHandler(std::function<void(const std::string&)> handler) { onMissing_ = std::move(handler); }
    /// Forgets which names were reported missing (they are asked for again).
    void ResetMissing() { reported_.clear(); }
    /// Counts registrations and pixel uploads: a sprite's picture may have changed when it moved.
    uint64_t changes() const { return changes_; }
    /// Deletes the atlas textures (before the GL context goes away).
    void Release();

    static constexpr int kAtlasSize = 1024;

private:
    struct Page {
        GLuint texture = 0;
        int shelfX = 0, shelfY = 0, shelfH = 0;
    };
    std::unordered_map<std::string, SpriteRegion> sprites_;
    std::unordered_set<std::string> reported_;
    std::function<void(const std::string&)> onMissing_;
    std::vector<Page> pages_;
    uint64_t changes_ = 0;
};

/// Copies painted pictures into `r`'s atlas under all their names and returns the names (those
/// that fit). Needs a GL context.
std::vector<std::string> RegisterPictures(SpriteRegistry& r, const std::vector<eng::Picture>& pictures);

}  // namespace desk
