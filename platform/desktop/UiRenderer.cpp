#include "platform/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/desktop/GlUtil.h"

namespace desk {

namespace {

TextAlignH AlignH(eng::TextAnchor a) {
    switch (a) {
        case eng::TextAnchor::UpperLeft: case eng::TextAnchor::MiddleLeft: case eng::TextAnchor::LowerLeft:
            return TextAlignH::Left;
        case eng::TextAnchor::UpperRight: case eng::TextAnchor::MiddleRight: case eng::TextAnchor::LowerRight:
            return TextAlignH::Right;
        default:
            return TextAlignH::Center;
    }
}

TextAlignV AlignV(eng::TextAnchor a) {
    switch (a) {
        case eng::TextAnchor::UpperLeft: case eng::TextAnchor::UpperCenter: case eng::TextAnchor::UpperRight:
            return TextAlignV::Top;
        case eng::TextAnchor::LowerLeft: case eng::TextAnchor::LowerCenter: case eng::TextAnchor::LowerRight:
            return TextAlignV::Bottom;
        default:
            return TextAlignV::Middle;
    }
}

// The widget's own box (pixels, origin at its top-left corner) and the map that puts it on
// the screen, taken from the laid-out corners so rotation, scale and mirroring carry over.
void Placement(const eng::UiDrawItem& item, PixelRect& box, eng::Affine2& place) {
    eng::Vec2 tl = item.quad[0], tr = item.quad[1], bl = item.quad[3];
    eng::Vec2 ex = tr - tl, ey = bl - tl;
    float w = ex.Length(), h = ey.Length();
    box = {0, 0, w, h};
    place = {w > 0 ? ex.x / w : 1, w > 0 ? ex.y / w : 0, h > 0 ? ey.x / h : 0, h > 0 ? ey.y / h : 1, tl.x, tl.y};
}

eng::Color WithAlpha(eng::Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

}  // namespace

float UiRenderer::BestFitSize(FontAtlas& font, const std::string& text, TextBox box, float minSize, float maxSize) {
    if (maxSize < minSize) std::swap(minSize, maxSize);
    auto fits = [&](float size) {
        box.fontSize = size;
        TextLayoutResult r = LayoutText(font, text, box);
        return r.height <= box.height + 0.5f && r.width <= box.width + 0.5f;
    };
    int lo = static_cast<int>(std::floor(minSize)), hi = static_cast<int>(std::floor(maxSize));
    if (fits(static_cast<float>(hi))) return static_cast<float>(hi);
    // Largest size that fits; the minimum when none does.
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        if (fits(static_cast<float>(mid))) lo = mid;
        else hi = mid - 1;
    }
    return static_cast<float>(lo);
}

namespace {

bool Holds(const eng::Rect& outer, const eng::Rect& inner) {
    return outer.x <= inner.x + 1 && outer.y <= inner.y + 1 && outer.xMax() >= inner.xMax() - 1 &&
           outer.yMax() >= inner.yMax() - 1;
}

float Overlap(const eng::Rect& a, const eng::Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.0f;
}

bool IsAncestor(const eng::GameObject* maybe, const eng::GameObject* of) {
    for (const eng::GameObject* o = of ? of->parent() : nullptr; o; o = o->parent())
        if (o == maybe) return true;
    return false;
}

}  // namespace

eng::Rect UiRenderer::InkRect(const TextLayoutResult& r, eng::Vec2 origin) {
    if (r.glyphs.empty()) return {};
    float x0 = r.glyphs[0].x0, y0 = r.glyphs[0].y0, x1 = r.glyphs[0].x1, y1 = r.glyphs[0].y1;
    for (const auto& g : r.glyphs) {
        x0 = std::min(x0, g.x0);
        y0 = std::min(y0, g.y0);
        x1 = std::max(x1, g.x1);
        y1 = std::max(y1, g.y1);
    }
    return {origin.x + x0, origin.y + y0, x1 - x0, y1 - y0};
}

std::vector<eng::Rect> UiRenderer::GrowthObstacles(const std::vector<eng::UiDrawItem>& items, size_t index) {
    std::vector<eng::Rect> out;
    if (index >= items.size()) return out;
    const eng::UiDrawItem& label = items[index];
    // The label's ground: the last picture drawn before it that holds its whole rectangle (a
    // row, a panel, its button). What was drawn before the ground lies under it.
    size_t ground = 0;
    for (size_t i = index; i-- > 0;)
        if (items[i].kind == eng::UiDrawKind::Image && Holds(items[i].rect, label.rect)) {
            ground = i + 1;
            break;
        }
    for (size_t i = ground; i < items.size(); ++i) {
        const eng::UiDrawItem& other = items[i];
        if (i == index || other.kind != eng::UiDrawKind::Image || Holds(other.rect, label.rect) ||
            IsAncestor(other.object, label.object))
            continue;
        out.push_back(other.rect);
    }
    return out;
}

const std::string& UiRenderer::LaidOutText(const eng::Text& t) {
    const bool typing = t.fullText.size() > t.text.size() && t.fullText.compare(0, t.text.size(), t.text) == 0;
    return typing ? t.fullText : t.text;
}

size_t UiRenderer::ShownCharacters(const eng::Text& t) {
    if (&LaidOutText(t) == &t.text) return SIZE_MAX;
    size_t n = 0;
    for (const char c : t.text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // lead bytes
    return n;
}

TextLayoutResult UiRenderer::LayoutLabel(FontAtlas& font, const eng::Text& t, float w, float h, float scale,
                                         const std::vector<eng::Rect>& obstacles, eng::Vec2 origin) {
    const std::string& text = LaidOutText(t);
    TextBox box;
    box.width = w;
    box.height = h;
    box.fontSize = static_cast<float>(t.fontSize) * scale;
    box.alignH = AlignH(t.alignment);
    box.alignV = AlignV(t.alignment);
    box.wrap = t.wrap;
    box.lineSpacing = t.lineSpacing;
    if (t.bestFit)
        box.fontSize = BestFitSize(font, text, box, static_cast<float>(t.minSize) * scale,
                                   static_cast<float>(t.maxSize) * scale);
    TextLayoutResult normal = LayoutText(font, text, box);
    // A larger text size grows the label as far as its rectangle holds it, in no more lines
    // than at its own size (a new line would run into what lies below a paragraph), over no
    // more of the pictures beside it (an icon, a close button) than at its own size, and never
    // a label that does not fit at its own size: windows keep their shape.
    const float grow = eng::Text::SizeScale();
    const auto inBox = [&](const TextLayoutResult& r) { return r.width <= w + 0.5f && r.height <= h + 0.5f; };
    if (grow <= 1.0f || text.empty() || !inBox(normal)) return normal;
    std::vector<float> covered;
    const eng::Rect normalInk = InkRect(normal, origin);
    for (const eng::Rect& o : obstacles) covered.push_back(Overlap(normalInk, o));
    const auto clear = [&](const TextLayoutResult& r) {
        const eng::Rect ink = InkRect(r, origin);
        for (size_t i = 0; i < obstacles.size(); ++i)
            if (Overlap(ink, obstacles[i]) > covered[i] + 1.0f) return false;
        return true;
    };
    const float base = box.fontSize;
    int lo = static_cast<int>(std::floor(base)) + 1, hi = static_cast<int>(std::floor(base * grow));
    TextLayoutResult best = std::move(normal);
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        box.fontSize = static_cast<float>(mid);
        TextLayoutResult r = LayoutText(font, text, box);
        if (inBox(r) && r.lines <= best.lines && clear(r)) {
            best = std::move(r);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

const TextLayoutResult& UiRenderer::Layout(const eng::Text& t, float w, float h, float scale,
                                           const std::vector<eng::UiDrawItem>* items, size_t index, eng::Vec2 origin) {
    const int flags = static_cast<int>(t.alignment) | (t.wrap ? 64 : 0) | (t.bestFit ? 128 : 0);
    const float size = static_cast<float>(t.fontSize) * scale;
    const float grow = eng::Text::SizeScale();
    CachedText& c = texts_[&t];
    c.usedFrame = frame_;
    const std::string& laid = LaidOutText(t);
    if (c.text == laid && c.w == w && c.h == h && c.size == size && c.grow == grow && c.flags == flags &&
        (c.layout.lines > 0 || laid.empty()))
        return c.layout;
    c.text = laid;
    c.w = w;
    c.h = h;
    c.size = size;
    c.grow = grow;
    c.flags = flags;
    // What lies beside the label matters only when it may grow.
    const std::vector<eng::Rect> obstacles =
        grow > 1.0f && items ? GrowthObstacles(*items, index) : std::vector<eng::Rect>{};
    c.layout = LayoutLabel(font_, t, w, h, scale, obstacles, origin);
    return c.layout;
}

void UiRenderer::Render(eng::Scene& scene, int vx, int vy, int w, int h) {
    Collect(scene);
    Render(items_, vx, vy, w, h);
}

void UiRenderer::Collect(eng::Scene& scene) { eng::UiSystem::CollectDrawList(scene, items_); }

void UiRenderer::CoveredRows(int w, int h, int& top, int& bottom) const {
    // Upright, unclipped, square-cornered plain panels of full opacity: the quad batch
    // draws them with the flat shader, which writes their colour over whatever was there.
    struct Band {
        float y0, y1;
    };
    std::vector<Band> bands;
    for (const auto& item : items_) {
        if (item.kind != eng::UiDrawKind::Image || !item.image || item.clipped) continue;
        const eng::Image& img = *item.image;
        if (!img.sprite.empty() || img.type == eng::Image::Type::Filled || img.cornerRadius * item.scale > 0) continue;
        if (item.color.a < 254.5f / 255.0f) continue;
        const eng::Vec2* q = item.quad;
        if (q[0].y != q[1].y || q[3].y != q[2].y || q[0].x != q[3].x || q[1].x != q[2].x) continue;
        const float x0 = std::min(q[0].x, q[1].x), x1 = std::max(q[0].x, q[1].x);
        if (x0 > 0 || x1 < static_cast<float>(w)) continue;
        bands.push_back({std::min(q[0].y, q[3].y), std::max(q[0].y, q[3].y)});
    }
    // Whole rows only, grown from each edge while the bands touch.
    float t = 0, b = static_cast<float>(h);
    for (bool grew = true; grew;) {
        grew = false;
        for (const Band& band : bands) {
            if (band.y0 <= t && band.y1 > t) t = band.y1, grew = true;
            if (band.y1 >= b && band.y0 < b) b = band.y0, grew = true;
        }
    }
    top = std::clamp(static_cast<int>(std::floor(t)), 0, h);
    bottom = std::clamp(h - static_cast<int>(std::ceil(b)), 0, h - top);
}

void UiRenderer::Render(const std::vector<eng::UiDrawItem>& items, int vx, int vy, int w, int h) {
    Prepare(items, vx, vy, w, h);
    DrawPrepared();
}

void UiRenderer::Prepare(const std::vector<eng::UiDrawItem>& items, int vx, int vy, int w, int h) {
    ++frame_;
    prepVx_ = vx;
    prepVy_ = vy;
    prepW_ = w;
    prepH_ = h;
    // Lay out every text first: new glyphs must reach the atlas before any quad is drawn.
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (item.kind != eng::UiDrawKind::Text || !item.text) continue;
        PixelRect box;
        eng::Affine2 place;
        Placement(item, box, place);
        Layout(*item.text, box.w, box.h, item.scale, &items, i, item.quad[0]);
    }
    font_.Upload();

    batch_.Begin(vx, vy, w, h);
    for (const auto& item : items) {
        if (item.clipped) {
            PixelRect clip{item.clipRect.x, item.clipRect.y, item.clipRect.width, item.clipRect.height};
            batch_.SetClip(&clip);
        } else {
            batch_.SetClip(nullptr);
        }
        PixelRect box;
        eng::Affine2 place;
        Placement(item, box, place);
        if (item.kind == eng::UiDrawKind::Image && item.image) DrawImage(item, box, place);
        else if (item.kind == eng::UiDrawKind::Text && item.text) DrawText(item, box, place);
    }

    // Forget layouts of labels not drawn for a while (they may have been destroyed).
    if (frame_ % 120 == 0)
        for (auto it = texts_.begin(); it != texts_.end();)
            it = frame_ - it->second.usedFrame > 120 ? texts_.erase(it) : std::next(it);
}

void UiRenderer::DrawPrepared() {
    composeCalls_ = 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied colours
    batch_.Flush();
    glDisable(GL_BLEND);
}

void UiRenderer::DrawImage(const eng::UiDrawItem& item, const PixelRect& box, const eng::Affine2& place) {
    const eng::Image& img = *item.image;
    QuadStyle s;
    s.color = item.color;
    PixelRect r = box;
    const float k = item.scale;
    if (img.type == eng::Image::Type::Filled) {
        s.fill = img.fillMethod == eng::Image::FillMethod::Horizontal ? FillKind::Horizontal
                 : img.fillMethod == eng::Image::FillMethod::Vertical ? FillKind::Vertical
                                                                      : FillKind::Radial360;
        s.fillAmount = img.fillAmount();
        s.fillOrigin = img.fillOrigin;
        s.clockwise = img.fillClockwise;
        if (s.fillAmount <= 0) return;
    }
    const SpriteRegion* sprite = img.sprite.empty() ? nullptr : sprites_.Find(img.sprite);
    if (sprite) {
        s.mode = QuadMode::Texture;
        s.texture = sprite->texture;
        s.u0 = sprite->u0;
        s.v0 = sprite->v0;
        s.u1 = sprite->u1;
        s.v1 = sprite->v1;
        s.cornerRadius = img.cornerRadius * k;
        if (img.preserveAspect && sprite->width > 0 && sprite->height > 0 && r.w > 0 && r.h > 0) {
            float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
            if (r.w / r.h > aspect) {
                float nw = r.h * aspect;
                r.x += (r.w - nw) * 0.5f;
                r.w = nw;
            } else {
                float nh = r.w / aspect;
                r.y += (r.h - nh) * 0.5f;
                r.h = nh;
            }
        }
    } else {
        // A plain panel; an image whose sprite is unknown shows as a softly rounded one.
        s.mode = QuadMode::Solid;
        s.cornerRadius = img.cornerRadius * k;
        if (!img.sprite.empty() && s.cornerRadius <= 0) s.cornerRadius = std::min(r.w, r.h) * 0.2f;
    }
    batch_.Add(r, s, &place);
}

void UiRenderer::DrawText(const eng::UiDrawItem& item, const PixelRect& box, const eng::Affine2& place) {
    const eng::Text& t = *item.text;
    if (t.text.empty()) return;
    const TextLayoutResult& layout =
        Layout(t, box.w, box.h, item.scale, nullptr, 0, item.quad[0]);  // laid out by Prepare
    if (layout.glyphs.empty()) return;
    const size_t shown = ShownCharacters(t);
    const float k = item.scale;
    // Distance-field threshold for a width in screen pixels at this text's size.
    const float fontPx = std::max(1.0f, static_cast<float>(t.fontSize) * k);
    auto edgeFor = [&](float widthPx) {
        return std::clamp(0.5f - widthPx * (FontAtlas::kBaseSize / fontPx) * font_.fieldPerPixel(), 0.04f, 0.5f);
    };
    const float fillEdge = t.bold ? edgeFor(std::max(0.6f, fontPx * 0.035f)) : 0.5f;
    auto pass = [&](eng::Color color, float edge, float dx, float dy, const eng::Color* outline, float outlineEdge) {
        QuadStyle s;
        s.mode = QuadMode::Glyph;
        s.color = color;
        s.glyphEdge = edge;
        if (outline) {
            s.outlineColor = *outline;
            s.outlineEdge = outlineEdge;
        }
        for (const auto& g : layout.glyphs) {
            if (g.index >= shown) break;  // a text being typed: the rest of its lines not yet
            s.texture = font_.Texture(g.page);
            s.u0 = g.u0;
            s.v0 = g.v0;
            s.u1 = g.u1;
            s.v1 = g.v1;
            batch_.Add({g.x0 + dx, g.y0 + dy, g.x1 - g.x0, g.y1 - g.y0}, s, &place);
        }
    };
    if (t.shadow) pass(WithAlpha(*t.shadow, item.alpha), fillEdge, t.shadowOffset.x * k, -t.shadowOffset.y * k, nullptr, 0);
    if (t.outline) {
        // The outline reaches outlineWidth beyond the (possibly bold) edge: one pass draws both.
        const eng::Color oc = WithAlpha(*t.outline, item.alpha);
        const float widthPx = t.outlineWidth * k + (0.5f - fillEdge) / font_.fieldPerPixel() * fontPx / FontAtlas::kBaseSize;
        pass(item.color, fillEdge, 0, 0, &oc, edgeFor(widthPx));
    } else {
        pass(item.color, fillEdge, 0, 0, nullptr, 0);
    }
}

// [SECTION] The interface's layer

namespace {

const char* kComposeVertex = R"(#version 300 es
layout(location=0) in vec2 aPos;
void main() { gl_Position = vec4(aPos, 0.0, 1.0); }
)";

// The layer is the view's size: each fragment takes its own texel, untouched by filtering.
const char* kComposeFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uLayer;
uniform ivec2 uOrigin;
out vec4 outColor;
void main() { outColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy) - uOrigin, 0); }
)";

