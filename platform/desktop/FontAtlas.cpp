/*
 * Turns code points into cached distance-field glyphs packed in atlas pages, and decodes UTF-8
 * into the code points that feed them. Load must succeed before glyphs carry any picture. Get then
 * looks in the cache and on a miss has Rasterise draw the glyph from the first face that covers
 * it, with Place finding room in the last page. That work touches memory only and marks pages
 * dirty. Upload later copies dirty pages to textures, so it has to run after the glyphs of a frame
 * were asked for and before they are drawn.
 */
#include "platform/desktop/FontAtlas.h"

#include <fcntl.h>
#include <stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "platform/desktop/GlUtil.h"

namespace desk {

namespace {
constexpr int kPadding = 5;            // pixels of distance field around each glyph
constexpr unsigned char kOnEdge = 128;  // field value on the outline
// Chosen so the field falls from 128 on the outline to 0 exactly at the padding's rim: 128 / 5 =
// 25.6 units per pixel, times 5 pixels. Changing the padding alone keeps this true.
constexpr float kFieldScale = 128.0f / kPadding;  // field units per pixel
}  // namespace

// The font file is mapped, not read: a CJK font is megabytes, and only the tables and
// glyphs the interface uses are ever touched.
struct FontAtlas::Face {
    // Null until Map succeeds, which is how the destructor knows whether there is anything to
    // unmap. The font info keeps pointers into this memory, so the mapping must live as long as
    // the face.
    const unsigned char* data = nullptr;
    size_t size = 0;
    stbtt_fontinfo info{};
    float scale = 1;
    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        if (data) ::munmap(const_cast<unsigned char*>(data), size);
    }
    bool Map(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        void* p = MAP_FAILED;
        if (::fstat(fd, &st) == 0 && st.st_size > 0)
            p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        // The mapping outlives the closed descriptor. Failure is MAP_FAILED, not null, and an
        // empty file ends here too because mmap is not called for it.
        if (p == MAP_FAILED) return false;
        data = static_cast<const unsigned char*>(p);
        size = static_cast<size_t>(st.st_size);
        return true;
    }
};

FontAtlas::FontAtlas() = default;

// Defined here, where Face is complete, as the unique_ptrs need its destructor. GL textures are
// not deleted by it: ReleaseTextures has to run first, while the context is current.
FontAtlas::~FontAtlas() = default;

std::vector<std::string> FontAtlas::DefaultFontPaths() {
    return {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"};
}

// The order of the paths is the order of preference, since glyph lookup stops at the first face
// that has the character. A face that is skipped unmaps its file as it goes out of scope.
bool FontAtlas::Load(const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
        auto face = std::make_unique<Face>();
        if (!face->Map(path)) continue;  // not installed here
        int offset = stbtt_GetFontOffsetForIndex(face->data, 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->data, offset)) {
            eng::Log::Warning("font " + path + " cannot be read; skipped");
            continue;
        }
        face->scale = stbtt_ScaleForPixelHeight(&face->info, kBaseSize);
        // Line metrics come from the first loaded face alone, so text mixing faces keeps one line
        // height.
        if (faces_.empty()) {
            int a = 0, d = 0, g = 0;
            stbtt_GetFontVMetrics(&face->info, &a, &d, &g);
            ascent_ = a * face->scale;
            descent_ = d * face->scale;
            lineGap_ = g * face->scale;
        }
        faces_.push_back(std::move(face));
    }
    if (faces_.empty()) eng::Log::Error("no font found for the interface text (install fonts-wqy-microhei)");
    return !faces_.empty();
}

// Divided by 255 because a GL_R8 texture is sampled as 0 to 1: 25.6 / 255 is about 0.1 per pixel.
float FontAtlas::fieldPerPixel() const { return kFieldScale / 255.0f; }

// Shelf packing: glyphs go left to right on a shelf as tall as its tallest glyph, and only the
// last page is filled. One texel stays free between neighbours. With shelfX at 1000, a glyph 30
// wide would end at 1030, past 1024, so it starts a new shelf. False only for a glyph larger than
// a page.
bool FontAtlas::Place(int w, int h, int& page, int& x, int& y) {
    if (w > kPageSize || h > kPageSize) return false;
    if (pages_.empty()) pages_.push_back(Page{std::vector<uint8_t>(kPageSize * kPageSize, 0)});
    Page* p = &pages_.back();
    if (p->shelfX + w > kPageSize) {  // next shelf
        p->shelfY += p->shelfH + 1;
        p->shelfX = 0;
        p->shelfH = 0;
    }
    if (p->shelfY + h > kPageSize) {  // page full
        pages_.push_back(Page{std::vector<uint8_t>(kPageSize * kPageSize, 0)});
        p = &pages_.back();
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = p->shelfX;
    y = p->shelfY;
    p->shelfX += w + 1;
    p->shelfH = std::max(p->shelfH, h);
    p->dirty = true;
    return true;
}

bool FontAtlas::Has(uint32_t codepoint) const {
    // Glyph index 0 is the font's missing-glyph entry.
    for (const auto& face : faces_)
        if (stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint)) != 0) return true;
    return false;
}

