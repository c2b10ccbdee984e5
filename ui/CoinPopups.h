#pragma once
// The coin pop-ups ("+amount" rising over what paid): CoinRise moves one and removes it at its
// end; CoinPopupPool keeps the payout pop-ups, which a full board shows several times a
// second, and shows and hides them instead of making and removing one per payout (no new
// objects, no rebuilt lists, no allocation around a payout).
#include <vector>

#include "engine/GameObject.h"

/// Rises and fades its object over kSeconds, then removes it.
class CoinRise : public eng::Component {
public:
    static constexpr float kSeconds = 1.1f;
    static constexpr float kRise = 110.0f;  // canvas units

    void Update() override;
    /// Moves a pop-up on by `dt` seconds to `age` seconds after it was shown.
    static void Pose(eng::GameObject& popup, float age, float dt);

private:
    float t_ = 0;
};

/// On the holder of the pop-ups: `size` pop-ups of `resource` made once, hidden between
/// shows; each shown one rises and fades like a CoinRise, then is hidden again.
class CoinPopupPool : public eng::Component {
public:
    /// The pool on `holder`, made (with its pop-ups) at the first call.
    static CoinPopupPool& On(eng::GameObject& holder, const char* resource, int size);
    /// A hidden pop-up shown from its start, drawn above the holder's other children; nullptr
    /// while every pop-up is on screen.
    eng::GameObject* Show();
    void Update() override;
    /// The pooled pop-ups, shown or not.
    int Size() const { return static_cast<int>(slots_.size()); }

private:
    struct Slot {
        eng::ObjectId id;
        float age;
    };
    std::vector<Slot> slots_;
};
