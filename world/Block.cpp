#include "world/Block.h"

#include "core/BlockSaveFile.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "world/PlotOccupant.h"

void Block::Awake() {
    if (!lightFrame) lightFrame = gameObject()->GetChild(2);
    if (lightFrame) lightFrame->SetActive(false);
}

void Block::Light() {
    if (lightFrame && !lightFrame->activeSelf()) lightFrame->SetActive(true);
}

void Block::Dim() {
    if (lightFrame && lightFrame->activeSelf()) lightFrame->SetActive(false);
}

bool Block::IsLit() const { return lightFrame && lightFrame->activeSelf(); }

bool Block::IsEmpty() const { return gameObject()->childCount() <= kModelParts; }

eng::GameObject* Block::Occupant() const {
    const auto& kids = gameObject()->children();
    for (size_t i = kModelParts; i < kids.size(); ++i)
        if (kids[i]->GetComponent<PlotOccupant>()) return kids[i];
    return nullptr;
}

// A press on the plot's paving is a press on what stands on it: the lot around a small building
// is part of its handle. The release goes to the occupant that got the press, wherever it is now.
void Block::OnMouseDown() {
    eng::GameObject* occ = Occupant();
    pressed_ = occ ? occ->Id() : 0;
    if (!occ) return;
    if (auto* o = occ->GetComponent<PlotOccupant>()) o->OnMouseDown();
}

void Block::OnMouseUp() {
    eng::GameObject* occ = pressed_ ? eng::Engine::Get().scene().FindById(pressed_) : nullptr;
    pressed_ = 0;
    if (!occ) return;
    if (auto* o = occ->GetComponent<PlotOccupant>()) o->OnMouseUp();
}

eng::GameObject* Block::FlashEffect() const { return gameObject()->GetChild(1); }

void Block::SaveInfo() const {
    if (info) BlockSaveFile::Save(*info);
}
