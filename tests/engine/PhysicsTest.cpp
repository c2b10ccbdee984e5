#include "engine/Physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"

using eng::BoxCollider;
using eng::GameObject;
using eng::Rigidbody;
using eng::Vec3;

namespace {

constexpr double kFrame = 1.0 / 30;

// Records every overlap it hears of as "self>other"; an optional action runs on each.
struct TriggerLog : eng::Component {
    std::vector<std::string>* log = nullptr;
    std::function<void(GameObject*)> onEnter;
    void OnTriggerEnter(GameObject* other) override {
        log->push_back(gameObject()->name() + ">" + other->name());
        if (onEnter) onEnter(other);
    }
};

enum class Body { None, Awake, Asleep };

class PhysicsTest : public ::testing::Test {
protected:
    eng::Engine engine;
    std::vector<std::string> log;

    eng::Scene& scene() { return eng::Engine::Get().scene(); }

    GameObject* Box(const std::string& name, Vec3 pos, Body body = Body::None) {
        GameObject* o = scene().CreateObject(name);
        o->transform.localPosition = pos;
        o->AddComponent<BoxCollider>();
        if (body != Body::None) {
            auto* rb = o->AddComponent<Rigidbody>();
            if (body == Body::Asleep) rb->Sleep();
        }
        o->AddComponent<TriggerLog>()->log = &log;
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Get().Step(kFrame);
    }
};

TEST_F(PhysicsTest, NewOverlapReachesEveryComponentOfBothObjectsOnce) {
    GameObject* mover = Box("mover", {5, 0, 0}, Body::Awake);
    GameObject* plot = Box("plot", {0, 0, 0});
    plot->AddComponent<TriggerLog>()->log = &log;  // a second listener on the same object
    Frames(3);
    EXPECT_TRUE(log.empty());

    mover->transform.localPosition = {0.5f, 0, 0};
    Frames(5);  // staying inside reports nothing more
    EXPECT_EQ(log, (std::vector<std::string>{"mover>plot", "plot>mover", "plot>mover"}));

    log.clear();
    mover->transform.localPosition = {5, 0, 0};
    Frames(2);
    EXPECT_TRUE(log.empty());
    mover->transform.localPosition = {0, 0.9f, 0};
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"mover>plot", "plot>mover", "plot>mover"}));
}

