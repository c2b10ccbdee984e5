#pragma once
// AnimatedSprite: shows Sprites one after another on Renderer, one frame every FrameInterval
// seconds, from the first and wrapping after the last; surplus time carries into the next frame.
#include <string>
#include <vector>

#include "core/OrvaneHelper.h"

namespace eng {
class Image;
}

class AnimatedSprite : public OrvaneHelper {
public:
    std::vector<std::string> Sprites;
    eng::Image* Renderer = nullptr;
    float FrameInterval = 0.1f;

    /// Index of the frame on show.
    int frame() const { return frame_; }
    void Start() override;
    void Update() override;

private:
    void Apply();
    int frame_ = 0;
    float timer_ = 0;
};
