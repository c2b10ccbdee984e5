#pragma once
// One step of a permanent skill: one per "BuffInfo" row. The states follow from the saved level
// keys "equipmentId1".."equipmentId5" (PlayerState::RecomputeSkillStates).
struct SkillStep {
    static constexpr int kNext = 0;         // the next step to buy
    static constexpr int kOwned = 1;        // bought (level 1 of every kind is owned from the start)
    static constexpr int kUnreachable = 2;  // beyond the next step

    int buffId = 0;  // row number: the row is "Buff" + buffId
    int level = 1;   // 1..10 within its kind
    int kind = 1;    // 1 income, 2 building discount, 3 offline income, 4 production speed, 5 offline time
    int state = kUnreachable;

    friend bool operator==(const SkillStep&, const SkillStep&) = default;
};