// Whether an overlap is reported depends on the bodies the two objects carry.
TEST_F(PhysicsTest, OnlyPairsWithAnAwakeBodyReport) {
    struct Case {
        Body a, b;
        bool reported;
    };
    const Case cases[] = {
        {Body::Awake, Body::None, true},  {Body::None, Body::Awake, true},   {Body::Awake, Body::Asleep, true},
        {Body::Awake, Body::Awake, true}, {Body::Asleep, Body::Asleep, false}, {Body::Asleep, Body::None, false},
        {Body::None, Body::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bodies " << int(c.a) << "," << int(c.b));
        log.clear();
        GameObject* a = Box("a", {0, 0, 0}, c.a);
        GameObject* b = Box("b", {0.5f, 0.5f, 0.5f}, c.b);
        Frames(3);
        EXPECT_EQ(log.size(), c.reported ? 2u : 0u);
        eng::Destroy(a);
        eng::Destroy(b);
        Frames(1);
    }
}

TEST_F(PhysicsTest, WakingASleepingBodyInsideAnOverlapReportsIt) {
    GameObject* a = Box("a", {0, 0, 0}, Body::Asleep);
    Box("b", {0.5f, 0, 0});
    Frames(3);
    EXPECT_TRUE(log.empty());
    a->GetComponent<Rigidbody>()->WakeUp();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a>b", "b>a"}));

    // Falling asleep while still inside does not make the pair new again.
    log.clear();
    a->GetComponent<Rigidbody>()->Sleep();
    Frames(2);
    a->GetComponent<Rigidbody>()->WakeUp();
    Frames(2);
    EXPECT_TRUE(log.empty());
}

// Boxes touching face to face do not overlap; world bounds follow parent, scale and rotation.
TEST_F(PhysicsTest, OverlapNeedsPositiveDepthOnEveryAxis) {
    struct Case {
        const char* what;
        Vec3 pos;
        bool overlaps;
    };
    const Case cases[] = {
        {"faces touch on +x", {1, 0, 0}, false},
        {"faces touch on -x", {-1, 0, 0}, false},
        {"faces touch on z", {0, 0, -1}, false},
        {"just inside on x", {0.99f, 0, 0}, true},
        {"apart on y only", {0.2f, 1.5f, 0.2f}, false},
        {"corner inside", {0.9f, 0.9f, 0.9f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        GameObject* a = Box("a", {0, 0, 0}, Body::Awake);
        GameObject* b = Box("b", c.pos);
        Frames(2);
        EXPECT_EQ(!log.empty(), c.overlaps);
        eng::Destroy(a);
        eng::Destroy(b);
        Frames(1);
    }
}

TEST_F(PhysicsTest, WorldBoundsFollowTheObjectsWorldTransform) {
    GameObject* parent = scene().CreateObject("parent");
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.localScale = {2, 2, 2};
    GameObject* child = scene().CreateObject("child", parent);
    child->transform.localPosition = {1, 0, 0};
    child->transform.localEulerAngles = {0, 90, 0};  // size x and z swap places
    auto* box = child->AddComponent<BoxCollider>();
    box->size = {1, 2, 3};
    box->center = {0, 1, 0};
    auto [lo, hi] = box->WorldBounds();
    // centre in world: parent (10,0,0) + 2 * (1, 1, 0) = (12, 2, 0); half extents 2*(1.5, 1, 0.5)
    const float e = 1e-4f;
    EXPECT_NEAR(lo.x, 9, e);
    EXPECT_NEAR(hi.x, 15, e);
    EXPECT_NEAR(lo.y, 0, e);
    EXPECT_NEAR(hi.y, 4, e);
    EXPECT_NEAR(lo.z, -1, e);
    EXPECT_NEAR(hi.z, 1, e);
}

TEST_F(PhysicsTest, CallbackThatDestroysTheOtherObjectIsSafe) {
    GameObject* seller = Box("seller", {0, 0, 0}, Body::Awake);
    Box("coin", {0.5f, 0, 0});
    Box("coin2", {-0.5f, 0, 0});
    seller->GetComponent<TriggerLog>()->onEnter = [](GameObject* other) { eng::Destroy(other); };
    auto* late = seller->AddComponent<TriggerLog>();  // comes after the destroying one
    std::vector<std::string> lateLog;
    late->log = &lateLog;
    Frames(1);
    // The destroyed coins hear nothing, nor does a later listener of the seller; the
    // destroying listener heard each once.
    EXPECT_TRUE(lateLog.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"seller>coin", "seller>coin2"}));
    EXPECT_EQ(scene().Find("coin"), nullptr);
    EXPECT_EQ(scene().Find("coin2"), nullptr);
    Frames(3);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(engine.physics().TouchingCount(), 0u);
}

TEST_F(PhysicsTest, CallbackThatDestroysItsOwnObjectStopsTheOtherSide) {
    GameObject* a = Box("a", {0, 0, 0}, Body::Awake);
    Box("b", {0.5f, 0, 0});
    a->GetComponent<TriggerLog>()->onEnter = [a](GameObject*) { eng::Destroy(a); };
    a->AddComponent<TriggerLog>()->log = &log;  // would hear after the destroy: must not
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a>b"}));
}

TEST_F(PhysicsTest, DeactivatedObjectIsForgottenAndReportsAgainWhenShown) {
    Box("a", {0, 0, 0}, Body::Awake);
    GameObject* b = Box("b", {0.5f, 0, 0});
    Frames(1);
    ASSERT_EQ(log.size(), 2u);
    b->SetActive(false);
    Frames(2);
    b->SetActive(true);
    Frames(1);
    EXPECT_EQ(log.size(), 4u);

    // A disabled collider counts as gone as well.
    b->GetComponent<BoxCollider>()->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(log.size(), 4u);
    b->GetComponent<BoxCollider>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log.size(), 6u);
}

