#pragma once
// HeadSpeakController: shows and hides the head character's bubble on its cycle (Tick once a
// frame) and moves it to the next line each time it hides.
#include "features/Controller.h"
#include "features/HeadSpeadView.h"
#include "features/HeadSpeakModel.h"

class HeadSpeakController : public Controller<HeadSpeakController, HeadSpeadView, HeadSpeakModel> {
public:
    /// Takes the bubble's view (adding one) and hides the bubble; the cycle starts now.
    void Bind(eng::GameObject* bubble);
    void Tick();
    /// The cycle at game time `now`.
    void Tick(double now);

protected:
    std::span<const char* const> Handlers() const override;
};