// Rectangles of tiles (tile units, end exclusive).
struct TileRect {
    int i0, j0, i1, j1;
    int64_t Area() const { return static_cast<int64_t>(i1 - i0) * (j1 - j0); }
    TileRect Union(const TileRect& o) const {
        return {std::min(i0, o.i0), std::min(j0, o.j0), std::max(i1, o.i1), std::max(j1, o.j1)};
    }
};

constexpr size_t kMaxPairing = 32;

// Rectangles covering the tiles `pick` chooses: runs along each row of tiles, a run with the
// same span as one in the row above extending that one down. Then, while there are more than
// `maxRects`, the pair whose union adds the least area is merged (each rectangle costs its
// own pass over the runs); more than kMaxPairing become their bounding rectangle.
template <class Pick>
std::vector<TileRect> PickedRects(int tilesX, int tilesY, Pick pick, size_t maxRects) {
    std::vector<TileRect> done, open, next;
    for (int j = 0; j < tilesY; ++j) {
        next.clear();
        for (int i = 0; i < tilesX;) {
            if (!pick(j * tilesX + i)) {
                ++i;
                continue;
            }
            int e = i;
            while (e < tilesX && pick(j * tilesX + e)) ++e;
            auto above =
                std::find_if(open.begin(), open.end(), [&](const TileRect& r) { return r.i0 == i && r.i1 == e; });
            if (above != open.end()) {
                above->j1 = j + 1;
                next.push_back(*above);
                open.erase(above);
            } else {
                next.push_back({i, j, e, j + 1});
            }
            i = e;
        }
        done.insert(done.end(), open.begin(), open.end());
        std::swap(open, next);
    }
    done.insert(done.end(), open.begin(), open.end());
    // Scattered changes by the dozen: one rectangle round them all (pairing them would cost
    // more time than the pixels it saves).
    if (done.size() > std::max<size_t>(1, maxRects) && done.size() > kMaxPairing) {
        TileRect all = done[0];
        for (const TileRect& r : done) all = all.Union(r);
        done.assign(1, all);
    }
    while (done.size() > std::max<size_t>(1, maxRects)) {
        size_t a = 0, b = 1;
        int64_t best = INT64_MAX;
        for (size_t x = 0; x < done.size(); ++x)
            for (size_t y = x + 1; y < done.size(); ++y) {
                const int64_t grow = done[x].Union(done[y]).Area() - done[x].Area() - done[y].Area();
                if (grow < best) best = grow, a = x, b = y;
            }
        done[a] = done[a].Union(done[b]);
        done.erase(done.begin() + static_cast<std::ptrdiff_t>(b));
    }
    return done;
}

