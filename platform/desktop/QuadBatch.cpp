/*
 * Queues 2D interface quads and draws them with OpenGL ES 3 in a small number of calls. Add picks
 * a shader variant for a quad, may cut a large rounded rect in pieces, and puts each piece in a
 * run chosen by RunFor. Flush packs the runs into one vertex buffer through Upload, draws them
 * through DrawRuns and empties them. Signature and Tiles sum up the queued pass from digests that
 * Add stored, without touching GL, so they have to be read after the Adds and before Flush. Init
 * must have succeeded before anything is flushed.
 */
#include "platform/desktop/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "platform/desktop/GlUtil.h"

namespace desk {

namespace {

// Maps view pixels to clip space and flips y: in a view 200 wide and 100 high, pixel (50, 0)
// becomes (-0.5, 1). Colours leave here premultiplied, so the fragment shader can apply coverage
// by scaling all four channels at once. The version line is missing on purpose of layout: Init
// puts it in front.
const char* kVertex = R"(
layout(location=0) in vec2 aPos;
layout(location=1) in vec2 aUv;
layout(location=2) in vec4 aColor;
layout(location=3) in vec4 aLocal;
layout(location=4) in vec4 aParams;
layout(location=5) in vec4 aFill;
layout(location=6) in vec4 aOutline;
uniform vec2 uView;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
flat out vec4 vParams;
flat out vec4 vFill;
flat out vec4 vOutline;
void main() {
    gl_Position = vec4(aPos.x / uView.x * 2.0 - 1.0, 1.0 - aPos.y / uView.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    vLocal = aLocal;
    vParams = aParams;
    vFill = aFill;
    vOutline = vec4(aOutline.rgb * aOutline.a, aOutline.a);
}
)";

// VARIANT is fixed at compile time, so a pixel pays for one branch of the #if. RoundBox is
// negative inside the shape, and 0.5 - d turns it into coverage: d = -0.5 gives 1, d = 0 gives one
// half, d = 0.5 gives 0. The radial fill measures the turn from its start angle: from the bottom,
// clockwise, a point straight left has a = PI, and the mod yields a quarter turn, t = 0.25.
const char* kFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
flat in vec4 vParams;   // corner radius, mode, fill kind, fill amount
flat in vec4 vFill;     // fill origin, clockwise, glyph edge, outline edge
flat in vec4 vOutline;  // outline colour (premultiplied)
uniform sampler2D uTex;
out vec4 outColor;
const float PI = 3.14159265;
float RoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec2 p = vLocal.xy, half_ = max(vLocal.zw, vec2(0.0001));
    vec4 c = vColor;
#if VARIANT == 4
    // flat rectangle: nothing to compute
#elif VARIANT == 0
    // plain panel: rounded corners only
    float r = vParams.x;
    float d = RoundBox(p, half_, min(r, min(half_.x, half_.y)));
    c *= clamp(0.5 - d, 0.0, 1.0);
#elif VARIANT == 1
    // sprite
    c *= texture(uTex, vUv);
#elif VARIANT == 2
    // glyph from the distance field
    float f = texture(uTex, vUv).r;
    float w = clamp(fwidth(f) * 0.7, 0.004, 0.25);
    float inside = smoothstep(vFill.z - w, vFill.z + w, f);
    if (vFill.w > 0.0) {  // outline around the glyph, same pass
        float ring = smoothstep(vFill.w - w, vFill.w + w, f);
        c = mix(vOutline * ring, c, inside);
    } else {
        c *= inside;
    }
#else
    // everything: fill amounts, sprite or plain, rounded corners
    int mode = int(vParams.y + 0.5);
    int fill = int(vParams.z + 0.5);
    float amount = vParams.w;
    int origin = int(vFill.x + 0.5);
    if (fill != 0 && amount < 0.9999) {
        vec2 n = p / half_ * 0.5 + 0.5;   // 0..1 across the rect, y down
        float t;
        if (fill == 1) t = origin == 0 ? n.x : 1.0 - n.x;
        else if (fill == 2) t = origin == 0 ? 1.0 - n.y : n.y;
        else {
            vec2 v = vec2(p.x, -p.y);
            float a = atan(v.y, v.x);
            float start = origin == 0 ? -0.5 * PI : origin == 1 ? 0.0 : origin == 2 ? 0.5 * PI : PI;
            float d = vFill.y > 0.5 ? start - a : a - start;
            t = mod(d + 4.0 * PI, 2.0 * PI) / (2.0 * PI);
        }
        if (t > amount) discard;
    }
    if (mode == 1) c *= texture(uTex, vUv);
    float r = vParams.x;
    if (r > 0.0) {
        float d = RoundBox(p, half_, min(r, min(half_.x, half_.y)));
        c *= clamp(0.5 - d, 0.0, 1.0);
    }
#endif
#if VARIANT != 4
    if (c.a < 0.002) discard;
#endif
    outColor = c;
}
)";

