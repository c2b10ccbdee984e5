#include "features/GameHelper.h"

#include "core/GameRandom.h"
#include "core/PlayerState.h"
#include "engine/Log.h"
#include "features/RandomPrizeView.h"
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
    if (!cm || !cm->RandomPrizeWindow || !cm->RandomPrizeWindow->activeSelf()) return;
    if (auto* view = cm->RandomPrizeWindow->GetComponent<RandomPrizeView>())
        view->ShowView(false);
    else
        cm->RandomPrizeWindow->SetActive(false);
}

int GameHelper::RandomRange(int min, int max) {
    if (max <= min) return min;
    return GameRandom::Range(min, max - 1);
}

BigValue GameHelper::IncomeOf(double seconds) {
    const BigValue& in = PlayerState::incomeSecond;
    return BigValue(in.Mantissa() * seconds, in.Exponent());
}
