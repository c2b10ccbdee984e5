#include "platform/desktop/TextLayout.h"

#include <algorithm>

namespace desk {

namespace {

// Scripts written without spaces: a line may break between any two of their characters.
// Korean is written with spaces between words and breaks there, like English.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// Characters a line may not start with: closing brackets, commas and full stops, the small kana
// and the prolonged sound mark. A break before one moves the character before it down as well.
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view kClosers =
        U"\u3001\u3002\uFF0C\uFF0E\u30FB\uFF1A\uFF1B\uFF1F\uFF01\uFF09\u300D\u300F\u3011\u3015\u3009\u300B"
        U"\u3019\u3017\u30FC\u3005\u309D\u309E\u30FD\u30FE\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5"
        U"\u30E7\u30EE\u30F5\u30F6\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\uFF5E"
        U",.!?:;)]}%";
    return kClosers.find(c) != std::u32string_view::npos;
}

// Characters a line may not end with: opening brackets.
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view kOpeners = U"\uFF08\u300C\u300E\u3010\u3014\u3008\u300A\u3018\u3016([{";
    return kOpeners.find(c) != std::u32string_view::npos;
}

float Advance(FontAtlas& font, char32_t c, char32_t next, float k) {
    float a = font.Get(c).advance;
    if (next) a += font.Kern(c, next);
    return a * k;
}

}  // namespace

float MeasureLine(FontAtlas& font, std::u32string_view text, float fontSize) {
    const float k = fontSize / FontAtlas::kBaseSize;
    float w = 0;
    for (size_t i = 0; i < text.size(); ++i) w += Advance(font, text[i], i + 1 < text.size() ? text[i + 1] : 0, k);
    return w;
}

TextLayoutResult LayoutText(FontAtlas& font, std::string_view utf8, const TextBox& box) {
    TextLayoutResult out;
    if (!font.loaded() || box.fontSize <= 0) return out;
    const std::u32string text = DecodeUtf8(utf8);
    const float k = box.fontSize / FontAtlas::kBaseSize;

    // 1. Split into lines (index ranges) by newlines and, when wrapping, by the box width.
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    size_t lineStart = 0;
    while (lineStart <= text.size()) {
        size_t hardEnd = text.find(U'\n', lineStart);
        if (hardEnd == std::u32string::npos) hardEnd = text.size();
        size_t b = lineStart;
        while (true) {
            float w = 0;
            size_t i = b, lastBreak = std::u32string::npos;
            bool broke = false;
            for (; i < hardEnd; ++i) {
                float a = Advance(font, text[i], i + 1 < hardEnd ? text[i + 1] : 0, k);
                if (text[i] == U' ') lastBreak = i;
                else if (BreaksAnywhere(text[i]) && i > b && !NoLineStart(text[i]) && !NoLineEnd(text[i - 1]))
                    lastBreak = i - 1;
                if (box.wrap && box.width > 0 && w + a > box.width + 0.01f && i > b && text[i] != U' ') {
                    broke = true;
                    break;
                }
                w += a;
            }
            if (!broke) {
                lines.push_back({b, hardEnd, 0});
                out.lineBegins.push_back(b);
                break;
            }
            // Break at the last space or CJK boundary; a long word alone is cut where it overflows.
            size_t end = (lastBreak != std::u32string::npos && lastBreak >= b) ? lastBreak + 1 : i;
            // With no place to break in a box this narrow, closing marks hang past its edge
            // rather than start the next line.
            while (end < hardEnd && end > b && (NoLineStart(text[end]) || NoLineEnd(text[end - 1]))) ++end;
            size_t next = end;
            size_t trimmed = end;
            while (trimmed > b && text[trimmed - 1] == U' ') --trimmed;
            while (next < hardEnd && text[next] == U' ') ++next;
            lines.push_back({b, trimmed, 0});
            out.lineBegins.push_back(b);
            b = next;
            if (b >= hardEnd) break;
        }
        lineStart = hardEnd + 1;
    }
    for (auto& l : lines) l.width = MeasureLine(font, std::u32string_view(text).substr(l.begin, l.end - l.begin), box.fontSize);

    // 2. Place the lines in the box.
    const float lineH = (font.ascent() - font.descent() + font.lineGap()) * k * box.lineSpacing;
    const float glyphH = (font.ascent() - font.descent()) * k;
    out.lines = static_cast<int>(lines.size());
    out.height = lines.empty() ? 0 : lineH * static_cast<float>(lines.size() - 1) + glyphH;
    float y = 0;
    if (box.alignV == TextAlignV::Middle) y = (box.height - out.height) * 0.5f;
    else if (box.alignV == TextAlignV::Bottom) y = box.height - out.height;
    for (const auto& l : lines) {
        out.width = std::max(out.width, l.width);
        float x = 0;
        if (box.alignH == TextAlignH::Center) x = (box.width - l.width) * 0.5f;
        else if (box.alignH == TextAlignH::Right) x = box.width - l.width;
        const float baseline = y + font.ascent() * k;
        for (size_t i = l.begin; i < l.end; ++i) {
            const FontAtlas::Glyph& g = font.Get(text[i]);
            if (g.hasBitmap)
                out.glyphs.push_back({x + g.x0 * k, baseline + g.y0 * k, x + g.x1 * k, baseline + g.y1 * k, g.u0, g.v0,
                                      g.u1, g.v1, g.page, i});
            x += Advance(font, text[i], i + 1 < l.end ? text[i + 1] : 0, k);
        }
        y += lineH;
    }
    return out;
}

}  // namespace desk
