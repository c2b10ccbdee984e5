#pragma once
// Promenade: the citizens walking the road down the middle of the town. Each time a building
// pays a cycle and the road holds fewer citizens than the player's level allows
// (PlayerState::maxPaths), that building's critter sets off from the road's start zone at the
// far end of the grid, walks toward the viewer (around the plots that stand on the
// promenade) and, at the near end, pays a small reward of coins and leaves. The count on the
// road against the capacity is announced through the board's roadChanged (world/Board.h).
//
// The landmarks the player bought (world/Landmark) stand beside the promenade, in the gaps
// between the rows of plots and past the road's ends, and raise its capacity and its pay.
#include <string>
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
    /// Distance of a landmark's middle from the promenade's middle line, and how far past the
    /// lots at the road's ends the first landmarks there stand, and the step to the next ones.
    static constexpr float kLandmarkSide = 3.4f;
    static constexpr float kLandmarkEnd = 3.0f;
    static constexpr float kLandmarkEndStep = 4.5f;

    /// The road's capacity now: the player's level's "MaxBuildPlay" and the citizens the
    /// landmarks add.
    static int Capacity();
    /// What a citizen of `level` pays at the end of the road (before the income boost): its
    /// seconds of income, times what the landmarks make of the pay.
    static BigValue RewardOf(int level);
    /// Where the `count` landmarks stand for the grid as it is now, first to last: both sides of
    /// the promenade in each gap between two rows (far to near), then past the near and far
    /// ends in turn.
    std::vector<eng::Vec3> LandmarkSlots(int count) const;
    /// The landmark models standing now, by id (for tests and the dump).
    std::vector<int> LandmarksShown() const;
    /// Citizens that have reached the end and paid since the start.
    int arrived = 0;
    /// The way a citizen walks for the grid as it is now, from the start zone to the end.
    std::vector<eng::Vec3> Path() const;
    /// The same into `out`, reusing its storage.
    void PathInto(std::vector<eng::Vec3>& out) const;
    /// Citizens who arrived, hidden and kept for the next one of their level: at most the
    /// road's capacity of one level (never more are out at once) and this many in all, the
    /// longest unused given up first.
    static constexpr size_t kKeptWalkers = 32;

    void Start() override;
    void Update() override;

private:
    struct Walker {
        eng::ObjectId id = 0;
        int level = 1;
        std::vector<eng::Vec3> path;
        size_t next = 1;
    };
    void Arrive(int level, eng::Vec3 where);
    /// A citizen's model of `level`: a kept one shown again, else a new one.
    eng::GameObject* TakeWalker(int level);
    /// The walker's model is done: hidden and kept, or removed when enough are kept.
    void PutWalker(Walker& w, eng::GameObject* obj);
    void PlaceStartZone();
    void Announce();
    /// Puts up the model of every landmark owned, each at its slot; again whenever a landmark
    /// was bought or the grid changed.
    void PlaceLandmarks();
    struct Placed {
        int id = 0;
        eng::ObjectId object = 0;
    };
    std::vector<Placed> landmarks_;
    std::string landmarksPlacedFor_ = "?";
    size_t plotsPlacedFor_ = 0;
    std::vector<Walker> walkers_;
    // A full board sends a citizen every few seconds: the models and their paths are kept and
    // used again, so a payout's frame makes no object and allocates nothing.
    struct Kept {
        int level;
        eng::ObjectId id;
    };
    std::vector<Kept> kept_;
    std::vector<std::vector<eng::Vec3>> sparePaths_;
    std::vector<eng::Vec3> startPath_;
    mutable std::vector<float> onPromenade_;
    int shownCount_ = -1, shownCapacity_ = -1;
    eng::GameObject* startZone_ = nullptr;
};
