#pragma once
// SceneGuide: the guide service of the main scene: the steps that the purchase button and the
// unlock window start reach the scene's guide layer while it is shown.
#include "services/GuideService.h"

class SceneGuide : public GuideService {
public:
    void GuideStep_1() override;
    void GuideStep_2() override;
};
