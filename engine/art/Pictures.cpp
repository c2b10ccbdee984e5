/*
 * Runs the start-up painters one after another and collects the finished pictures.
 */
#include "engine/art/Pictures.h"

namespace eng {

std::vector<Picture> PictureBook::DrawAtStart() const {
    std::vector<Picture> out;
    out.reserve(atStart_.size());
    for (const PicturePainter& p : atStart_) out.push_back(p.Draw());
    return out;
}

}  // namespace eng
