#pragma once
// OrvaneHelper: the base of every scene script of the game. It knows no manager: a script
// reaches what lies below it through a reference the scene hands in (or the owning layer's
// accessor, `canvasManager()` in ui/CanvasManager.h, `blocksManager()` in
// world/BlocksManager.h, which reads the one the scene handed in) and tells what lies above
// it through a signal. It offers no search of the scene for a manager.
#include "engine/Engine.h"
#include "engine/GameObject.h"

struct ModelData;

class OrvaneHelper : public eng::Component {
public:
    /// Shows one record in a list-row view; empty here, overridden by row views.
    virtual void InitModelData(const ModelData& /*data*/) {}

    /// Shows or hides `obj` (nullptr is ignored; an object already in that state is left alone,
    /// so its enable and disable callbacks do not run again).
    static void SetShown(eng::GameObject* obj, bool on) {
        if (obj && obj->activeSelf() != on) obj->SetActive(on);
    }
};
