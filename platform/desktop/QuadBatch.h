#pragma once
// Batched 2D quads for the interface pass: one vertex upload per pass, one draw call per run
// of quads sharing a shader variant, a texture and a clip rectangle; a quad that overlaps
// nothing queued since joins an earlier run of its kind. The fragment shader rounds corners (a
// signed-distance box), cuts fill amounts (horizontal, vertical, radial) and draws glyphs
// from a distance-field atlas. Coordinates are view pixels, origin top-left, y down. The view
// is also cut in square tiles: each tile's digest of the quads drawn over it tells a layer
// that keeps the last picture which parts of it must be drawn again.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Affine2.h"

namespace desk {

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
    bool operator==(const PixelRect&) const = default;
};

enum class QuadMode { Solid = 0, Texture = 1, Glyph = 2 };
enum class FillKind { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

/// How one quad is shaded.
struct QuadStyle {
    eng::Color color{1, 1, 1, 1};  // straight alpha; multiplied into the texture
    float cornerRadius = 0;        // pixels; 0 = square corners
    QuadMode mode = QuadMode::Solid;
    GLuint texture = 0;            // for Texture and Glyph
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    FillKind fill = FillKind::None;
    float fillAmount = 1;
    int fillOrigin = 0;            // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top;
                                   // radial: 0 bottom, 1 right, 2 top, 3 left
    bool clockwise = true;
    float glyphEdge = 0.5f;        // distance-field threshold (lower: bolder)
    /// Glyphs only: an outline of `outlineColor` out to this lower threshold, drawn in the
    /// same pass (0: none).
    float outlineEdge = 0;
    eng::Color outlineColor{0, 0, 0, 0};
};

class QuadBatch {
public:
    ~QuadBatch();
    /// Builds the shader and buffers; false (logged) when GL refuses.
    bool Init();
    /// Starts a pass over a view of `w` x `h` pixels whose top-left corner is at drawable
    /// pixel (`vx`, `vy` from the bottom) — scissor rectangles are placed in that view.
    void Begin(int vx, int vy, int w, int h);
    /// Puts the view's top-left corner at drawable pixel (`vx`, `vy`) for the coming Flush
    /// (the same pass drawn into a target of the view's own size: 0, 0).
    void MoveTo(int vx, int vy) {
        vx_ = vx;
        vy_ = vy;
    }
    int viewW() const { return vw_; }
    int viewH() const { return vh_; }
    /// Quads after this are clipped to `clip` (view pixels); nullptr clears the clip.
    void SetClip(const PixelRect* clip);
    /// Queues one quad; a texture change starts a new draw call. With `place` the rect's
    /// corners are mapped through it (rotated or scaled widgets); rounding follows the rect.
    void Add(const PixelRect& r, const QuadStyle& s, const eng::Affine2* place = nullptr);
    /// Uploads and draws everything queued, in order.
    void Flush();
    /// Uploads and draws everything queued, in order, only inside `areas` (view pixels), each
    /// cleared to transparent first: the picture there is the one Flush would draw over a
    /// transparent target.
    void Flush(const std::vector<PixelRect>& areas);

    /// Side of the square tiles, in view pixels.
    static constexpr int kTile = 32;
    enum class TileCover : uint8_t { Empty, Drawn, Opaque };
    /// What the queued pass draws over one tile: a digest of every quad over it in drawing
    /// order (equal digests: the same pixels there), and whether it leaves the tile empty,
    /// drawn, or opaque (a quad of full opacity covered it whole: nothing under it shows).
    struct Tile {
        uint64_t digest = 0;
        TileCover cover = TileCover::Empty;
        /// The pixels of the tile its quads may touch, from its top-left corner (end
        /// exclusive; empty when x1 <= x0).
        uint8_t x0 = kTile, y0 = kTile, x1 = 0, y1 = 0;
        bool operator==(const Tile&) const = default;
    };
    /// Tiles across and down the view.
    int tilesX() const { return (vw_ + kTile - 1) / kTile; }
    int tilesY() const { return (vh_ + kTile - 1) / kTile; }
    /// Every tile of the view, row by row from the top-left, for what is queued since Begin.
    void Tiles(std::vector<Tile>& out) const;
    /// A digest of everything queued since Begin (the view, each run's shader, texture, clip
    /// and vertices, in order): equal digests draw the same picture from the same textures.
    uint64_t Signature() const;
    int drawCalls() const { return drawCalls_; }
    int quads() const { return quads_; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
        float lx, ly, hx, hy;
        float radius, mode, fill, amount;
        float origin, clockwise, edge, outlineEdge;
        uint8_t or_, og, ob, oa;  // outline colour
    };
    static constexpr int kVariants = 5;  // plain panel, sprite, glyph, everything, flat
    static constexpr int kFlat = 4;
    static constexpr int kOpaque = kVariants;  // the flat shader at full opacity, blending off
    GLuint programs_[kVariants] = {};
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLint uView_[kVariants] = {-1, -1, -1, -1, -1}, uTex_[kVariants] = {-1, -1, -1, -1, -1};
    struct Box {
        float x0, y0, x1, y1;
        bool exact = false;  // the quad is this upright rectangle, not merely inside it
        bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        void Grow(float x, float y) { Grow({x, y, x, y}); }
        void Grow(const Box& o) { *this = {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)}; }
    };
    /// A run of quads drawn by one call: same shader, texture and clip. A quad may join an
    /// earlier run when it overlaps nothing queued after that run, so that the picture is
    /// the one drawing every quad in order would give.
    struct Segment {
        int variant = 0;
        GLuint texture = 0;  // 0 for shaders that sample nothing
        bool clipped = false;
        PixelRect clip;
        std::vector<Vertex> vertices;  // four per quad
        std::vector<Box> boxes;        // each quad's bounds in view pixels
        std::vector<uint64_t> digests;  // each quad's vertices and this run's state
        Box bounds{};
        size_t first = 0;  // where its quads start in the uploaded buffer
    };
    /// The run that quad `box` of this kind goes into, made when none can take it.
    Segment& RunFor(int variant, GLuint texture, const Box& box);
    void ClearRuns();
    void Upload();
    // Scissors to `b` (view pixels, clamped to the view); false when nothing of it is left.
    bool Scissor(const Box& b) const;
    // Draws the runs in order; with `area`, only the runs that reach it and only inside it.
    void DrawRuns(const Box* area);
    std::vector<Vertex> vertices_;
    std::vector<Segment> segments_;  // kept between passes for their storage
    size_t used_ = 0;                // segments in use this pass
    bool clipOn_ = false;
    PixelRect clip_{};
    int vx_ = 0, vy_ = 0, vw_ = 1, vh_ = 1;
    int drawCalls_ = 0, quads_ = 0;
    size_t capacity_ = 0;  // quads the buffers hold
    size_t uploaded_ = 0;  // quads of this pass in the buffers
};

}  // namespace desk
