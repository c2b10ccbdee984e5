// Life-cycle order of components, deferred destroy and active-state propagation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"

using namespace eng;

namespace {

// Set only between SetUp and TearDown of the running test. While it is null, Recorder::Note drops
// the entry, so a callback that comes outside that span writes nowhere.
std::vector<std::string>* gLog = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Noted before the action runs, so whatever the action triggers, such as the Awake of a
        // component it adds, appears in the log after this entry.
        Note("Update");
        if (onUpdate) onUpdate();
    }
    // Counted instead of logged: a frame of 1/30 s does not hold a whole number of 0.02 s steps,
    // and the exact log comparisons should not depend on how many steps fell into it.
    void FixedUpdate() override { ++fixedCalls; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void()> onUpdate;
    int fixedCalls = 0;

private:
    void Note(const char* what) {
        if (gLog) gLog->push_back(tag_ + "." + what);
    }
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    // Members die in reverse order of declaration, so log goes before engine. Clearing the pointer
    // here keeps callbacks made while the engine shuts down from writing into a dead vector.
    void TearDown() override { gLog = nullptr; }
    Scene& scene() { return engine.scene(); }
    void Frame() { engine.Step(1.0 / 30.0); }
    Engine engine;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(LifecycleTest, ParentWithTwoChildrenRunsCallbacksInTreeOrder) {
    GameObject* parent = scene().CreateObject("parent");
    GameObject* a = scene().CreateObject("a", parent);
    GameObject* b = scene().CreateObject("b", parent);
    parent->AddComponent<Recorder>("P");
    a->AddComponent<Recorder>("A");
    b->AddComponent<Recorder>("B");
    Frame();
    Frame();
    // Start has no pass of its own: each component gets it directly before its own first Update,
    // so P.Update comes before A.Start. The last row is the second frame, which has no Start left
    // to run.
    std::vector<std::string> expected = {
        "P.Awake", "P.OnEnable", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable",
        "P.Start", "P.Update", "A.Start", "A.Update", "B.Start", "B.Update",
        "P.Update", "A.Update", "B.Update"};
    EXPECT_EQ(log, expected);

    // Deactivating the parent disables both children (parents first); reactivating enables
    // them again without a second Awake or Start.
    log.clear();
    parent->SetActive(false);
    // This frame adds nothing to the expected log, which shows that hidden objects get no Update.
    Frame();
    parent->SetActive(true);
    Frame();
    expected = {"P.OnDisable", "A.OnDisable", "B.OnDisable", "P.OnEnable", "A.OnEnable", "B.OnEnable",
                "P.Update", "A.Update", "B.Update"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, InactiveObjectWaitsForItsAwakeUntilShown) {
    GameObject* window = scene().CreateObject("window");
    // Hidden before the component is added, so adding it must not wake it. Awake stays owed until
    // the object is first shown.
    window->SetActive(false);
    window->AddComponent<Recorder>("W");
    Frame();
    EXPECT_TRUE(log.empty());
    window->SetActive(true);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"W.Awake", "W.OnEnable", "W.Start", "W.Update"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
    GameObject* hidden = scene().CreateObject("hidden");
    hidden->SetActive(false);
    GameObject* c = scene().CreateObject("c");
    c->AddComponent<Recorder>("C");
    Frame();
    log.clear();
    // The callbacks run inside SetParent itself: the log is checked with no frame in between, both
    // here and on the way back to the root.
    c->SetParent(hidden);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(log, (std::vector<std::string>{"C.OnDisable"}));
    EXPECT_EQ(hidden->childCount(), 1);
    // Only hidden is left among the roots, as c now counts as its child.
    EXPECT_TRUE(scene().roots().size() == 1);
    c->SetParent(nullptr);
    EXPECT_EQ(log.back(), "C.OnEnable");
}

TEST_F(LifecycleTest, DestroyFromInsideUpdateIsDeferredToTheEndOfTheFrame) {
    GameObject* a = scene().CreateObject("a");
    GameObject* b = scene().CreateObject("b");
    auto* ra = a->AddComponent<Recorder>("A");
    b->AddComponent<Recorder>("B");
    ObjectId bid = b->Id();
    Frame();
    log.clear();
    // A destroys B (a later sibling) and itself twice; B gets no Update this frame, the
    // object leaves queries at once and the callbacks run at the end of the frame.
    ra->onUpdate = [&] {
        // The second Destroy of the same object must be harmless: the expected log holds one
        // OnDisable and one OnDestroy for B. Teardown follows the order of the Destroy calls, so B
        // goes before A although A comes first in the tree.
        scene().Destroy(b);
        scene().Destroy(b);
        scene().Destroy(a);
        EXPECT_EQ(scene().FindById(bid), nullptr);
        EXPECT_TRUE(scene().roots().empty());
        EXPECT_EQ(scene().FindObjectOfType<Recorder>(), nullptr);
    };
    Frame();
    std::vector<std::string> expected = {"A.Update", "B.OnDisable", "B.OnDestroy", "A.OnDisable", "A.OnDestroy"};
    EXPECT_EQ(log, expected);
    log.clear();
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* a = scene().CreateObject("a");
    auto* ra = a->AddComponent<Recorder>("A");
    Frame();
    log.clear();
    bool added = false;
    ra->onUpdate = [&] {
        // The action runs in both frames below. Without the flag the second one would create
        // another "late" object and add its Awake and OnEnable to the log.
        if (!added) {
            added = true;
            scene().CreateObject("late")->AddComponent<Recorder>("L");
        }
    };
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A.Update", "L.Awake", "L.OnEnable", "A.Update", "L.Start",
                                             "L.Update"}));
}

