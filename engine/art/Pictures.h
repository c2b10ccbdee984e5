#pragma once
// Pictures drawn by code, as a game hands them to whatever shows them. The game's art says what
// each picture is called, how large it is and how to paint it; a backend decides when to paint
// it and where the pixels go (a desktop window copies them into its sprite atlas). Like the
// models, which the scenes register as named resources, the pictures are data: nothing here
// knows a window or a GL context.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

/// A painted picture: straight-alpha RGBA pixels (rows top first, w * h * 4 bytes) and every
/// name it goes by.
struct Picture {
    std::vector<std::string> names;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
};

/// How to paint one picture: its names and size, known before any painting, and the painter.
struct PicturePainter {
    std::vector<std::string> names;
    int w = 0, h = 0;
    /// Paints the w * h straight-alpha RGBA pixels.
    std::function<std::vector<uint8_t>()> paint;

    /// Paints the picture.
    Picture Draw() const { return {names, paint(), w, h}; }
};

/// A game's drawn pictures, in two kinds: those painted together at start-up (a backend may
/// keep their pixels between starts) and those painted only when one of their names is first
/// asked for (pictures few screens show).
class PictureBook {
public:
    /// Adds a picture painted at start-up; they are painted in the order added.
    void AddAtStart(PicturePainter painter) { atStart_.push_back(std::move(painter)); }
    /// Adds a picture painted when one of its names is first asked for.
    void AddOnFirstUse(PicturePainter painter) { onFirstUse_.push_back(std::move(painter)); }

    const std::vector<PicturePainter>& atStart() const { return atStart_; }
    const std::vector<PicturePainter>& onFirstUse() const { return onFirstUse_; }
    /// Paints every start-up picture, in the order they were added.
    std::vector<Picture> DrawAtStart() const;

private:
    std::vector<PicturePainter> atStart_;
    std::vector<PicturePainter> onFirstUse_;
};

}  // namespace eng
