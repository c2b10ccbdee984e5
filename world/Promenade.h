#pragma once
// Promenade: the citizens walking the road down the middle of the town. Each time a building
// pays a cycle and the road holds fewer citizens than the player's level allows
// (PlayerState::maxPaths), that building's critter sets off from the road's start zone at the
// far end of the grid, walks toward the viewer (around the plots that stand on the
// promenade) and, at the near end, pays a small reward of coins and leaves. The count on the
// road against the capacity is announced through the board's roadChanged (world/Board.h).
#include <vector>

#include "core/BigValue.h"
#include "core/OrvaneHelper.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class Promenade : public OrvaneHelper {
public:
    /// Walking speed (world units per second).
    static constexpr float kSpeed = 8.0f;
    /// A citizen's reward: this many seconds of its level's income per second.
    static constexpr double kRewardSeconds = 2.0;
    /// How far the walk steps aside of the promenade around a plot standing on it.
    static constexpr float kDetour = 5.8f;

    /// Sends out a citizen of `level` when the road has room; true when one set off.
    bool SendOut(int level);
    /// Citizens on the road now.
    int OnRoad() const { return static_cast<int>(walkers_.size()); }
    /// The road's capacity now (the player's level's "MaxBuildPlay").
    static int Capacity();
    /// What a citizen of `level` pays at the end of the road (before the income boost).
    static BigValue RewardOf(int level);
    /// Citizens that have reached the end and paid since the start.
    int arrived = 0;
    /// The way a citizen walks for the grid as it is now, from the start zone to the end.
    std::vector<eng::Vec3> Path() const;

    void Start() override;
    void Update() override;

private:
    struct Walker {
        eng::ObjectId id = 0;
        int level = 1;
        std::vector<eng::Vec3> path;
        size_t next = 1;
    };
    void Arrive(const Walker& w, eng::Vec3 where);
    void PlaceStartZone();
    void Announce();
    std::vector<Walker> walkers_;
    int shownCount_ = -1, shownCapacity_ = -1;
    eng::GameObject* startZone_ = nullptr;
};