TEST_F(LifecycleTest, FixedStepsCatchUpWithFrameTime) {
    auto* r = scene().CreateObject("a")->AddComponent<Recorder>("A");
    engine.Step(1.0 / 30.0);  // Start happens in the first Update, fixed updates follow
    // A baseline, so that only the steps of the long frame are counted. The first frame holds one
    // step of 0.02 s and leaves 0.0133 s over; adding 0.1 s gives 0.1133 s, which is five whole
    // steps and not yet six.
    int before = r->fixedCalls;
    engine.Step(0.1);  // five fixed steps of 0.02 s
    EXPECT_EQ(r->fixedCalls - before, 5);
    // Together the two checks say that fixed time trails frame time by at most one step and does
    // not run ahead of it; the 1e-9 only absorbs rounding.
    EXPECT_NEAR(Time::fixedTime(), Time::time(), 0.02);
    EXPECT_LE(Time::fixedTime(), Time::time() + 1e-9);
}

TEST_F(LifecycleTest, FindAndSiblingOrder) {
    GameObject* root = scene().CreateObject("Canvas");
    GameObject* panel = scene().CreateObject("Panel", root);
    GameObject* close = scene().CreateObject("Close", panel);
    GameObject* other = scene().CreateObject("Other", root);
    // Find takes the whole path from a root, while FindDeep takes a bare name at any depth. The
    // scene's FindDeep also considers the roots themselves, as the search for "Canvas" shows.
    EXPECT_EQ(scene().Find("Canvas/Panel/Close"), close);
    EXPECT_EQ(root->FindDeep("Close"), close);
    EXPECT_EQ(scene().FindDeep("Close"), close);
    EXPECT_EQ(scene().FindDeep("Canvas"), root);
    // Other was child 1 and becomes child 0, which pushes Panel from index 0 to 1.
    other->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), other);
    EXPECT_EQ(panel->GetSiblingIndex(), 1);
    EXPECT_EQ(close->PathName(), "Canvas/Panel/Close");
    // Destroying the panel takes its child Close out of the queries too, and the child count drops
    // without waiting for a frame.
    scene().Destroy(panel);
    EXPECT_EQ(scene().Find("Canvas/Panel/Close"), nullptr);
    EXPECT_EQ(scene().FindDeep("Close"), nullptr);  // destroyed objects leave queries at once
    EXPECT_EQ(root->childCount(), 1);
}

// The tag search answers the first object active in the hierarchy, depth first: an object
// under a hidden parent, a hidden one and a destroyed one never answer, and a hidden
// subtree before the match does not hide a match after it.
TEST_F(LifecycleTest, FindWithTagAnswersTheFirstActiveObjectDepthFirst) {
    GameObject* a = scene().CreateObject("a");
    GameObject* hiddenParent = scene().CreateObject("hiddenParent", a);
    GameObject* underHidden = scene().CreateObject("underHidden", hiddenParent);
    GameObject* hidden = scene().CreateObject("hidden", a);
    GameObject* gone = scene().CreateObject("gone", a);
    GameObject* deep = scene().CreateObject("deep", scene().CreateObject("b", a));
    GameObject* second = scene().CreateObject("second");
    // Depth first, the three objects before deep all carry the tag, and each is ruled out for a
    // different reason.
    for (GameObject* o : {underHidden, hidden, gone, deep, second}) o->tag = "Trash";
    hiddenParent->SetActive(false);
    hidden->SetActive(false);
    scene().Destroy(gone);
    EXPECT_EQ(scene().FindWithTag("Trash"), deep);
    deep->SetActive(false);
    EXPECT_EQ(scene().FindWithTag("Trash"), second);
    // hiddenParent is the first child of a, so once it is shown underHidden comes before all other
    // matches.
    hiddenParent->SetActive(true);
    EXPECT_EQ(scene().FindWithTag("Trash"), underHidden);
    // A tag must match as a whole; a prefix of it finds nothing.
    EXPECT_EQ(scene().FindWithTag("Tras"), nullptr);
}

TEST_F(LifecycleTest, WorldPositionFollowsParentScaleAndKeepWorldReparent) {
    GameObject* grid = scene().CreateObject("grid");
    grid->transform.localPosition = {10, 0, 0};
    grid->transform.localScale = {2, 2, 2};
    GameObject* plot = scene().CreateObject("plot", grid);
    plot->transform.localPosition = {1, 1, 1};
    // The parent's scale applies to the child's offset before the parent's position is added: x =
    // 10 + 2 * 1 = 12 and y = 0 + 2 * 1 = 2.
    Vec3 w = plot->WorldPosition();
    EXPECT_FLOAT_EQ(w.x, 12);
    EXPECT_FLOAT_EQ(w.y, 2);
    // With true the world placement is kept. Without a parent local equals world, so the local
    // position becomes 12 and the inherited scale of 2 moves into the object's own scale.
    plot->SetParent(nullptr, true);
    EXPECT_NEAR(plot->transform.localPosition.x, 12, 1e-4);
    EXPECT_NEAR(plot->transform.localScale.x, 2, 1e-4);
}
