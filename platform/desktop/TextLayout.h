#pragma once
// Lays out a UTF-8 text in a box: line breaks at spaces (between CJK characters, but never
// before a closing mark such as "、" or after an opening bracket),
// explicit newlines, horizontal and vertical alignment, line spacing. Output positions are
// pixels relative to the box's top-left corner, ready for the interface batch.
#include <string_view>
#include <vector>

#include "platform/desktop/FontAtlas.h"

namespace desk {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextBox {
    float width = 0, height = 0;  // pixels
    float fontSize = 16;          // pixels
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = true;             // false: lines run past the box
    float lineSpacing = 1.0f;
};

struct PlacedGlyph {
    float x0, y0, x1, y1;  // pixels in the box
    float u0, v0, u1, v1;
    int page;
    size_t index;  // the code point of the text it draws
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    int lines = 0;
    float width = 0;   // widest line
    float height = 0;  // all lines
    std::vector<size_t> lineBegins;  // code point index where each line starts
};

TextLayoutResult LayoutText(FontAtlas& font, std::string_view utf8, const TextBox& box);
/// Width in pixels of a single line of `utf8` at `fontSize`.
float MeasureLine(FontAtlas& font, std::u32string_view text, float fontSize);

}  // namespace desk
