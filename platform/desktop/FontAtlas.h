#pragma once
// Glyphs for the interface text: stb_truetype distance fields cached on demand in atlas pages
// (any script the font covers, CJK included), drawn at any size by the interface shader.
// The CPU side (fonts, metrics, packing) works without GL; Upload() moves new glyphs to
// textures once a GL context exists.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace desk {

class FontAtlas {
public:
    /// Metrics at `baseSize` pixels; y grows downward from the baseline.
    struct Glyph {
        bool hasBitmap = false;
        int page = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad corners relative to the pen
        float advance = 0;
        int font = 0;  // which loaded face drew it
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Font files tried in order: the Latin + CJK face first, a Latin face as fallback.
    static std::vector<std::string> DefaultFontPaths();
    /// Loads every readable font of `paths` (a .ttc gives its first face); false when none.
    bool Load(const std::vector<std::string>& paths = DefaultFontPaths());
    bool loaded() const { return !faces_.empty(); }

    /// The glyph of `codepoint`, rasterised on first use; missing ones fall back to '?'.
    const Glyph& Get(uint32_t codepoint);
    /// Rasterises the glyphs of `codepoints` not cached yet, in order, while `seconds` of
    /// wall-clock time last (at least one when any is left); returns how many of them are
    /// still to do. The window spends idle frame time so (the launcher's frames), as a glyph's
    /// distance field takes about half a millisecond and the town's first frame needs dozens.
    size_t Prepare(std::u32string_view codepoints, double seconds);
    /// Whether a loaded face draws `codepoint` (else Get shows '?').
    bool Has(uint32_t codepoint) const;
    /// Extra advance between two glyphs of the same face (kerning), at the base size.
    float Kern(uint32_t a, uint32_t b);

    float baseSize() const { return kBaseSize; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }   // negative: below the baseline
    float lineGap() const { return lineGap_; }
    /// Distance-field units per base-size pixel (for outline thresholds).
    float fieldPerPixel() const;

    /// Sends new glyph pixels to the page textures (needs a current GL context).
    void Upload();
    GLuint Texture(int page) const;
    int pageCount() const { return static_cast<int>(pages_.size()); }
    /// Releases the GL textures (before the context goes away).
    void ReleaseTextures();

    static constexpr float kBaseSize = 40.0f;
    static constexpr int kPageSize = 1024;

private:
    struct Face;
    struct Page {
        std::vector<uint8_t> pixels;
        int shelfX = 0, shelfY = 0, shelfH = 0;
        bool dirty = true;
        GLuint texture = 0;
    };
    bool Place(int w, int h, int& page, int& x, int& y);
    Glyph Rasterise(uint32_t codepoint);

    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<Page> pages_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

/// Code points of a UTF-8 text; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace desk