PixelRect ToPixels(const TileRect& r, int viewW, int viewH) {
    const int t = QuadBatch::kTile;
    const int x0 = r.i0 * t, y0 = r.j0 * t, x1 = std::min(viewW, r.i1 * t), y1 = std::min(viewH, r.j1 * t);
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
}

// Redrawing more rectangles than this costs more in passes over the runs than it saves.
constexpr size_t kMaxAreas = 8;

}  // namespace

std::vector<PixelRect> UiRenderer::ChangedAreas(const std::vector<QuadBatch::Tile>& before,
                                                const std::vector<QuadBatch::Tile>& now, int tilesX, int viewW,
                                                int viewH, size_t maxAreas) {
    std::vector<PixelRect> out;
    if (tilesX <= 0 || now.empty()) return out;
    const int tilesY = static_cast<int>(now.size()) / tilesX;
    if (before.size() != now.size()) {
        out.push_back({0, 0, static_cast<float>(viewW), static_cast<float>(viewH)});
        return out;
    }
    for (const TileRect& r : PickedRects(
             tilesX, tilesY, [&](int k) { return !(before[static_cast<size_t>(k)] == now[static_cast<size_t>(k)]); },
             maxAreas))
        out.push_back(ToPixels(r, viewW, viewH));
    return out;
}

