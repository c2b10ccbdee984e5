#pragma once
// RandomPrizeController: drives the random prize window; its model holds the event texts and
// the kind on offer. Bound once the interface is built, to the window and the HUD icon.
#include "features/Controller.h"
#include "features/RandomEventModel.h"
#include "features/RandomPrizeView.h"

class GameHelper;

class RandomPrizeController : public Controller<RandomPrizeController, RandomPrizeView, RandomEventModel> {
public:
    /// Takes the window's view (adding one) and hands it the model and `helper`, runs its start
    /// step, and makes a tap on the HUD's prize icon open the prize.
    void Bind(eng::GameObject* window, eng::GameObject* hudIcon, const GameHelper& helper);
    /// Offers `kind` through the HUD icon when it is not already showing one.
    void SetPendingKind(RandomPrizeKind kind);
    /// Fills the window with a random event of the model's kind and opens it.
    void ShowPrize();

protected:
    std::span<const char* const> Handlers() const override;

private:
    eng::GameObject* Icon() const;
    eng::ObjectId iconId_ = 0;
};
