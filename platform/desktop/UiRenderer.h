#pragma once
// The interface pass: draws UiSystem's draw list in its order through the quad batch —
// plain and rounded panels, sprites from the registry (missing ones as tinted rounded
// panels), fill amounts, text with wrapping, best fit, outline and shadow — with the
// scroll views' clip rectangles. Text layouts are cached while their inputs stay the same.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Scene.h"
#include "engine/ui/UiDrawItem.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/QuadBatch.h"
#include "platform/desktop/SpriteRegistry.h"
#include "platform/desktop/TextLayout.h"

namespace desk {

class UiRenderer {
public:
    UiRenderer(FontAtlas& font, SpriteRegistry& sprites) : font_(font), sprites_(sprites) {}
    bool Init() { return batch_.Init(); }
    /// Draws every widget of `scene` over the current viewport (`w` x `h` view pixels whose
    /// top-left corner is drawable pixel (`vx`, `vy` counted from the bottom)).
    void Render(eng::Scene& scene, int vx, int vy, int w, int h);
    /// Draws an explicit list (tests and the benchmark reuse this).
    void Render(const std::vector<eng::UiDrawItem>& items, int vx, int vy, int w, int h);
    /// Takes `scene`'s draw list for the next RenderCollected.
    void Collect(eng::Scene& scene);
    /// Draws the list Collect took.
    void RenderCollected(int vx, int vy, int w, int h) { Render(items_, vx, vy, w, h); }
    /// Lays out and queues the list Collect took without drawing it (new glyphs do reach
    /// the atlas); `signature()` then tells whether it is the picture drawn last time, and
    /// DrawPrepared draws it.
    void PrepareCollected(int vx, int vy, int w, int h) { Prepare(items_, vx, vy, w, h); }
    void DrawPrepared();
    /// Digest of the prepared pass (QuadBatch::Signature).
    uint64_t signature() const { return batch_.Signature(); }
    /// Rows of a `w` x `h` view that the collected list paints over completely with opaque,
    /// full-width plain panels: `top` rows from the top edge and `bottom` rows from the
    /// bottom edge. Whatever lies under them never shows.
    void CoveredRows(int w, int h, int& top, int& bottom) const;

    int drawCalls() const { return batch_.drawCalls(); }
    int quads() const { return batch_.quads(); }
    QuadBatch& batch() { return batch_; }

    /// Font size (pixels) that best fit picks for `text` in a box, between min and max.
    static float BestFitSize(FontAtlas& font, const std::string& text, TextBox box, float minSize, float maxSize);
    /// The layout of label `t` in a `w` x `h` pixel box whose top-left corner is `origin` on
    /// the screen, at `scale` pixels per canvas unit, as drawn: best fit, wrapping, and the
    /// player's text size (eng::Text::SizeScale), which grows the label only as far as its box
    /// holds it, in no more lines, over no more of `obstacles` than at its own size.
    static TextLayoutResult LayoutLabel(FontAtlas& font, const eng::Text& t, float w, float h, float scale,
                                        const std::vector<eng::Rect>& obstacles = {}, eng::Vec2 origin = {});
    /// The pictures a larger text must not newly cover for text item `index` of `items`: those
    /// drawn after the picture it lies on that neither hold its rectangle nor contain it.
    static std::vector<eng::Rect> GrowthObstacles(const std::vector<eng::UiDrawItem>& items, size_t index);
    /// The screen rectangle the glyphs of `r` cover, for a box whose top-left corner is `origin`.
    static eng::Rect InkRect(const TextLayoutResult& r, eng::Vec2 origin);

private:
    struct CachedText {
        std::string text;
        float w = 0, h = 0, size = 0, grow = 1;
        int flags = 0;
        int64_t usedFrame = 0;
        TextLayoutResult layout;
    };
    void Prepare(const std::vector<eng::UiDrawItem>& items, int vx, int vy, int w, int h);
    // The cached layout of `t`; on a change, laid out with the pictures beside item `index` of
    // `items` (none when null) as what a larger text size must not cover.
    const TextLayoutResult& Layout(const eng::Text& t, float w, float h, float scale,
                                   const std::vector<eng::UiDrawItem>* items, size_t index, eng::Vec2 origin);
    void DrawImage(const eng::UiDrawItem& item, const PixelRect& r, const eng::Affine2& place);
    void DrawText(const eng::UiDrawItem& item, const PixelRect& r, const eng::Affine2& place);

    FontAtlas& font_;
    SpriteRegistry& sprites_;
    QuadBatch batch_;
    std::vector<eng::UiDrawItem> items_;
    std::unordered_map<const eng::Text*, CachedText> texts_;
    std::vector<const TextLayoutResult*> layouts_;
    int64_t frame_ = 0;
};

}  // namespace desk
