#pragma once
// GuideMergeHand: the merge hint's pointing hand. The hint's pointer is a point of the town
// (the session moves it from one building toward its twin and taps there); this picture of
// a hand follows that point's place on the screen with its fingertip on it, whenever the
// pointer is shown. It lies under every panel and window, as the town does, and lets every
// press through to the building under it.
#include "engine/GameObject.h"

class GuideMergeHand : public eng::Component {
public:
    static constexpr const char* kSprite = "Sprites/UI/Hand";
    static constexpr float kSize = 86;
    /// Where the fingertip lies in the picture, as a pivot (y up): the hand points up and a
    /// little to the left.
    static constexpr eng::Vec2 kFingertip{0.38f, 0.92f};

    /// The hint's pointer in the town.
    eng::GameObject* pointer = nullptr;

    /// Builds the hand as the first child of `canvasRoot`, following `pointer`.
    static GuideMergeHand* Create(eng::GameObject* canvasRoot, eng::GameObject* pointer);
    /// The hand is on show (the pointer is shown and in front of the camera).
    bool shown() const;

    void LateUpdate() override;
};
