#pragma once
// CommentWindowView: the game's own rating window: rate (30 diamonds a second later), later,
// or never ask again. Showing it logs "rate_open".
#include "core/OrvaneHelper.h"

class CommentWindowView : public OrvaneHelper {
public:
    void OnEnable() override;

    void Show();
    void Hide();
    void OnBtn_Close();
    void OnBtn_Refuse();
    void OnBtn_Praise();
    void OnBtn_DontAskAgain();

    /// The window is offered when a building-unlock window closes at highest building level
    /// `maxBuildLv` while rating requests are allowed: BuildingUnlockVIew::RatingOfferedAt,
    /// the one rule, which that window applies.
    static bool OfferedAt(int maxBuildLv);
};
