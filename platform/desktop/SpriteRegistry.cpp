/*
 * Packs sprite pixels into large shared GL textures and maps each name to its texture and
 * coordinates. RegisterPixels fills the newest page in rows called shelves, left to right and then
 * down, and hands the resulting region to Register, which also takes regions directly. Find looks
 * a name up and gives the onMissing_ hook one chance to supply it. RegisterPictures puts several
 * names on one stored picture.
 */
#include "platform/desktop/SpriteRegistry.h"

#include <algorithm>

#include "platform/desktop/GlUtil.h"

namespace desk {

SpriteRegistry::~SpriteRegistry() = default;

void SpriteRegistry::Register(const std::string& name, const SpriteRegion& region) {
    sprites_[name] = region;
    reported_.erase(name);
    ++changes_;
}

bool SpriteRegistry::RegisterPixels(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba) {
    if (w <= 0 || h <= 0 || w > kAtlasSize || h > kAtlasSize || rgba.size() < static_cast<size_t>(w * h * 4))
        return false;
    ++changes_;
    if (pages_.empty() || pages_.back().shelfY + std::max(h, pages_.back().shelfH) + 2 > kAtlasSize) {
        Page p;
        p.texture = CreateTexture(kAtlasSize, kAtlasSize, GL_RGBA8, GL_RGBA, nullptr);
        pages_.push_back(p);
    }
    Page* p = &pages_.back();
    // Each picture takes 2 texels more than its size, leaving a 1-texel border all round. A shelf
    // at y 100 whose tallest picture is 30 is followed by one at 132.
    if (p->shelfX + w + 2 > kAtlasSize) {
        p->shelfY += p->shelfH + 2;
        p->shelfX = 0;
        p->shelfH = 0;
    }
    // The new shelf may start too low for this picture even though the old one had room.
    if (p->shelfY + h + 2 > kAtlasSize) {
        Page np;
        np.texture = CreateTexture(kAtlasSize, kAtlasSize, GL_RGBA8, GL_RGBA, nullptr);
        pages_.push_back(np);
        p = &pages_.back();
    }
    // Premultiply, as the interface pass blends premultiplied colours.
    std::vector<uint8_t> pm(rgba.begin(), rgba.begin() + w * h * 4);
    // Adding 127 before dividing rounds to the nearest value: 100 at alpha 129 gives 51, where
    // plain division would give 50.
    for (size_t i = 0; i < pm.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) pm[i + c] = static_cast<uint8_t>((pm[i + c] * pm[i + 3] + 127) / 255);
    const int x = p->shelfX + 1, y = p->shelfY + 1;
    glBindTexture(GL_TEXTURE_2D, p->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pm.data());
    p->shelfX += w + 2;
    p->shelfH = std::max(p->shelfH, h);
    const float s = 1.0f / kAtlasSize;
    // Half a texel in from the edges so neighbours never bleed in.
    Register(name, {p->texture, (x + 0.5f) * s, (y + 0.5f) * s, (x + w - 0.5f) * s, (y + h - 0.5f) * s, w, h});
    return true;
}

const SpriteRegion* SpriteRegistry::Find(std::string_view name) {
    auto it = sprites_.find(std::string(name));
    if (it != sprites_.end()) return &it->second;
    // The name is noted before the hook runs, so a missing name calls it once, even if the hook
    // itself looks that name up. The hook may register the sprite, hence the second search.
    if (!name.empty() && onMissing_ && reported_.insert(std::string(name)).second) {
        onMissing_(std::string(name));
        it = sprites_.find(std::string(name));
        if (it != sprites_.end()) return &it->second;
    }
    return nullptr;
}

std::vector<std::string> SpriteRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, r] : sprites_) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> RegisterPictures(SpriteRegistry& r, const std::vector<eng::Picture>& pictures) {
    std::vector<std::string> names;
    for (const eng::Picture& it : pictures) {
        if (it.names.empty() || !r.RegisterPixels(it.names[0], it.w, it.h, it.pixels)) continue;
        const SpriteRegion region = *r.Find(it.names[0]);  // a copy: Register may move entries
        for (const auto& n : it.names) {
            if (n != it.names[0]) r.Register(n, region);
            names.push_back(n);
        }
    }
    return names;
}

// Needs the GL context still current. Clearing reported_ lets missing names reach the hook again.
void SpriteRegistry::Release() {
    for (auto& p : pages_)
        if (p.texture) glDeleteTextures(1, &p.texture);
    pages_.clear();
    sprites_.clear();
    ++changes_;
    reported_.clear();
}

}  // namespace desk