FontAtlas::Glyph FontAtlas::Rasterise(uint32_t cp) {
    Glyph g;
    int faceIndex = -1, glyphIndex = 0;
    for (size_t i = 0; i < faces_.size(); ++i) {
        glyphIndex = stbtt_FindGlyphIndex(&faces_[i]->info, static_cast<int>(cp));
        if (glyphIndex) {
            faceIndex = static_cast<int>(i);
            break;
        }
    }
    if (faceIndex < 0) {
        // Stops the recursion when '?' itself is missing; the result is then an empty glyph with
        // no advance.
        if (cp == '?' || faces_.empty()) return g;
        return Get('?');
    }
    Face& f = *faces_[static_cast<size_t>(faceIndex)];
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f.info, glyphIndex, &adv, &lsb);
    g.advance = adv * f.scale;
    g.font = faceIndex;
    int w = 0, h = 0, xo = 0, yo = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&f.info, f.scale, glyphIndex, kPadding, kOnEdge, kFieldScale, &w, &h, &xo, &yo);
    // The advance is already set, so a space still moves the pen.
    if (!sdf) return g;  // blank glyph (space)
    int page = 0, x = 0, y = 0;
    if (Place(w, h, page, x, y)) {
        Page& p = pages_[static_cast<size_t>(page)];
        for (int row = 0; row < h; ++row)
            std::copy(sdf + row * w, sdf + row * w + w, p.pixels.begin() + (y + row) * kPageSize + x);
        g.hasBitmap = true;
        g.page = page;
        g.u0 = static_cast<float>(x) / kPageSize;
        g.v0 = static_cast<float>(y) / kPageSize;
        g.u1 = static_cast<float>(x + w) / kPageSize;
        g.v1 = static_cast<float>(y + h) / kPageSize;
        g.x0 = static_cast<float>(xo);
        g.y0 = static_cast<float>(yo);
        g.x1 = static_cast<float>(xo + w);
        g.y1 = static_cast<float>(yo + h);
    }
    stbtt_FreeSDF(sdf, nullptr);
    return g;
}

const FontAtlas::Glyph& FontAtlas::Get(uint32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g = Rasterise(cp);
    // Looked up afresh rather than through the iterator, because Rasterise may have inserted '?'
    // and rehashed the map. References handed out stay valid, as rehashing does not move the
    // elements.
    return glyphs_[cp] = g;
}

size_t FontAtlas::Prepare(std::u32string_view codepoints, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    size_t i = 0;
    bool first = true;
    for (; i < codepoints.size(); ++i) {
        if (glyphs_.count(codepoints[i])) continue;
        // The clock is checked between glyphs, so a call can overrun by one glyph; the first is
        // exempt so that repeated calls always progress even with a budget of 0.
        if (!first && std::chrono::steady_clock::now() >= until) break;
        first = false;
        Get(codepoints[i]);
    }
    size_t left = 0;
    // A code point repeated in the remainder is counted each time.
    for (; i < codepoints.size(); ++i) left += glyphs_.count(codepoints[i]) ? 0 : 1;
    return left;
}

float FontAtlas::Kern(uint32_t a, uint32_t b) {
    // Holding this reference across the second Get relies on map elements staying put.
    const Glyph& ga = Get(a);
    const Glyph& gb = Get(b);
    if (ga.font != gb.font || faces_.empty()) return 0;
    Face& f = *faces_[static_cast<size_t>(ga.font)];
    return stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(a), static_cast<int>(b)) * f.scale;
}

void FontAtlas::Upload() {
    for (auto& p : pages_) {
        if (!p.dirty) continue;
        if (!p.texture) {
            p.texture = CreateTexture(kPageSize, kPageSize, GL_R8, GL_RED, p.pixels.data());
        } else {
            glBindTexture(GL_TEXTURE_2D, p.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPageSize, kPageSize, GL_RED, GL_UNSIGNED_BYTE, p.pixels.data());
        }
        p.dirty = false;
    }
}

GLuint FontAtlas::Texture(int page) const {
    return page >= 0 && page < pageCount() ? pages_[static_cast<size_t>(page)].texture : 0;
}

void FontAtlas::ReleaseTextures() {
    for (auto& p : pages_) {
        if (p.texture) glDeleteTextures(1, &p.texture);
        p.texture = 0;
        // The pixels remain in memory, so the next Upload rebuilds each texture in full.
        p.dirty = true;
    }
}

std::u32string DecodeUtf8(std::string_view s) {
    // Smallest code point allowed for each sequence length; it rejects overlong forms such as C0
    // 80, which would decode to 0.
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra == 0) {
            out.push_back(c);
            ++i;
            continue;
        }
        bool ok = extra > 0 && i + static_cast<size_t>(extra) < s.size();
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes.
        // C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = ok ? c & (0x3Fu >> extra) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Testing ok first also keeps an invalid lead byte, where extra is -1, from indexing kMin.
        // Surrogates and values above 0x10FFFF are refused as well.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);  // skip one byte and resynchronise
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace desk
