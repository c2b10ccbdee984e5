#pragma once
// The first-run guide's steps that other parts of the game start: the first purchase with
// coins (step 1) and the first building-unlock window closing (step 2). The caller has
// already stored the step's "NewPlayerStepN" key.
class GuideService {
public:
    virtual ~GuideService() = default;
    virtual void GuideStep_1() = 0;
    virtual void GuideStep_2() = 0;
};

/// No guide bubbles: the steps pass unseen.
class NullGuide : public GuideService {
public:
    void GuideStep_1() override {}
    void GuideStep_2() override {}
};
