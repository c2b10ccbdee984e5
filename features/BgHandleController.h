#pragma once
// BgHandleController: binds the HUD's background tap-catcher once the interface is built.
#include "features/BgHandleView.h"
#include "features/Controller.h"

class BgHandleController : public Controller<BgHandleController, BgHandleView, BgHandleModel> {
public:
    void Bind(eng::GameObject* obj) { TakeView(obj); }
};
