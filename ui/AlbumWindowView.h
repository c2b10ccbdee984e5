#pragma once
// AlbumWindowView: the album of building tiers (`AlbumWindow`). Every level the player has
// made is a card with its picture, name and level; the level after the highest one is a dark
// shadow of its picture with a "?" and what makes it. The cards are made again each time the
// window opens, so a tier reached meanwhile is there.
#include <map>
#include <string>
#include <vector>

#include "core/OrvaneHelper.h"

namespace eng {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace eng

class AlbumWindowView : public OrvaneHelper {
public:
    struct Entry {
        int level = 1;
        bool reached = false;
        bool operator==(const Entry&) const = default;
    };
    /// The cards for a player whose highest level is `maxReached` out of `levels`: levels
    /// 1..maxReached reached, then the next one as a shadow (none past the last level).
    static std::vector<Entry> Entries(int maxReached, int levels);

    // [SECTION] Geometry (interface units): three cards a row in a scrolled list, wide enough
    // for the longest name at a size still readable on a phone.
    static constexpr int kColumns = 3;
    static constexpr float kCardWidth = 148, kCardHeight = 178, kGap = 8;

    // [SECTION] Scene references (made in Awake from the window's layout when missing)
    eng::Text* countText = nullptr;
    eng::RectTransform* content = nullptr;
    /// The list's scroll view; each opening shows its end (the newest tier and the shadow).
    eng::ScrollRect* scroll = nullptr;
    /// Number of building levels there are.
    int levels = 50;

    /// The cards on show, in level order (children of `content`).
    const std::vector<eng::GameObject*>& cards() const { return cards_; }
    /// Makes the cards for the player's highest level now.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::GameObject* MakeCard(const Entry& e, int index);
    std::map<std::string, eng::GameObject*> widgets_;
    std::vector<eng::GameObject*> cards_;
};
