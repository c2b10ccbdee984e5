#include "world/Block.h"

#include "core/BlockSaveFile.h"
#include "engine/GameObject.h"
#include "world/Box.h"
#include "world/Build.h"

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
        if (kids[i]->GetComponent<Build>() || kids[i]->GetComponent<Box>()) return kids[i];
    return nullptr;
}

eng::GameObject* Block::FlashEffect() const { return gameObject()->GetChild(1); }

void Block::SaveInfo() const {
    if (info) BlockSaveFile::Save(*info);
}
