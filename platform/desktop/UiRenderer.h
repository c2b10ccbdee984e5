#pragma once
// The interface pass: draws UiSystem's draw list in its order through the quad batch —
// plain and rounded panels, sprites from the registry (missing ones as tinted rounded
// panels), fill amounts, text with wrapping, best fit, outline and shadow — with the
// scroll views' clip rectangles. Text layouts are cached while their inputs stay the same.
// The interface may be kept in a layer of its own (an off-screen picture holding the view):
// each drawn frame redraws only the tiles whose quads changed since the layer was last drawn,
// and lays the layer over the 3D pass in one pass, without blending where it is opaque.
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
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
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
    /// How the interface reaches the screen.
    enum class Layer {
        Off,      // drawn whole over the 3D pass every frame
        Changed,  // kept in its layer, redrawn where it changed, laid over the 3D pass
        Whole,    // kept in its layer, redrawn whole every frame (what Changed must equal)
    };
    /// Chooses how the interface reaches the screen; a layer is drawn whole before it shows.
    void SetLayer(Layer mode);
    Layer layer() const { return mode_; }
    /// Brings the layer up to date with the prepared pass, then binds framebuffer `target`
    /// (viewport and scissor are left for the caller to set). Call it before the pass the
    /// layer goes over: changing targets midway costs a software rasteriser a flush. False
    /// for the first frame, with the layer off, and when no layer can be made (logged once):
    /// DrawPrepared must draw the pass instead.
    bool UpdateLayer(GLuint target);
    /// Lays the layer over the current framebuffer at the prepared view: its opaque tiles
    /// unblended, its other drawn tiles blended (a tile drawn in part only where its quads
    /// reach), nothing over its empty tiles.
    void ComposeLayer();
    /// View pixels the last UpdateLayer drew again, and in how many rectangles.
    int64_t layerPixelsDrawn() const { return layerPixels_; }
    int layerAreas() const { return static_cast<int>(areas_.size()); }
    /// View pixels the last ComposeLayer laid the layer over.
    int64_t layerPixelsComposed() const { return composedPixels_; }
    /// What each tile of the layer holds, row by row from the top-left (none before it is made).
    const std::vector<QuadBatch::Tile>& layerTiles() const { return shown_; }
    /// Rectangles (view pixels) covering the tiles where `now` differs from `before` (all
    /// of them when the sizes differ), at most `maxAreas` of them; neighbours are merged.
    static std::vector<PixelRect> ChangedAreas(const std::vector<QuadBatch::Tile>& before,
                                               const std::vector<QuadBatch::Tile>& now, int tilesX, int viewW,
                                               int viewH, size_t maxAreas);

    /// Digest of the prepared pass (QuadBatch::Signature).
    uint64_t signature() const { return batch_.Signature(); }
    /// Rows of a `w` x `h` view that the collected list paints over completely with opaque,
    /// full-width plain panels: `top` rows from the top edge and `bottom` rows from the
    /// bottom edge. Whatever lies under them never shows.
    void CoveredRows(int w, int h, int& top, int& bottom) const;

    int drawCalls() const { return batch_.drawCalls() + composeCalls_; }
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
    /// The text label `t` is laid out as: its whole text while it is typed out (eng::Text::fullText
    /// begins with what it shows), otherwise what it shows.
    static const std::string& LaidOutText(const eng::Text& t);
    /// How many characters of that layout are drawn: those typed so far, or all (SIZE_MAX).
    static size_t ShownCharacters(const eng::Text& t);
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

    // The layer: its target, what each of its tiles holds, and how it is laid over.
    bool EnsureLayer(int w, int h);
    void ReleaseLayer();
    Layer mode_ = Layer::Changed;
    GLuint layerFbo_ = 0, layerTexture_ = 0;
    int layerW_ = 0, layerH_ = 0;    // the view's size; the picture is a pixel larger each way
    int layerOx_ = 0, layerOy_ = 0;  // where the view starts in it
    bool layerFailed_ = false;
    bool pastFirst_ = false;  // the first frame was drawn (straight, without the layer)
    std::vector<QuadBatch::Tile> shown_, tiles_;  // what the layer holds; what is prepared
    uint64_t layerSprites_ = 0;                   // sprite registrations when it was drawn
    std::vector<PixelRect> areas_;
    int64_t layerPixels_ = 0;
    int prepVx_ = 0, prepVy_ = 0, prepW_ = 0, prepH_ = 0;
    GLuint composeProgram_ = 0, composeVao_ = 0, composeVbo_ = 0;
    GLint uOrigin_ = -1, uLayer_ = -1;
    std::vector<float> composeVertices_;
    int composeCalls_ = 0;
    int64_t composedPixels_ = 0;
};

}  // namespace desk
