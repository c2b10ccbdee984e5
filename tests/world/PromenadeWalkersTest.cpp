// The citizens on the promenade are kept and used again: one that arrived is hidden and shown
// again for the next citizen of its level, so a town that pays all day makes its walkers once.
// The road itself is unchanged: what walks is what OnRoad counts, and citizens keep arriving
// and paying.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "world/Promenade.h"
#include "TownFixture.h"

namespace {

class PromenadeWalkers : public TownFixture {};

TEST_F(PromenadeWalkers, ArrivedCitizensAreHiddenAndShownAgainSoTheTownMakesItsWalkersOnce) {
    StartTown(BlocksManager::kMaxBlocks);
    if (HasFatalFailure()) return;
    Promenade* road = grid->promenade;
    ASSERT_NE(road, nullptr);
    eng::Scene& scene = eng::Engine::Get().scene();
    std::set<uint32_t> early, late;
    const int arrivedAtStart = road->arrived;
    int hiddenSeen = 0;
    constexpr int kFrames = 3600;  // two minutes of play
    for (int frame = 0; frame < kFrames; ++frame) {
        Frames(1);
        int walking = 0, hidden = 0;
        scene.ForEachObject([&](eng::GameObject& o) {
            if (o.name() != "Citizen") return;
            (frame < kFrames * 2 / 3 ? early : late).insert(o.Id());
            if (o.activeSelf()) {
                ++walking;
            } else {
                ++hidden;
            }
        });
        ASSERT_EQ(walking, road->OnRoad()) << "frame " << frame << ": a citizen shown that does not walk";
        ASSERT_LE(hidden, static_cast<int>(Promenade::kKeptWalkers)) << "frame " << frame;
        hiddenSeen = std::max(hiddenSeen, hidden);
    }
    EXPECT_GT(road->arrived - arrivedAtStart, 10) << "citizens stopped arriving";
    EXPECT_GT(hiddenSeen, 0) << "no citizen was kept";
    for (uint32_t id : late) EXPECT_TRUE(early.count(id)) << "a new walker made after the pool had filled";
}

}  // namespace
