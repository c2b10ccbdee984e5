// Timed sequences: waits, nesting, and ending with their object.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"

using namespace eng;

namespace {

// Tests coroutines that wait on seconds, frames, fixed steps or other coroutines, all resumed from
// inside Engine::Step. Runner supplies the sequences and leaves a trace, either as words in steps
// or in a counter lent by the test. A test starts one through StartCoroutine, steps frames of 1/30
// s and compares the trace with the frame on which each wait is due. The scene's count of running
// coroutines then shows whether an ended sequence was really let go.
class Runner : public Component {
public:
    std::vector<std::string> steps;
    Coroutine Timed() {
        steps.push_back("begin");
        co_await WaitSeconds(0.3);
        steps.push_back("after 0.3");
        co_await NextFrame();
        steps.push_back("next frame");
        co_await Inner();
        steps.push_back("after inner");
    }
    Coroutine Inner() {
        steps.push_back("inner");
        co_await WaitSeconds(0.1);
        steps.push_back("inner done");
    }
    // Counts before it waits, so the total is one for the start plus one for each frame. Fixed
    // waits first and so counts nothing at the start.
    Coroutine Forever(int* counter) {
        for (;;) {
            ++*counter;
            co_await NextFrame();
        }
    }
    Coroutine Fixed(int* counter) {
        for (;;) {
            co_await NextFixedStep();
            ++*counter;
        }
    }
};

class CoroutineTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 30.0);
    }
    Engine engine;
};

}  // namespace

TEST_F(CoroutineTest, WaitsResumeOnTheFrameTheyAreDue) {
    auto* r = engine.scene().CreateObject("o")->AddComponent<Runner>();
    r->StartCoroutine(r->Timed());
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
    Frames(8);
    EXPECT_EQ(r->steps.size(), 1u);  // 8 frames = 0.267 s
    Frames(1);                       // 9 frames = 0.3 s exactly
    EXPECT_EQ(r->steps.back(), "after 0.3");
    Frames(1);
    EXPECT_EQ(r->steps.back(), "inner");  // the nested sequence starts at once
    // The inner wait of 0.1 s takes three frames. On the third, the inner sequence ends and the
    // outer one goes on in that same frame, so both last entries appear together.
    Frames(2);
    EXPECT_EQ(r->steps.back(), "inner");
    Frames(1);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin", "after 0.3", "next frame", "inner", "inner done",
                                                  "after inner"}));
    EXPECT_EQ(engine.scene().RunningCoroutineCount(), 0u);
}

TEST_F(CoroutineTest, EndsWhenItsObjectIsDeactivatedDestroyedOrStopped) {
    struct Case {
        const char* name;
        // Every way of ending gets the same arguments and uses the ones it needs, so one loop can
        // serve them all.
        std::function<void(Scene&, GameObject*, Runner*, CoroutineId)> end;
    };
    std::vector<Case> cases = {
        {"deactivated", [](Scene&, GameObject* o, Runner*, CoroutineId) { o->SetActive(false); }},
        {"parent deactivated", [](Scene&, GameObject* o, Runner*, CoroutineId) { o->parent()->SetActive(false); }},
        {"destroyed", [](Scene& s, GameObject* o, Runner*, CoroutineId) { s.Destroy(o); }},
        {"stopped", [](Scene&, GameObject*, Runner* r, CoroutineId id) { r->StopCoroutine(id); }},
        {"stop all", [](Scene&, GameObject*, Runner* r, CoroutineId) { r->StopAllCoroutines(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene& s = engine.scene();
        GameObject* parent = s.CreateObject("p");
        GameObject* o = s.CreateObject("o", parent);
        auto* r = o->AddComponent<Runner>();
        // The coroutine writes through a pointer to this local, so it must have ended before the
        // loop body does.
        int counter = 0;
        CoroutineId id = r->StartCoroutine(r->Forever(&counter));
        Frames(3);
        // One count at the start and three from the frames.
        EXPECT_EQ(counter, 4);
        c.end(s, o, r, id);
        Frames(3);
        EXPECT_EQ(counter, 4);
        EXPECT_EQ(s.RunningCoroutineCount(), 0u);
        s.Destroy(parent);
        Frames(1);
    }
}

TEST_F(CoroutineTest, FixedStepWaitsFollowPhysicsSteps) {
    auto* r = engine.scene().CreateObject("o")->AddComponent<Runner>();
    int counter = 0;
    r->StartCoroutine(r->Fixed(&counter));
    // One long frame resumes the coroutine once per fixed step inside it: 0.1 s / 5 = 0.02 s each.
    engine.Step(0.1);  // five fixed steps
    EXPECT_EQ(counter, 5);
}

TEST_F(CoroutineTest, ASequenceMayDestroyItsOwnObject) {
    struct SelfDestruct : Component {
        Coroutine Run() {
            co_await NextFrame();
            // The body is still running when it destroys its object, and it carries on to its next
            // wait. That wait must be its last: it is never resumed from there.
            gameObject()->scene().Destroy(gameObject());
            co_await NextFrame();
            ADD_FAILURE() << "ran after its object was destroyed";
        }
    };
    auto* c = engine.scene().CreateObject("o")->AddComponent<SelfDestruct>();
    c->StartCoroutine(c->Run());
    Frames(4);
    EXPECT_TRUE(engine.scene().roots().empty());
}

TEST_F(CoroutineTest, CannotStartOnAnInactiveObject) {
    GameObject* o = engine.scene().CreateObject("o");
    auto* r = o->AddComponent<Runner>();
    o->SetActive(false);
    // Calling Timed merely creates the sequence; its body begins in StartCoroutine. A refused
    // start therefore leaves steps empty and returns an id that tests as false.
    EXPECT_FALSE(r->StartCoroutine(r->Timed()));
    EXPECT_TRUE(r->steps.empty());
}