// Pixels of plain interior a rounded rect needs before it is drawn in pieces.
constexpr float kMinSplitArea = 6000;

// Rounds to nearest after clamping, so 0.5 becomes 128 and values outside 0..1 cannot wrap around
// in the byte.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Starting value of the view signature and of every tile digest; a tile no quad reaches keeps it
// unchanged.
constexpr uint64_t kSeed = 0x9e3779b97f4a7c15ull;

// The running hash is shifted into each step, so the order of the values counts: the same quads
// drawn in another order are meant to give another digest.
uint64_t Mix(uint64_t h, uint64_t v) { return h ^ (v + kSeed + (h << 6) + (h >> 2)); }

// Hashes raw bytes, so what is passed in must have no padding. std::hash promises equal results
// only within one run of the program: digests are for comparing in memory, not for storing.
uint64_t Hash(const void* p, size_t n) {
    return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(p), n));
}

}  // namespace

// Needs the GL context that made these objects to be current. Handles still 0, as after an Init
// that stopped early, are skipped.
QuadBatch::~QuadBatch() {
    for (GLuint p : programs_)
        if (p) glDeleteProgram(p);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Stops at the first variant that fails to build; the programs built before it stay in programs_
// for the destructor to delete.
bool QuadBatch::Init() {
    for (int v = 0; v < kVariants; ++v) {
        // The #version directive has to come before everything else in GLSL, so this head goes in
        // front of both shader texts.
        const std::string head = "#version 300 es\n#define VARIANT " + std::to_string(v) + "\n";
        programs_[v] = BuildProgram("interface", (head + kVertex).c_str(), (head + kFragment).c_str());
        if (!programs_[v]) return false;
        uView_[v] = glGetUniformLocation(programs_[v], "uView");
        // A variant that samples nothing may have no uTex, which gives -1; GL ignores a uniform
        // set at that location.
        uTex_[v] = glGetUniformLocation(programs_[v], "uTex");
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array object remembers the attribute layout and the buffer behind it, so drawing
    // later needs just this one bind. The index buffer is attached in Upload, when its first
    // contents are made.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    auto at = [](size_t off) { return reinterpret_cast<const void*>(off); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, lx)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, radius)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, origin)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, or_)));
    glBindVertexArray(0);
    vertices_.reserve(4 * 1024);
    return true;
}

// Drops whatever was still queued and switches the clip off. Sizes are raised to at least 1, so
// the vertex shader never divides by 0 and there is at least one tile.
void QuadBatch::Begin(int vx, int vy, int w, int h) {
    vx_ = vx;
    vy_ = vy;
    vw_ = std::max(1, w);
    vh_ = std::max(1, h);
    drawCalls_ = quads_ = 0;
    clipOn_ = false;
    ClearRuns();
}

// Copies the rectangle, so the caller's need not outlive the call. Quads already queued keep the
// clip stored in their run.
void QuadBatch::SetClip(const PixelRect* clip) {
    clipOn_ = clip != nullptr;
    if (clipOn_) clip_ = *clip;
}

// Empties the vectors but keeps the segments and their capacity for the next pass. Segments from
// used_ on are empty already.
void QuadBatch::ClearRuns() {
    for (size_t i = 0; i < used_; ++i) {
        segments_[i].vertices.clear();
        segments_[i].boxes.clear();
        segments_[i].digests.clear();
    }
    used_ = 0;
}

// Walks from the newest run backwards and takes the first of the same kind, giving up once a run
// in between holds something the quad touches. Panel, text, then a second panel clear of the text:
// the second panel joins the first one's run. If it overlaps the text, it opens a new run on top.
QuadBatch::Segment& QuadBatch::RunFor(int variant, GLuint texture, const Box& box) {
    // Looking further back rarely finds a run and costs time on every quad.
    constexpr size_t kLookBack = 12;
    for (size_t i = used_, steps = 0; i > 0 && steps < kLookBack; --i, ++steps) {
        Segment& g = segments_[i - 1];
        // This test comes before the overlap test: inside one run quads are drawn in the order
        // they were added, so overlapping a member of the same run does no harm.
        if (g.variant == variant && g.texture == texture && g.clipped == clipOn_ && (!clipOn_ || g.clip == clip_)) return g;
        // Drawn after this run, the quad may not move before anything of it that it touches.
        if (g.bounds.Overlaps(box))
            for (const Box& b : g.boxes)
                if (b.Overlaps(box)) goto fresh;
    }
fresh:
    // Growing the vector may move every segment, so a reference from an earlier RunFor must not be
    // kept across calls; Add asks again for each piece.
    if (used_ == segments_.size()) segments_.emplace_back();
    Segment& g = segments_[used_++];
    g.variant = variant;
    g.texture = texture;
    g.clipped = clipOn_;
    g.clip = clip_;
    // Assigned, not grown: a reused segment still holds the bounds of an earlier pass.
    g.bounds = box;
    return g;
}

// Empty rects and quads without any alpha queue nothing and are not counted in quads_.
void QuadBatch::Add(const PixelRect& r, const QuadStyle& s, const eng::Affine2* place) {
    if (r.w <= 0 || r.h <= 0 || s.color.a <= 0) return;
    // The cheapest shader that draws this quad: software GL pays for every instruction of
    // every pixel, branches included, so plain panels must not run the fill and glyph code.
    const bool filled = s.fill != FillKind::None && s.fillAmount < 0.9999f;
    // A full solid rect gets 4, or 0 with rounded corners; a full square-cornered sprite gets 1; a
    // rounded sprite or any half-filled quad falls to 3. Glyphs take 2 whatever their fill, and
    // that shader reads neither fill nor radius.
    int variant = 3;
    if (s.mode == QuadMode::Glyph) variant = 2;
    else if (!filled && s.mode == QuadMode::Solid) variant = s.cornerRadius > 0 ? 0 : 4;
    else if (!filled && s.mode == QuadMode::Texture && s.cornerRadius <= 0) variant = 1;
    const bool textured = s.mode != QuadMode::Solid;
    const float hx = r.w * 0.5f, hy = r.h * 0.5f;
    // One vertex serves as the template for all corners; only position, texture coordinates and
    // local position are rewritten below. Zeroing it first gives every byte that gets hashed a
    // defined value.
    Vertex v{};
    v.r = Byte(s.color.r);
    v.g = Byte(s.color.g);
    v.b = Byte(s.color.b);
    v.a = Byte(s.color.a);
    v.hx = hx;
    v.hy = hy;
    v.radius = s.cornerRadius;
    v.mode = static_cast<float>(s.mode);
    v.fill = static_cast<float>(s.fill);
    v.amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
    v.origin = static_cast<float>(s.fillOrigin);
    v.clockwise = s.clockwise ? 1.0f : 0.0f;
    v.edge = s.glyphEdge;
    v.outlineEdge = s.mode == QuadMode::Glyph ? s.outlineEdge : 0;
    v.or_ = Byte(s.outlineColor.r);
    v.og = Byte(s.outlineColor.g);
    v.ob = Byte(s.outlineColor.b);
    v.oa = Byte(s.outlineColor.a);
    // One piece of the rect, x0..x1 by y0..y1 in its own coordinates, drawn with `pv`;
    // texture coordinates and the local position follow the piece's place in the rect.
    // Flat pieces of full opacity replace what lies under them: they are drawn without
    // blending, which the software rasteriser shades much faster, and which lets it drop
    // earlier work in tiles they cover whole.
    const bool solidColour = v.a == 255;
    auto piece = [&](int pv, float x0, float y0, float x1, float y1) {
        // Cutting can leave pieces without area: a 200 x 40 rect with radius 20 has no middle
        // band, as both its edges lie at y = 20.
        if (x1 <= x0 || y1 <= y0) return;
        const float xs[4] = {x0, x1, x1, x0};
        const float ys[4] = {y0, y0, y1, y1};
        eng::Vec2 corners[4];
        Box box{1e30f, 1e30f, -1e30f, -1e30f};
        for (int i = 0; i < 4; ++i) {
            corners[i] = place ? place->Apply({xs[i], ys[i]}) : eng::Vec2{xs[i], ys[i]};
            box.Grow(corners[i].x, corners[i].y);
        }
        if (clipOn_) {  // what the clip leaves of it; a piece clipped away is not drawn at all
            // Only the bounds shrink; the vertices stay whole and the scissor cuts them when the
            // run is drawn.
            box = {std::max(box.x0, clip_.x), std::max(box.y0, clip_.y), std::min(box.x1, clip_.x + clip_.w),
                   std::min(box.y1, clip_.y + clip_.h)};
            if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
        }
        // Set last because Grow and the clipping above rebuild the box with `exact` false. An
        // upright rectangle cut by the clip is still an upright rectangle, so the flag holds for
        // the clipped box too.
        box.exact = corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[3].x &&
                    corners[1].x == corners[2].x;
        // Opaque flat pieces get a key of their own, so that a run never mixes blended and
        // unblended quads.
        const int key = pv == kFlat && solidColour ? kOpaque : pv;
        // Shaders that sample nothing are filed under texture 0, so a texture left in the style
        // does not split their runs.
        Segment& run = RunFor(key, pv == 1 || pv == 2 || (pv == 3 && textured) ? s.texture : 0, box);
        run.boxes.push_back(box);
        run.bounds.Grow(box);
        for (int i = 0; i < 4; ++i) {
            const eng::Vec2 p = corners[i];
            // The piece's place as a fraction of the whole rect: with r.x = 10 and r.w = 100, x =
            // 35 gives 0.25, and u from 0.5 to 1 gives 0.625.
            const float tx = (xs[i] - r.x) / r.w, ty = (ys[i] - r.y) / r.h;
            v.x = p.x;
            v.y = p.y;
            v.u = s.u0 + (s.u1 - s.u0) * tx;
            v.v = s.v0 + (s.v1 - s.v0) * ty;
            // Measured from the centre of the whole rect and before `place` is applied, so every
            // piece evaluates the same rounded shape.
            v.lx = xs[i] - (r.x + hx);
            v.ly = ys[i] - (r.y + hy);
            run.vertices.push_back(v);
        }
        // What decides this quad's pixels: its vertices, its shader, texture and clip.
        uint64_t d = Hash(&run.vertices[run.vertices.size() - 4], 4 * sizeof(Vertex));
        // The variant sits in the low 8 bits, the 32-bit texture name in bits 8 to 39 and the clip
        // flag in bit 63, so none of them overlaps another.
        d = Mix(d, static_cast<uint64_t>(run.variant) | static_cast<uint64_t>(run.texture) << 8 |
                       (run.clipped ? 1ull << 63 : 0));
        if (run.clipped) d = Mix(d, Hash(&run.clip, sizeof run.clip));
        run.digests.push_back(d);
    };
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    // A rounded rect that stays upright is cut in pieces: only the corners and a half-pixel
    // rim need the rounding maths; inside it every pixel is fully covered, so the plain
    // shader gives the same colour there at a fraction of the cost.
    const float rad = std::min(s.cornerRadius, std::min(hx, hy));
    const bool upright = !place || (place->b == 0 && place->c == 0);
    // The shader for the fully covered inside: flat for a plain panel, sprite for a rounded
    // texture, -1 where the quad must stay whole.
    const int inner = variant == 0 ? 4 : variant == 3 && !filled && s.mode == QuadMode::Texture ? 1 : -1;
    // Small panels stay whole: the saving would not pay for the extra draw call.
    const float innerArea = r.w * r.h - 4 * rad * rad;
    // 100 x 80 with radius 10 leaves 8000 - 400 = 7600 and is cut; 80 x 60 has at most 4800 and is
    // not.
    if (inner >= 0 && upright && rad >= 1.0f && r.w > 2 && r.h > 2 && innerArea >= kMinSplitArea) {
        const int edge = variant;
        const float e = 0.5f;
        // The middle band and the bands between the corner squares above and below it. They stay
        // half a pixel inside the edge, where coverage reaches 1.
        auto flat = [&] {
            piece(inner, x0 + e, y0 + rad, x1 - e, y1 - rad);
            piece(inner, x0 + rad, y0 + e, x1 - rad, y0 + rad);
            piece(inner, x0 + rad, y1 - rad, x1 - rad, y1 - e);
        };
        // Four corner squares and four half-pixel strips that meet the inner pieces without
        // overlap or gap; an overlap would blend a translucent panel twice along the seam.
        auto rim = [&] {
            piece(edge, x0, y0, x0 + rad, y0 + rad);
            piece(edge, x0 + rad, y0, x1 - rad, y0 + e);
            piece(edge, x1 - rad, y0, x1, y0 + rad);
            piece(edge, x0, y0 + rad, x0 + e, y1 - rad);
            piece(edge, x1 - e, y0 + rad, x1, y1 - rad);
            piece(edge, x0, y1 - rad, x0 + rad, y1);
            piece(edge, x0 + rad, y1 - e, x1 - rad, y1);
            piece(edge, x1 - rad, y1 - rad, x1, y1);
        };
        flat();
        rim();
    } else {
        piece(variant, x0, y0, x1, y1);
    }
    // Counts the quad once, even when it was queued as up to eleven pieces.
    ++quads_;
}

uint64_t QuadBatch::Signature() const {
    // Vertices are hashed as bytes: no padding may hide between their fields.
    static_assert(sizeof(Vertex) == 16 * sizeof(float) + 2 * 4);
    // The view's position is part of the digest, so MoveTo changes the signature even when the
    // quads are the same.
    const int view[4] = {vx_, vy_, vw_, vh_};
    uint64_t h = Mix(kSeed, Hash(view, sizeof view));
    for (size_t i = 0; i < used_; ++i)
        for (uint64_t d : segments_[i].digests) h = Mix(h, d);
    return h;
}

// Replaces the contents of `out`. Each quad folds its whole digest into every tile its box
// reaches, so a change anywhere in a quad marks all of those tiles as different.
void QuadBatch::Tiles(std::vector<Tile>& out) const {
    const int tx = tilesX(), ty = tilesY();
    out.assign(static_cast<size_t>(tx * ty), Tile{kSeed, TileCover::Empty});
    const float vw = static_cast<float>(vw_), vh = static_cast<float>(vh_);
    // Drawing order: runs in order, each run's quads in order (a quad joins an earlier run
    // only where it overlaps nothing drawn in between, so each tile sees the real order).
    for (size_t s = 0; s < used_; ++s) {
        const Segment& g = segments_[s];
        const bool opaque = g.variant == kOpaque;
        for (size_t k = 0; k < g.boxes.size(); ++k) {
            const Box& b = g.boxes[k];
            if (b.x1 <= 0 || b.y1 <= 0 || b.x0 >= vw || b.y0 >= vh) continue;
            // The tiles holding a pixel whose centre the box may reach.
            const int i0 = std::max(0, static_cast<int>(std::floor(b.x0 / kTile)));
            const int j0 = std::max(0, static_cast<int>(std::floor(b.y0 / kTile)));
            const int i1 = std::min(tx - 1, static_cast<int>(std::ceil(b.x1 / kTile)) - 1);
            const int j1 = std::min(ty - 1, static_cast<int>(std::ceil(b.y1 / kTile)) - 1);
            const bool solid = opaque && b.exact;
            // The pixels whose centres the box may reach.
            const int px0 = static_cast<int>(std::floor(b.x0)), py0 = static_cast<int>(std::floor(b.y0));
            const int px1 = static_cast<int>(std::ceil(b.x1)), py1 = static_cast<int>(std::ceil(b.y1));
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) {
                    Tile& t = out[static_cast<size_t>(j * tx + i)];
                    t.digest = Mix(t.digest, g.digests[k]);
                    const int tx0 = i * kTile, ty0 = j * kTile;
                    // Limits relative to the tile and held within 0..kTile, so they fit a byte:
                    // for x from 30 to 70, tile 0 gets 30..32 and tile 2 gets 0..6.
                    t.x0 = static_cast<uint8_t>(std::min<int>(t.x0, std::max(0, px0 - tx0)));
                    t.y0 = static_cast<uint8_t>(std::min<int>(t.y0, std::max(0, py0 - ty0)));
                    t.x1 = static_cast<uint8_t>(std::max<int>(t.x1, std::min(kTile, px1 - tx0)));
                    t.y1 = static_cast<uint8_t>(std::max<int>(t.y1, std::min(kTile, py1 - ty0)));
                    if (t.cover == TileCover::Opaque) continue;  // full opacity stays full under blending
                    const float x0 = static_cast<float>(tx0), y0 = static_cast<float>(ty0);
                    // A tile cut off by the view's edge needs covering only up to that edge: in a
                    // view 100 wide, the tile starting at 96 is whole once the quad reaches 100.
                    const bool whole = solid && b.x0 <= x0 && b.y0 <= y0 && b.x1 >= std::min(vw, x0 + kTile) &&
                                       b.y1 >= std::min(vh, y0 + kTile);
                    t.cover = whole ? TileCover::Opaque : TileCover::Drawn;
                }
        }
    }
}

// Clears the runs after drawing, so a second Flush without new quads draws nothing.
void QuadBatch::Flush() {
    Upload();
    DrawRuns(nullptr);
    ClearRuns();
}

// Uploads once and walks the runs again for each area. glClear obeys the scissor, so Scissor must
// come first or the whole target would be wiped. Areas that overlap still end up right, as each is
// cleared and redrawn completely.
void QuadBatch::Flush(const std::vector<PixelRect>& areas) {
    Upload();
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    for (const PixelRect& a : areas) {
        const Box area{a.x, a.y, a.x + a.w, a.y + a.h};
        if (!Scissor(area)) continue;
        glClear(GL_COLOR_BUFFER_BIT);
        DrawRuns(&area);
    }
    glDisable(GL_SCISSOR_TEST);
    ClearRuns();
}

// Rounds outwards to whole pixels and turns the rectangle over, since GL counts from the bottom:
// in a view 600 high, y from 10 to 50 starts 550 above the view's lower edge and is 40 high.
bool QuadBatch::Scissor(const Box& b) const {
    const int x0 = std::clamp(static_cast<int>(std::floor(b.x0)), 0, vw_);
    const int y0 = std::clamp(static_cast<int>(std::floor(b.y0)), 0, vh_);
    const int x1 = std::clamp(static_cast<int>(std::ceil(b.x1)), 0, vw_);
    const int y1 = std::clamp(static_cast<int>(std::ceil(b.y1)), 0, vh_);
    if (x1 <= x0 || y1 <= y0) return false;
    glScissor(vx_ + x0, vy_ + (vh_ - y1), x1 - x0, y1 - y0);
    return true;
}

void QuadBatch::Upload() {
    size_t quads = 0;
    for (size_t i = 0; i < used_; ++i) {
        // Counted in quads, not vertices or indices; DrawRuns turns it into a byte offset.
        segments_[i].first = quads;
        quads += segments_[i].boxes.size();
    }
    uploaded_ = quads;
    if (quads == 0) return;
    vertices_.clear();
    for (size_t i = 0; i < used_; ++i) vertices_.insert(vertices_.end(), segments_[i].vertices.begin(), segments_[i].vertices.end());
    glBindVertexArray(vao_);
    if (quads > capacity_) {
        // At least doubles, so a slowly growing interface does not rebuild the indices every
        // frame: from 100, a pass of 120 quads makes room for 200.
        capacity_ = std::max(quads, capacity_ * 2);
        std::vector<uint32_t> idx;
        idx.reserve(capacity_ * 6);
        // The pattern depends only on the quad's number (quad 1 gives 4 5 6, 4 6 7), so the index
        // buffer is rewritten just when it has to grow.
        for (uint32_t q = 0; q < capacity_; ++q)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
        // With vao_ bound, this binding is stored in it, which is why the vertex array is bound
        // before this block.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    }
    // One upload for the whole pass (a fresh buffer, so the driver never waits on the last
    // frame's draws), then one draw call per segment.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

// Changes GL state only where a run differs from the one before. The blend function is left to the
// caller and has to suit premultiplied colours.
void QuadBatch::DrawRuns(const Box* area) {
    if (uploaded_ == 0) return;
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    // Start values that match no real program or texture, so the first run sets its own.
    int program = -1;
    GLuint texture = ~0u;
    bool blending = true;  // the caller starts the pass with blending on
    for (size_t i = 0; i < used_; ++i) {
        const Segment& g = segments_[i];
        if (g.boxes.empty() || (area && !g.bounds.Overlaps(*area))) continue;
        if (area) {  // the run's clip inside the area; the area's scissor is on
            Box b = *area;
            if (g.clipped)
                b = {std::max(b.x0, g.clip.x), std::max(b.y0, g.clip.y), std::min(b.x1, g.clip.x + g.clip.w),
                     std::min(b.y1, g.clip.y + g.clip.h)};
            if (!Scissor(b)) continue;
        } else if (g.clipped) {
            if (!Scissor({g.clip.x, g.clip.y, g.clip.x + g.clip.w, g.clip.y + g.clip.h})) continue;
            glEnable(GL_SCISSOR_TEST);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const bool blend = g.variant != kOpaque;
        if (blend != blending) {
            blending = blend;
            if (blend) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
        }
        // kOpaque is a key for runs and lies past the end of programs_; it has to be turned into
        // the flat shader before indexing.
        const int shader = blend ? g.variant : kFlat;
        if (shader != program) {
            program = shader;
            glUseProgram(programs_[program]);
            glUniform2f(uView_[program], static_cast<float>(vw_), static_cast<float>(vh_));
            glUniform1i(uTex_[program], 0);
        }
        if (g.texture && g.texture != texture) {
            texture = g.texture;
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        // Six 4-byte indices per quad: a run whose first quad is number 10 starts at byte 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g.boxes.size() * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(g.first * 6 * sizeof(uint32_t)));
        ++drawCalls_;
    }
    if (!area) glDisable(GL_SCISSOR_TEST);
    // Hands blending back switched on, as the next DrawRuns assumes; Flush may call this once per
    // area.
    if (!blending) glEnable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace desk
