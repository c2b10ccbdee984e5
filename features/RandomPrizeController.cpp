/*
 * Connects the prize window, its model and the HUD icon: a kind is stored in the model, and a tap
 * on the icon or a direct call opens the window with a random text of that kind.
 */
#include "features/RandomPrizeController.h"

#include "features/GameHelper.h"
#include "services/UUIEventListener.h"

namespace {
const char* const kHandlers[] = {"ShowPrize", "SetPendingKind"};
}

std::span<const char* const> RandomPrizeController::Handlers() const { return kHandlers; }

void RandomPrizeController::Bind(eng::GameObject* window, eng::GameObject* hudIcon, const GameHelper& helper) {
    if (RandomPrizeView* v = TakeView(window)) {
        v->model = &model();
        v->helper = &helper;
        v->StartStep();
    }
    iconId_ = hudIcon ? hudIcon->Id() : 0;
    if (auto* l = UUIEventListener::Get(hudIcon)) l->onClick = [this](eng::GameObject*) { ShowPrize(); };
}

// Only the id is kept and the icon is looked up at each use, so no pointer to it can go stale.
eng::GameObject* RandomPrizeController::Icon() const {
    if (!iconId_ || !eng::Engine::Exists() || !view()) return nullptr;
    return eng::Engine::Get().scene().FindById(iconId_);
}

void RandomPrizeController::SetPendingKind(RandomPrizeKind kind) {
    eng::GameObject* icon = Icon();
    // An icon already on display keeps its kind; the new one is dropped.
    if (!icon || icon->activeSelf()) return;
    model().kind = kind;
    icon->SetActive(true);
}

void RandomPrizeController::ShowPrize() {
    RandomPrizeView* v = view();
    const auto& events = model().EventsOf(model().kind);
    // Kind None has an empty list, so nothing opens.
    if (!v || events.empty()) return;
    const int pick = GameHelper::RandomRange(0, static_cast<int>(events.size()));
    v->SetSpeakStr(events[static_cast<size_t>(pick)]);
    v->ShowView(true);
}
