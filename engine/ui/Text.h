#pragma once
// Text: a label. The renderer lays it out in the rectangle: alignment, wrapping, best fit.
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels let presses through unless asked otherwise

    std::string text;  // UTF-8; "\n" breaks lines
    /// The whole of a text being typed out: while `text` is its beginning, the label is laid
    /// out as this whole text and shows only that beginning, so that its lines stay where they
    /// will end and do not move as it grows. Empty, or any other text: `text` alone.
    std::string fullText;
    int fontSize = 28;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    /// Wrap at the rectangle's width; otherwise lines overflow it.
    bool wrap = true;
    float lineSpacing = 1.0f;
    /// Shrink (down to minSize) or grow (up to maxSize) so the text fits the rectangle.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    /// Drawn behind the glyphs when set; widths and offsets in canvas units.
    std::optional<Color> outline;
    float outlineWidth = 1.5f;
    std::optional<Color> shadow;
    Vec2 shadowOffset{1.5f, -1.5f};

    UiDrawKind drawKind() const override { return UiDrawKind::Text; }

    /// The player's text size (1, 1.25, 1.5): a renderer draws each label up to this many times
    /// its size, as far as the label's rectangle holds it, and never smaller than its own size,
    /// so that windows keep their shape and nothing spills out of them.
    static float SizeScale() { return sizeScale_; }
    static void SetSizeScale(float scale) { sizeScale_ = scale >= 1.0f ? scale : 1.0f; }

private:
    static inline float sizeScale_ = 1.0f;
};

/// Changes the text of `label` when there is one: a widget the layout did not make (nullptr)
/// is skipped, so a window fills the labels it has.
inline void SetText(Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace eng
