#include "features/GameHelper.h"

#include "core/GameRandom.h"
#include "core/IncomeBoost.h"
#include "core/PlayerState.h"
#include "engine/Log.h"
#include "ui/CanvasManager.h"

CanvasManager* GameHelper::canvas() const { return canvasManager(); }

bool GameHelper::IsAnyWindowOpen() const {
    CanvasManager* cm = canvas();
    const bool open = cm && cm->IsSomeWindowOpen();
    if (open) eng::Log::Error("---------->open endl");
    return open;
}

void GameHelper::CloseRandomPrize() const {
    CanvasManager* cm = canvas();
    // Hiding the window ends its offer: the view's disable handler lets go of the video and
    // hides the HUD icon, as its own close does.
    if (cm) OrvaneHelper::SetShown(cm->RandomPrizeWindow, false);
}

int GameHelper::RandomRange(int min, int max) {
    if (max <= min) return min;
    return GameRandom::Range(min, max - 1);
}

BigValue GameHelper::IncomeOf(double seconds) {
    return income_boost::HoursOfIncome(PlayerState::incomeSecond, seconds / 3600.0);
}
