/*
 * Turns elapsed time into a frame index: Start resets it, Update advances it, and Apply gives the
 * chosen entry to Renderer.
 */
#include "world/AnimatedSprite.h"

#include "engine/Time.h"
#include "engine/ui/Image.h"

void AnimatedSprite::Start() {
    frame_ = 0;
    timer_ = 0;
    Apply();
}

void AnimatedSprite::Update() {
    // With an interval of zero, the loop below would not end.
    if (Sprites.empty() || FrameInterval <= 0) return;
    timer_ += static_cast<float>(eng::Time::deltaTime());
    while (timer_ >= FrameInterval) {
        timer_ -= FrameInterval;
        frame_ = (frame_ + 1) % static_cast<int>(Sprites.size());
    }
    Apply();
}

void AnimatedSprite::Apply() {
    if (Renderer && !Sprites.empty()) Renderer->sprite = Sprites[static_cast<size_t>(frame_)];
}