UiRenderer::~UiRenderer() { ReleaseLayer(); }

void UiRenderer::SetLayer(Layer mode) {
    mode_ = mode;
    shown_.clear();  // whatever the layer holds is drawn again before it is shown
}

void UiRenderer::ReleaseLayer() {
    if (layerFbo_) glDeleteFramebuffers(1, &layerFbo_);
    if (layerTexture_) glDeleteTextures(1, &layerTexture_);
    if (composeProgram_) glDeleteProgram(composeProgram_);
    if (composeVbo_) glDeleteBuffers(1, &composeVbo_);
    if (composeVao_) glDeleteVertexArrays(1, &composeVao_);
    layerFbo_ = layerTexture_ = composeProgram_ = composeVbo_ = composeVao_ = 0;
    layerW_ = layerH_ = 0;
    shown_.clear();
}

bool UiRenderer::EnsureLayer(int w, int h) {
    if (layerFailed_) return false;
    if (layerFbo_ && layerW_ == w && layerH_ == h) return true;
    auto fail = [this](const std::string& what) {
        eng::Log::Error("the interface's layer cannot be made (" + what +
                        "); the interface is drawn whole every frame");
        ReleaseLayer();
        layerFailed_ = true;
        return false;
    };
    if (!composeProgram_) {
        composeProgram_ = BuildProgram("interface layer", kComposeVertex, kComposeFragment);
        if (!composeProgram_) return fail("its shader does not build");
        uOrigin_ = glGetUniformLocation(composeProgram_, "uOrigin");
        uLayer_ = glGetUniformLocation(composeProgram_, "uLayer");
        glGenVertexArrays(1, &composeVao_);
        glGenBuffers(1, &composeVbo_);
        glBindVertexArray(composeVao_);
        glBindBuffer(GL_ARRAY_BUFFER, composeVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindVertexArray(0);
    }
    if (layerTexture_) glDeleteTextures(1, &layerTexture_);
    if (!layerFbo_) glGenFramebuffers(1, &layerFbo_);
    // A pixel more each way: the view is placed at the parity it has on screen (see UpdateLayer).
    layerTexture_ = CreateTexture(w + 1, h + 1, GL_RGBA8, GL_RGBA, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerTexture_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) return fail("framebuffer status " + std::to_string(status));
    layerW_ = w;
    layerH_ = h;
    shown_.clear();  // a new picture holds nothing yet
    return true;
}

bool UiRenderer::UpdateLayer(GLuint target) {
    layerPixels_ = 0;
    composeCalls_ = 0;
    areas_.clear();
    // The first frame is drawn straight: making the layer and its shader would add a few
    // milliseconds to the start, and the frames after it draw the layer anyway. A view of no
    // pixels (a window shrunk to nothing) is no reason to give the layer up.
    const bool first = !pastFirst_;
    pastFirst_ = true;
    if (mode_ == Layer::Off || first || prepW_ <= 0 || prepH_ <= 0 || !EnsureLayer(prepW_, prepH_)) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        return false;
    }
    // The view sits in the layer at the odd or even pixel it sits at on screen: glyph edges
    // are smoothed over 2 x 2 pixel blocks, which must be the same blocks in both.
    if ((prepVx_ & 1) != layerOx_ || (prepVy_ & 1) != layerOy_) {
        layerOx_ = prepVx_ & 1;
        layerOy_ = prepVy_ & 1;
        shown_.clear();
    }
    batch_.Tiles(tiles_);
    // A sprite registered since the layer was drawn may have new pixels under old corners.
    if (mode_ == Layer::Whole || sprites_.changes() != layerSprites_) shown_.clear();
    areas_ = ChangedAreas(shown_, tiles_, batch_.tilesX(), prepW_, prepH_, kMaxAreas);
    for (const PixelRect& a : areas_) layerPixels_ += static_cast<int64_t>(a.w * a.h);
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
    if (!areas_.empty()) {
        glViewport(layerOx_, layerOy_, prepW_, prepH_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied: the layer's alpha is its coverage
        batch_.MoveTo(layerOx_, layerOy_);
        batch_.Flush(areas_);
        batch_.MoveTo(prepVx_, prepVy_);
        glDisable(GL_BLEND);
    } else {
        batch_.Begin(prepVx_, prepVy_, prepW_, prepH_);  // nothing to draw: drop the queued runs
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    std::swap(shown_, tiles_);
    layerSprites_ = sprites_.changes();
    return true;
}

void UiRenderer::ComposeLayer() {
    if (!layerFbo_ || shown_.empty()) return;
    const int tx = (prepW_ + QuadBatch::kTile - 1) / QuadBatch::kTile;
    const int ty = static_cast<int>(shown_.size()) / tx;
    // Opaque tiles first, then the blended ones: two draws. Tiles drawn over whole go in
    // rectangles of neighbours; a tile drawn over in part, only where its quads reach.
    composeVertices_.clear();
    composedPixels_ = 0;
    GLsizei counts[2] = {0, 0};
    const auto quad = [&](int pass, int px0, int py0, int px1, int py1) {
        const float w = static_cast<float>(prepW_), h = static_cast<float>(prepH_);
        const float x0 = static_cast<float>(px0) / w * 2 - 1, x1 = static_cast<float>(px1) / w * 2 - 1;
        const float y0 = 1 - static_cast<float>(py0) / h * 2, y1 = 1 - static_cast<float>(py1) / h * 2;
        for (float v : {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1}) composeVertices_.push_back(v);
        counts[pass] += 6;
        composedPixels_ += static_cast<int64_t>(px1 - px0) * (py1 - py0);
    };
    const int t = QuadBatch::kTile;
    // Whether tile `k` is drawn over up to its edges (a tile cut short by the view's edge
    // counts as whole where the view ends).
    const auto whole = [&](int k) {
        const QuadBatch::Tile& tile = shown_[static_cast<size_t>(k)];
        const int i = k % tx, j = k / tx;
        return tile.x0 == 0 && tile.y0 == 0 && tile.x1 >= std::min(t, prepW_ - i * t) &&
               tile.y1 >= std::min(t, prepH_ - j * t);
    };
    for (int pass = 0; pass < 2; ++pass) {
        const QuadBatch::TileCover want = pass == 0 ? QuadBatch::TileCover::Opaque : QuadBatch::TileCover::Drawn;
        const auto rects = PickedRects(
            tx, ty, [&](int k) { return shown_[static_cast<size_t>(k)].cover == want && whole(k); }, SIZE_MAX);
        for (const TileRect& r : rects) {
            const PixelRect p = ToPixels(r, prepW_, prepH_);
            quad(pass, static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.x + p.w),
                 static_cast<int>(p.y + p.h));
        }
        for (int k = 0; k < tx * ty; ++k) {
            const QuadBatch::Tile& tile = shown_[static_cast<size_t>(k)];
            if (tile.cover != want || whole(k) || tile.x1 <= tile.x0 || tile.y1 <= tile.y0) continue;
            const int x = k % tx * t, y = k / tx * t;
            quad(pass, x + tile.x0, y + tile.y0, std::min(prepW_, x + tile.x1), std::min(prepH_, y + tile.y1));
        }
    }
    if (composeVertices_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(composeProgram_);
    glUniform2i(uOrigin_, prepVx_ - layerOx_, prepVy_ - layerOy_);
    glUniform1i(uLayer_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    glBindVertexArray(composeVao_);
    glBindBuffer(GL_ARRAY_BUFFER, composeVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(composeVertices_.size() * sizeof(float)),
                 composeVertices_.data(), GL_STREAM_DRAW);
    if (counts[0] > 0) {
        glDisable(GL_BLEND);  // nothing under an opaque tile shows: plain writes are cheaper
        glDrawArrays(GL_TRIANGLES, 0, counts[0]);
        ++composeCalls_;
    }
    if (counts[1] > 0) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, counts[0], counts[1]);
        ++composeCalls_;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace desk