// An unseen frame leaves the step out when AtRest says so: it must say so exactly when a
// step would begin no pair and forget none. Each case starts from a pair a and b remembered
// (b was awake when they met, then fell asleep), then changes one thing.
TEST_F(PhysicsTest, AtRestHoldsExactlyWhenAStepWouldChangeNothing) {
    struct Case {
        const char* change;
        std::function<void(GameObject* a, GameObject* b, GameObject* far)> apply;
        bool atRest;
        bool forgotten;  // the step that follows forgets the pair
    };
    const Case cases[] = {
        {"nothing", [](GameObject*, GameObject*, GameObject*) {}, true, false},
        {"a box away from the pair moved",
         [](GameObject*, GameObject*, GameObject* far) {
             far->transform.localPosition = {30, 0, 0};
         },
         true, false},
        {"the pair moved together",
         [](GameObject* a, GameObject* b, GameObject*) {
             a->transform.localPosition = {0, 3, 0};
             b->transform.localPosition = {0.5f, 3, 0};
         },
         true, false},
        {"the pair pulled apart",
         [](GameObject*, GameObject* b, GameObject*) {
             b->transform.localPosition = {5, 0, 0};
         },
         false, true},
        {"a body woken", [](GameObject*, GameObject* b, GameObject*) { b->GetComponent<Rigidbody>()->WakeUp(); }, false,
         false},
        {"a body woken far from anything",
         [](GameObject*, GameObject*, GameObject* far) { far->AddComponent<Rigidbody>(); }, false, false},
        {"a collider of the pair disabled",
         [](GameObject* a, GameObject*, GameObject*) { a->GetComponent<BoxCollider>()->SetEnabled(false); }, false,
         true},
        {"one of the pair hidden", [](GameObject*, GameObject* b, GameObject*) { b->SetActive(false); }, false, true},
        // Objects with more than one box: the pair holds while any box of one still overlaps
        // any box of the other, whichever of their boxes came first.
        {"the pair pulled apart but a second box of each still overlapping",
         [](GameObject* a, GameObject* b, GameObject* far) {
             a->AddComponent<BoxCollider>()->center = {-10, 0, 0};
             far->AddComponent<BoxCollider>()->center = {-20, 0, 0};
             b->AddComponent<BoxCollider>()->center = {-4.5f, 0, 0};
             b->transform.localPosition = {5, 0, 0};
         },
         true, false},
        {"the pair pulled apart with a second box of each overlapping another object",
         [](GameObject* a, GameObject* b, GameObject*) {
             a->AddComponent<BoxCollider>()->center = {20, 0, 0};
             b->AddComponent<BoxCollider>()->center = {-25, 0, 0};
             b->transform.localPosition = {5, 0, 0};
         },
         false, true},
    };
    eng::Physics& physics = eng::Engine::Get().physics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject* a = Box("a", {0, 0, 0});
        GameObject* b = Box("b", {0.5f, 0, 0}, Body::Awake);
        GameObject* far = Box("far", {20, 0, 0});
        Frames(1);
        ASSERT_EQ(physics.TouchingCount(), 1u);
        b->GetComponent<Rigidbody>()->Sleep();
        Frames(1);
        EXPECT_TRUE(physics.AtRest(scene()));
        log.clear();
        c.apply(a, b, far);
        EXPECT_EQ(physics.AtRest(scene()), c.atRest);
        // What the step then does: nothing reported (the pair met already), and the pair
        // forgotten where AtRest had to say no.
        Frames(1);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(physics.TouchingCount(), c.forgotten ? 0u : 1u);
        for (GameObject* o : {a, b, far}) eng::Destroy(o);
        Frames(1);
    }
}

// A frame nobody watches runs the game's part of a frame as Step does (updates, sequences,
// the physics step while something can meet) and leaves out only the save point.
TEST_F(PhysicsTest, AnUnseenFrameRunsTheGameAndLeavesOutTheSavePoint) {
    int saves = 0;
    eng::Engine::Get().SetSavePoint([&saves](bool) { ++saves; });
    struct Counter : eng::Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    GameObject* mover = Box("mover", {5, 0, 0}, Body::Awake);
    Box("plot", {0, 0, 0});
    auto* counter = mover->AddComponent<Counter>();
    eng::Engine::Get().StepUnseen(kFrame);
    mover->transform.localPosition = {0.5f, 0, 0};
    eng::Engine::Get().StepUnseen(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"mover>plot", "plot>mover"}));
    EXPECT_EQ(counter->updates, 2);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(eng::Time::frameCount(), 2);
    Frames(1);
    EXPECT_EQ(saves, 1);
    eng::Engine::Get().SetSavePoint(nullptr);
}

TEST_F(PhysicsTest, RaycastHitsTheNearestActiveEnabledCollider) {
    Box("behind", {0, 0, 5});
    Box("far", {0, 0, -20});
    Box("near", {0, 0.4f, -10});
    Box("hidden", {0, 0, -5})->SetActive(false);
    Box("disabled", {0, 0, -7})->GetComponent<BoxCollider>()->SetEnabled(false);
    Box("aside", {3, 0, -3});

    eng::RaycastHit hit;
    ASSERT_TRUE(engine.physics().Raycast(scene(), {{0, 0, 0}, {0, 0, -1}}, hit));
    EXPECT_EQ(hit.object->name(), "near");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, -9.5f, 1e-4f);

    EXPECT_FALSE(engine.physics().Raycast(scene(), {{0, 0, 0}, {0, 0, -1}}, hit, 9.0f));
    EXPECT_FALSE(engine.physics().Raycast(scene(), {{0, 5, 0}, {0, 0, -1}}, hit));
    // A slanted ray finds the box off the axis; a ray starting inside a box hits it at once.
    ASSERT_TRUE(engine.physics().Raycast(scene(), {{0, 0, 0}, Vec3{1, 0, -1}.Normalized()}, hit));
    EXPECT_EQ(hit.object->name(), "aside");
    ASSERT_TRUE(engine.physics().Raycast(scene(), {{0, 0, -20.2f}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.object->name(), "far");
    EXPECT_EQ(hit.distance, 0.0f);
}

}  // namespace
