// What the scene remembers between frames (world matrices, active-in-hierarchy, the lists of
// updaters, colliders and cameras) must always agree with the tree as it is now.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 30.0;

// The world matrix worked out from scratch, up the parent chain.
Mat4 FreshWorld(const GameObject* o) {
    // Reads only local transforms and parent links, never WorldMatrix, so a stale remembered
    // matrix cannot leak into the expected value.
    Mat4 m = o->transform.LocalMatrix();
    // Parent on the left, so a point goes through the object's own matrix first. The order and
    // grouping of the products matter, because the results are compared without a tolerance.
    return o->parent() ? FreshWorld(o->parent()) * m : m;
}

// Starts with the object itself and climbs to the root; one inactive link is enough for false. A
// null object gives true.
bool FreshActive(const GameObject* o) {
    for (; o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

void ExpectSameMatrix(const Mat4& a, const Mat4& b, const std::string& what) {
    // Exact comparison, since a remembered matrix should be the same product and not merely a
    // close one. A failing ASSERT only leaves this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    for (int i = 0; i < 16; ++i) ASSERT_EQ(a.m[i], b.m[i]) << what << " element " << i;
}

// The walk begins at the object itself, so an object counts as its own ancestor. The random tests
// rely on that to refuse moving an object under itself or its descendants, which would close a
// loop and let the parent walks run forever.
bool IsAncestor(const GameObject* a, const GameObject* of) {
    for (const GameObject* p = of; p; p = p->parent())
        if (p == a) return true;
    return false;
}

class SceneCacheTest : public ::testing::Test {
protected:
    std::vector<std::string> notes;  // outlives the engine, whose scene calls OnDisable at the end
    Engine engine;
    Scene& scene() { return engine.scene(); }
    void Frame() { engine.Step(kFrame); }
};

}  // namespace

// [SECTION] World matrices

TEST_F(SceneCacheTest, WorldMatrixFollowsEveryChangeOfTheObjectItsAncestorsAndItsParent) {
    GameObject* grid = scene().CreateObject("grid");
    GameObject* plot = scene().CreateObject("plot", grid);
    GameObject* build = scene().CreateObject("build", plot);
    GameObject* other = scene().CreateObject("other");
    // The second parent gets a position and a rotation of its own, so moving an object under it
    // really changes the world matrix.
    other->transform.localPosition = {-30, 4, 0};
    other->transform.localEulerAngles = {0, 90, 0};
    build->transform.localPosition = {1, 2, 3};

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes add up: each starts from the tree the one before left, and the second round
    // starts from the end of the first, with build at the root and plot under other. The check
    // holds for any such state because the expected matrix is worked out anew each time.
    const std::vector<Change> changes = {
        {"own position, one axis", [&] { build->transform.localPosition.x += 5; }},
        {"own rotation", [&] { build->transform.localEulerAngles.y = 45; }},
        {"own scale", [&] { build->transform.localScale = {2, 3, 4}; }},
        {"parent moved", [&] { plot->transform.localPosition.z -= 7; }},
        {"grandparent turned", [&] { grid->transform.localEulerAngles.x = 30; }},
        {"grandparent scaled", [&] { grid->transform.localScale.y = 0.5f; }},
        {"reparented, local kept", [&] { build->SetParent(other); }},
        {"reparented, world kept", [&] { build->SetParent(plot, true); }},
        {"parent reparented", [&] { plot->SetParent(other); }},
        {"to the root", [&] { build->SetParent(nullptr); }},
        {"world position set", [&] { build->SetWorldPosition({9, 9, 9}); }},
    };
    // Read in both orders: a parent read first (its matrix fresh, the child's stale) is where
    // a cache keyed on the object alone goes wrong.
    for (bool parentFirst : {false, true})
        for (const Change& c : changes) {
            (void)build->WorldMatrix();
            // The matrix was read just before, so a remembered value exists and this change has to
            // make it stale.
            c.apply();
            // Reading the parent first refreshes the parent alone. The child must still notice
            // that its own matrix was built from the parent's older one.
            if (parentFirst && build->parent()) (void)build->parent()->WorldMatrix();
            ASSERT_NO_FATAL_FAILURE(ExpectSameMatrix(build->WorldMatrix(), FreshWorld(build), c.name));
            // The world position must equal the image of the local origin, which is the
            // translation part of the matrix.
            EXPECT_EQ(build->WorldPosition(), FreshWorld(build).TransformPoint({})) << c.name;
        }
}

TEST_F(SceneCacheTest, MatricesReadDuringAPhysicsStepOrRaycastAreCheckedAgainAfterIt) {
    GameObject* grid = scene().CreateObject("grid");
    GameObject* plot = scene().CreateObject("plot", grid);
    plot->AddComponent<BoxCollider>();
    RaycastHit hit;
    for (float x : {0.0f, 5.0f, -3.0f}) {
        // Moves only the grandparent of nothing but the collider's own parent: plot's local
        // transform never changes, so its world position can follow only through the parent link.
        grid->transform.localPosition.x = x;
        EXPECT_EQ(plot->WorldPosition().x, x);
        engine.physics().Step(scene());
        // The ray runs along z at the new x, so it hits the box only if the pass worked with the
        // position just set. The box reaches 0.5 to each side, and the positions tried lie at
        // least 3 apart, so a stale one would miss.
        ASSERT_TRUE(engine.physics().Raycast(scene(), {{x, 0, -10}, {0, 0, 1}}, hit)) << x;
        grid->transform.localPosition.x = x + 1;  // after the passes: read fresh again
        EXPECT_EQ(plot->WorldPosition().x, x + 1);
        // The box is one unit wide and centred on the object, so its low side is x + 1 - 0.5 = x +
        // 0.5.
        EXPECT_EQ(plot->GetComponent<BoxCollider>()->WorldBounds().first.x, x + 0.5f);
    }
}

TEST_F(SceneCacheTest, RandomEditsOfATreeKeepEveryWorldMatrixAndActiveFlagExact) {
    // A fixed seed replays the same edits on each run, so a step number in a failure message can
    // be reproduced.
    std::mt19937 rng(11);
    std::vector<GameObject*> objs;
    for (int i = 0; i < 24; ++i) {
        // The first object and about a quarter of the rest become roots. The others go under an
        // object made earlier, so the starting tree has no loops.
        GameObject* parent = objs.empty() || rng() % 4 == 0 ? nullptr : objs[rng() % objs.size()];
        objs.push_back(scene().CreateObject("o" + std::to_string(i), parent));
    }
    std::uniform_real_distribution<float> val(-50, 50);
    for (int step = 0; step < 2000; ++step) {
        GameObject* o = objs[rng() % objs.size()];
        switch (rng() % 7) {
            case 0: o->transform.localPosition = {val(rng), val(rng), val(rng)}; break;
            case 1: o->transform.localEulerAngles.y = val(rng); break;
            case 2: o->transform.localScale.x = val(rng) / 10; break;
            case 3: o->SetActive(!o->activeSelf()); break;
            case 4: {
                GameObject* p = rng() % 5 == 0 ? nullptr : objs[rng() % objs.size()];
                // A null parent means the root and is always allowed; it is tested first, so
                // IsAncestor is asked only about a real target. About half of the moves keep the
                // world placement and the others keep the local one.
                if (!p || !IsAncestor(o, p)) o->SetParent(p, rng() % 2 == 0);
                break;
            }
            // The index runs from 0 to 3 whatever the number of siblings, so it can also lie past
            // the last one.
            case 5: o->SetSiblingIndex(static_cast<int>(rng() % 4)); break;
            default: (void)o->WorldMatrix(); break;  // reads in between leave caches half fresh
        }
        // Check a few objects each step and all of them now and then.
        for (int k = 0; k < (step % 50 == 0 ? static_cast<int>(objs.size()) : 3); ++k) {
            // Every fiftieth step k walks the whole list in order. On the other steps three random
            // picks leave many matrices unread, so stale values can pile up over several edits
            // before someone asks.
            GameObject* c = step % 50 == 0 ? objs[static_cast<size_t>(k)] : objs[rng() % objs.size()];
            ASSERT_EQ(c->activeInHierarchy(), FreshActive(c)) << "step " << step << " " << c->PathName();
            ASSERT_NO_FATAL_FAILURE(
                ExpectSameMatrix(c->WorldMatrix(), FreshWorld(c), "step " + std::to_string(step) + " " + c->PathName()));
        }
    }
}

// [SECTION] Active in hierarchy

namespace {

// Hides or shows another object from its OnEnable, as a window that closes a sibling does.
struct Switcher : Component {
    // May stay null; the component then only logs.
    GameObject* other = nullptr;
    bool show = false;
    std::vector<std::string>* log = nullptr;
    void OnEnable() override {
        // Logged before the other object is switched, so this entry comes before those of the
        // callbacks the switch sets off.
        if (log) log->push_back(gameObject()->name() + ".OnEnable");
        if (other) other->SetActive(show);
    }
    void OnDisable() override {
        if (log) log->push_back(gameObject()->name() + ".OnDisable");
    }
};

}  // namespace

TEST_F(SceneCacheTest, ActiveFlagsStayExactWhenEnableCallbacksHideOtherObjects) {
    std::vector<std::string>& log = notes;
    GameObject* window = scene().CreateObject("window");
    GameObject* panel = scene().CreateObject("panel", window);
    GameObject* row = scene().CreateObject("row", panel);
    GameObject* other = scene().CreateObject("other");
    // Hidden before the components are added. On an active object OnEnable would run inside
    // AddComponent, before log and other are set, and the show below would have nothing left to
    // enable.
    window->SetActive(false);
    auto* s = panel->AddComponent<Switcher>();
    s->log = &log;
    s->other = row;  // hides its own child while the show passes down the tree
    row->AddComponent<Switcher>()->log = &log;
    // This object is active, so its first OnEnable runs inside AddComponent while log and other
    // are still null. It therefore logs nothing and leaves the window alone.
    auto* o = other->AddComponent<Switcher>();
    o->log = &log;
    o->other = window;  // and the other way: showing "other" hides the window again

    // The show reaches panel before row. Panel's callback hides row in between, so row must not
    // get an OnEnable from the rest of the same pass.
    window->SetActive(true);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_FALSE(row->activeInHierarchy());
    EXPECT_EQ(log, (std::vector<std::string>{"panel.OnEnable"}));
    other->SetActive(false);
    // Drops the OnDisable that hiding "other" has just logged.
    log.clear();
    other->SetActive(true);
    for (GameObject* x : {window, panel, row, other}) EXPECT_EQ(x->activeInHierarchy(), FreshActive(x)) << x->name();
    EXPECT_FALSE(panel->activeInHierarchy());
    // Row logs no OnDisable: it was hidden by panel earlier and never enabled, so hiding the
    // window changes nothing for it.
    EXPECT_EQ(log, (std::vector<std::string>{"other.OnEnable", "panel.OnDisable"}));
}

TEST_F(SceneCacheTest, AChildDestroyedOrMovedAwayByAnEnableCallbackIsNotEnabled) {
    std::vector<std::string>& log = notes;
    GameObject* window = scene().CreateObject("window");
    GameObject* first = scene().CreateObject("first", window);
    GameObject* doomed = scene().CreateObject("doomed", window);
    GameObject* moved = scene().CreateObject("moved", window);
    GameObject* shelf = scene().CreateObject("shelf");
    // The shelf is inactive, so the object moved under it during the show must end up inactive
    // too.
    shelf->SetActive(false);
    // Needed before the Doer is added: it calls fn without a check, and an empty std::function
    // throws. While the window is hidden, OnEnable waits until fn has been assigned.
    window->SetActive(false);
    auto* s = first->AddComponent<Switcher>();
    s->log = &log;
    doomed->AddComponent<Switcher>()->log = &log;
    moved->AddComponent<Switcher>()->log = &log;
    struct Doer : Component {
        std::function<void()> fn;
        void OnEnable() override { fn(); }
    };
    // First is the earliest child, so this runs while doomed and moved still wait for their turn.
    // One is then destroyed and the other has left the window, and the pass over the children has
    // to notice both.
    first->AddComponent<Doer>()->fn = [&] {
        scene().Destroy(doomed);
        moved->SetParent(shelf);
    };
    window->SetActive(true);
    // Doomed gets neither OnEnable nor OnDisable, since it was never enabled before it was
    // destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"first.OnEnable"}));
    EXPECT_FALSE(moved->activeInHierarchy());
}

// [SECTION] Updaters

namespace {

std::vector<std::string>* gCalls = nullptr;
// There is no null check: gCalls must be set. That holds because the components below note only
// Start and the per-frame callbacks, which run inside Step while a test body is active.
void Note(const Component* c, const char* what) { gCalls->push_back(c->gameObject()->name() + "." + what); }

struct OnlyStart : Component {
    void Start() override { Note(this, "Start"); }
};
struct OnlyUpdate : Component {
    void Update() override { Note(this, "Update"); }
};
struct OnlyFixed : Component {
    void FixedUpdate() override { Note(this, "FixedUpdate"); }
};
struct OnlyLate : Component {
    void LateUpdate() override { Note(this, "LateUpdate"); }
};
// Has no Update of its own, so whatever sorts types by their callbacks must also find an override
// inherited from a base.
struct InheritsUpdate : OnlyUpdate {};
// The override is private here. A call through Component's virtual function still reaches it, but
// a test that names the member from outside the class would not be allowed to.
class PrivateUpdate : public Component {
    void Update() override { Note(this, "Update"); }
};
// Overrides a callback that is not run per frame, so the type must not count as an updater.
struct Quiet : Component {
    void OnTriggerEnter(GameObject*) override {}
};

// Notes its call first and then runs the action, which a test can replace or clear between frames.
struct Scripted : Component {
    std::function<void()> onUpdate;
    void Update() override {
        Note(this, "Update");
        if (onUpdate) onUpdate();
    }
};

class UpdaterTest : public SceneCacheTest {
protected:
    // TearDown clears the pointer again before the members are destroyed, so gCalls does not
    // outlive the vector it points to.
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    std::vector<std::string> calls;
    // Hands over the calls and leaves the vector empty, so each check sees only what happened
    // since the last take. A frame whose calls do not matter needs a take of its own, or they
    // would show up in the next check.
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
};

}  // namespace

TEST_F(UpdaterTest, EachCallbackReachesTheTypesThatHaveIt) {
    scene().CreateObject("start")->AddComponent<OnlyStart>();
    scene().CreateObject("update")->AddComponent<OnlyUpdate>();
    scene().CreateObject("fixed")->AddComponent<OnlyFixed>();
    scene().CreateObject("late")->AddComponent<OnlyLate>();
    scene().CreateObject("inherits")->AddComponent<InheritsUpdate>();
    scene().CreateObject("private")->AddComponent<PrivateUpdate>();
    scene().CreateObject("quiet")->AddComponent<Quiet>();
    engine.Step(0.02);  // the first frame starts them; fixed steps need a started component
    // The fixed pass comes before Start within a frame, so "fixed" is missing from this first one.
    // LateUpdate follows all the updates, which is why "late" stands last although two updaters
    // were created after it.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"start.Start", "update.Update", "inherits.Update",
                                                     "private.Update", "late.LateUpdate"}));
    engine.Step(0.02);
    // The frame is as long as one fixed step, so FixedUpdate appears once, ahead of the updates.
    // Start does not come again, and "quiet" appears in neither list.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"fixed.FixedUpdate", "update.Update", "inherits.Update",
                                                     "private.Update", "late.LateUpdate"}));
}

TEST_F(UpdaterTest, ChangesDuringAFrameTakeEffectNextFrameAndChangesBetweenFramesAtOnce) {
    GameObject* a = scene().CreateObject("a");
    GameObject* b = scene().CreateObject("b");
    GameObject* c = scene().CreateObject("c");
    auto* sa = a->AddComponent<Scripted>();
    auto* sb = b->AddComponent<Scripted>();
    c->AddComponent<Scripted>();
    // Gets the first frame out of the way, so all three are running before anything is changed.
    Frame();
    TakeCalls();

    // An earlier updater enables a later one that was disabled when the frame began: it waits
    // for the next frame; one it disables is skipped at once.
    sb->SetEnabled(false);
    // Both changes happen inside a's Update. B is shown too late for this frame, and c, which was
    // due after a, drops out of it, so only a is noted.
    sa->onUpdate = [&] {
        sb->SetEnabled(true);
        c->SetActive(false);
    };
    Frame();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"a.Update"}));
    // Without the action nothing touches c any more, but c stays hidden from the frame before;
    // that is why only a and b run.
    sa->onUpdate = nullptr;
    Frame();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"a.Update", "b.Update"}));

    // Between frames: a new sibling order, an object shown again, a component destroyed.
    b->SetAsFirstSibling();
    Frame();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"b.Update", "a.Update"}));
    c->SetActive(true);
    Frame();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"b.Update", "a.Update", "c.Update"}));
    // Destroys just the component, so the object a stays in the tree, while for c the whole object
    // goes. Both are silent in the next frame.
    scene().Destroy(sa);
    scene().Destroy(c);
    Frame();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"b.Update"}));
}

TEST_F(UpdaterTest, ATreeChangedAndQueriedFromInsideUpdateLeavesTheRunningFrameAlone) {
    // Gives Camera::main something to find. The camera notes no calls, so it does not show in the
    // expected lists.
    GameObject* camObj = scene().CreateObject("camera");
    camObj->AddComponent<Camera>();
    GameObject* a = scene().CreateObject("a");
    auto* sa = a->AddComponent<Scripted>();
    GameObject* b = scene().CreateObject("b");
    b->AddComponent<Scripted>();
    Frame();
    TakeCalls();
    // A new order and a new updater, then queries that rebuild the lists while the frame
    // walks them: this frame still runs a then b, once each.
    int rounds = 0;
    sa->onUpdate = [&] {
        // Edits the tree in the first round only. A second run would add another batch of objects
        // and spoil the order checked after the next frame.
        if (rounds++ > 0) return;
        b->SetAsFirstSibling();
        scene().CreateObject("new")->AddComponent<Scripted>();
        // Asking for the main camera needs the camera list, which the edits above have just
        // outdated, so the answer forces a rebuild in the middle of the walk.
        EXPECT_NE(Camera::main(), nullptr);
        RaycastHit hit;
        // The scene has no collider, so the ray must miss. The call is here because it asks for
        // the collider list.
        EXPECT_FALSE(engine.physics().Raycast(scene(), {{0, 0, -10}, {0, 0, 1}}, hit));
        // With fifty more updaters a list rebuilt in place would very likely have to move its
        // storage, and a walk still holding on to the old storage would break. The second camera
        // query then asks for the rebuild.
        for (int i = 0; i < 50; ++i) scene().CreateObject("filler" + std::to_string(i))->AddComponent<OnlyUpdate>();
        EXPECT_NE(Camera::main(), nullptr);
    };
    Frame();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"a.Update", "b.Update"}));
    Frame();
    std::vector<std::string> next = TakeCalls();
    // Must stop the test on failure, because the next check builds a range from the first three
    // entries.
    ASSERT_GE(next.size(), 3u);
    // Only the start of the list is compared; the fifty fillers were created after "new" and
    // follow it.
    EXPECT_EQ(std::vector<std::string>(next.begin(), next.begin() + 3),
              (std::vector<std::string>{"b.Update", "a.Update", "new.Update"}));
}

// What shows or hides no listed component (no updater, collider or camera: pictures, texts)
// leaves the lists and the structure version as they were; the lists stay those of a fresh
// walk of the tree through any mix of edits.
TEST_F(UpdaterTest, ListsAreRebuiltOnlyForChangesOfWhatTheyHoldAndAlwaysMatchTheTree) {
    GameObject* panel = scene().CreateObject("panel");
    GameObject* label = scene().CreateObject("label", panel);
    label->AddComponent<Quiet>();
    panel->AddComponent<Quiet>();
    GameObject* walker = scene().CreateObject("walker");
    scene().CreateObject("legs", walker)->AddComponent<OnlyUpdate>();
    GameObject* plain = scene().CreateObject("plain");
    // Runs the first frame before any version is read, so the Start calls are over when the edits
    // begin.
    Frame();
    struct Edit {
        const char* what;
        std::function<void()> apply;
        bool changesLists;
    };
    auto* quiet = label->GetComponent<Quiet>();
    auto* legs = walker->GetChild(0)->GetComponent<OnlyUpdate>();
    // The edits add up, so each expectation depends on the ones before. Hiding the walker changes
    // nothing while its updater is disabled. Enabling the updater on the hidden object does count
    // as a change, although nothing becomes visible by it.
    const Edit edits[] = {
        {"hide a panel of pictures", [&] { panel->SetActive(false); }, false},
        {"show it again", [&] { panel->SetActive(true); }, false},
        {"disable a quiet component", [&] { quiet->SetEnabled(false); }, false},
        {"enable it again", [&] { quiet->SetEnabled(true); }, false},
        {"move the panel last", [&] { panel->SetAsLastSibling(); }, false},
        {"move an object where it is", [&] { panel->SetAsLastSibling(); }, false},
        {"hide what holds an updater", [&] { walker->SetActive(false); }, true},
        {"hide an empty object under a hidden parent", [&] { walker->GetChild(0)->SetActive(false); }, false},
        {"show the parent: its updater stays hidden", [&] { walker->SetActive(true); }, false},
        {"show the child", [&] { walker->GetChild(0)->SetActive(true); }, true},
        {"disable the updater", [&] { legs->SetEnabled(false); }, true},
        {"hide its object while disabled", [&] { walker->SetActive(false); }, false},
        {"enable it on the hidden object", [&] { legs->SetEnabled(true); }, true},
        {"show it", [&] { walker->SetActive(true); }, true},
        {"move the updater's object last", [&] { walker->SetAsLastSibling(); }, true},
        {"hide an empty object", [&] { plain->SetActive(false); }, false},
    };
    for (const Edit& e : edits) {
        // Read directly around the edit, so the comparison covers the edit alone and not the
        // frames that follow.
        const uint64_t before = scene().StructureVersion();
        e.apply();
        EXPECT_EQ(scene().StructureVersion() != before, e.changesLists) << e.what;
        Frame();
        TakeCalls();
        Frame();
        const std::vector<std::string> calls = TakeCalls();
        // The expected calls come from the flags as they are now and not from changesLists. An
        // edit that wrongly left the version alone would thus also show as a missing or surplus
        // Update.
        EXPECT_EQ(calls, (walker->activeInHierarchy() && legs->IsActiveAndEnabled() ? std::vector<std::string>{"legs.Update"}
                                                                                    : std::vector<std::string>{}))
            << e.what;
    }

    // Random edits of a tree of quiet components, updaters and colliders: the lists are always
    // what a fresh walk finds.
    std::mt19937 rng(5);
    std::vector<GameObject*> objs;
    std::vector<Component*> comps;
    for (int i = 0; i < 30; ++i) {
        GameObject* parent = objs.empty() || rng() % 3 == 0 ? nullptr : objs[rng() % objs.size()];
        GameObject* o = scene().CreateObject("r" + std::to_string(i), parent);
        objs.push_back(o);
        // About a quarter of the objects hold an updater, a quarter a collider and half a quiet
        // component, so many edits should leave the lists alone.
        switch (rng() % 4) {
            case 0: comps.push_back(o->AddComponent<OnlyUpdate>()); break;
            case 1: comps.push_back(o->AddComponent<BoxCollider>()); break;
            default: comps.push_back(o->AddComponent<Quiet>()); break;
        }
    }
    // The reference answer: walks the whole tree and casts each component, without using the
    // remembered lists. Objects and components are taken in the order the walk meets them, which
    // makes the order part of the check.
    auto fresh = [&] {
        std::vector<Component*> updaters, colliders;
        scene().ForEachObject(
            [&](GameObject& o) {
                if (!o.activeInHierarchy()) return;
                for (auto& c : o.components()) {
                    // A disabled or destroyed component belongs on no list even while its object
                    // is active.
                    if (!c->enabled() || c->destroyed()) continue;
                    if (dynamic_cast<BoxCollider*>(c.get())) colliders.push_back(c.get());
                    if (dynamic_cast<OnlyUpdate*>(c.get())) updaters.push_back(c.get());
                }
            },
            true);
        return std::pair{updaters, colliders};
    };
    for (int step = 0; step < 1500; ++step) {
        GameObject* o = objs[rng() % objs.size()];
        switch (rng() % 4) {
            case 0: o->SetActive(!o->activeSelf()); break;
            case 1: {
                Component* c = comps[rng() % comps.size()];
                c->SetEnabled(!c->enabled());
                break;
            }
            case 2: o->SetSiblingIndex(static_cast<int>(rng() % 4)); break;
            default: {
                GameObject* p = rng() % 5 == 0 ? nullptr : objs[rng() % objs.size()];
                // Skips a target that is the object itself or lies below it, as that move would
                // turn the tree into a loop.
                if (!p || !IsAncestor(o, p)) o->SetParent(p);
                break;
            }
        }
        const auto [updaters, colliders] = fresh();
        // No frame runs between the edit and this call, so the lists have to be brought up to date
        // on demand.
        const Scene::ComponentLists& lists = scene().CurrentLists();
        // The update list holds slots, so the component pointers are pulled out first. Comparing
        // vectors then checks order and duplicates as well as membership.
        std::vector<Component*> listed;
        for (const auto& slot : lists.update)
            if (dynamic_cast<OnlyUpdate*>(slot.component)) listed.push_back(slot.component);
        ASSERT_EQ(listed, updaters) << "step " << step;
        ASSERT_EQ(lists.colliders, colliders) << "step " << step;
    }
}

// Look-ups by type answer what dynamic_cast answers, for the type itself, its bases, types it
// is not, and interfaces beside Component, in the components' order, asked in any order.
namespace {
struct Base : Component {};
struct Middle : Base {};
struct Leaf final : Middle {};
struct Other : Component {};
// Not a Component. From a Component pointer it can be reached only by a cast across to another
// base of the same object.
struct Tapped {
    virtual ~Tapped() = default;
};
// Tapped is the second base, so a pointer to it normally differs from the Component pointer of the
// same object. A look-up has to return the adjusted address.
struct TappedBase : Base, Tapped {};
}  // namespace

TEST_F(SceneCacheTest, ComponentLookUpsByTypeAnswerWhatACastAnswers) {
    GameObject* o = scene().CreateObject("o");
    // The order matters. Other comes first and is no Base, so look-ups have to pass over it. Leaf
    // comes before Middle and Base, so the most derived object must answer for both of its bases.
    Component* made[] = {o->AddComponent<Other>(), o->AddComponent<Leaf>(), o->AddComponent<Middle>(),
                         o->AddComponent<Base>(), o->AddComponent<TappedBase>()};
    // Twice: the first asks work answers out, the second reads them back.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(o->GetComponent<Base>(), dynamic_cast<Base*>(made[1])) << round;  // the first that is one
        EXPECT_EQ(o->GetComponent<Middle>(), dynamic_cast<Middle*>(made[1])) << round;
        EXPECT_EQ(o->GetComponent<Leaf>(), made[1]) << round;
        EXPECT_EQ(o->GetComponent<Other>(), made[0]) << round;
        EXPECT_EQ(o->GetComponent<TappedBase>(), made[4]) << round;
        EXPECT_EQ(o->GetComponent<Tapped>(), dynamic_cast<Tapped*>(made[4])) << round;
        // A type the object does not have: in the second round the remembered answer must still be
        // a no.
        EXPECT_EQ(o->GetComponent<Camera>(), nullptr) << round;
        std::vector<Base*> bases;
        // The object has no children, so the result shows that its own components are included, in
        // the order they were added.
        o->GetComponentsInChildren(bases);
        EXPECT_EQ(bases, (std::vector<Base*>{dynamic_cast<Base*>(made[1]), dynamic_cast<Base*>(made[2]),
                                             dynamic_cast<Base*>(made[3]), dynamic_cast<Base*>(made[4])}))
            << round;
        std::vector<Tapped*> tapped;
        o->GetComponentsInChildren(tapped);
        EXPECT_EQ(tapped, (std::vector<Tapped*>{dynamic_cast<Tapped*>(made[4])})) << round;
    }
    scene().Destroy(made[1]);  // destroyed: skipped at once
    // What is remembered about a type must not tie the answer to one instance: with the Leaf gone,
    // the next component that is a Base is the Middle.
    EXPECT_EQ(o->GetComponent<Base>(), dynamic_cast<Base*>(made[2]));
    EXPECT_EQ(o->GetComponent<Leaf>(), nullptr);
}

// [SECTION] Cameras

TEST_F(SceneCacheTest, MainCameraFollowsCamerasAddedHiddenRetaggedAndDestroyed) {
    GameObject* first = scene().CreateObject("first");
    auto* c1 = first->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), c1);
    GameObject* rig = scene().CreateObject("rig");
    GameObject* second = scene().CreateObject("second", rig);
    auto* c2 = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), c1);  // untagged: the first in tree order
    // A plain field write that tells the scene nothing, so the tag cannot be part of what the
    // camera list remembers.
    second->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), c2);  // a tag is read at each call
    // Hides the camera through its parent, while its own object and component stay switched on.
    rig->SetActive(false);
    EXPECT_EQ(Camera::main(), c1);
    rig->SetActive(true);
    c2->SetEnabled(false);
    EXPECT_EQ(Camera::main(), c1);
    c2->SetEnabled(true);
    scene().Destroy(first);
    EXPECT_EQ(Camera::main(), c2);
    Frame();
    // Removes only the component. The other camera is already gone, so the answer is null at once,
    // without a frame in between.
    scene().Destroy(c2);
    EXPECT_EQ(Camera::main(), nullptr);
}

// [SECTION] Colliders

namespace {

struct Hits : Component {
    std::vector<std::string>* log = nullptr;
    // Log is used without a check, so it must be set before the first physics step; Box does that
    // as it creates the object.
    void OnTriggerEnter(GameObject* other) override { log->push_back(gameObject()->name() + ">" + other->name()); }
};

class ColliderCacheTest : public SceneCacheTest {
protected:
    std::vector<std::string> log;
    // The position is local, so with a parent it is relative to it. Without awake the object gets
    // no Rigidbody at all, and it can start an overlap only with a partner whose body is awake.
    GameObject* Box(const std::string& name, Vec3 pos, GameObject* parent = nullptr, bool awake = false) {
        GameObject* o = scene().CreateObject(name, parent);
        o->transform.localPosition = pos;
        o->AddComponent<BoxCollider>();
        if (awake) o->AddComponent<Rigidbody>();
        o->AddComponent<Hits>()->log = &log;
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

}  // namespace

TEST_F(ColliderCacheTest, HidingAParentTakesItsChildrensCollidersOutOfOverlapsAndPicking) {
    GameObject* grid = scene().CreateObject("grid");
    Box("plot", {0, 0, 0}, grid);
    grid->SetActive(false);
    // Half a unit from the plot, so the boxes overlap and only the hidden parent keeps the pair
    // from being reported.
    GameObject* mover = Box("mover", {0.5f, 0, 0}, nullptr, true);
    Frames(2);
    EXPECT_TRUE(log.empty());
    RaycastHit hit;
    // At x = -0.2 the ray passes through the plot, which spans -0.5 to 0.5, but misses the mover,
    // which spans 0 to 1. A hit could therefore only be the hidden plot.
    EXPECT_FALSE(engine.physics().Raycast(scene(), {{-0.2f, 0, -10}, {0, 0, 1}}, hit));

    grid->SetActive(true);
    Frames(1);
    // The plot stands before the mover in the tree, so its side is reported first although the
    // awake body belongs to the mover.
    EXPECT_EQ(log, (std::vector<std::string>{"plot>mover", "mover>plot"}));
    ASSERT_TRUE(engine.physics().Raycast(scene(), {{-0.2f, 0, -10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.object->name(), "plot");

    // Hidden and shown again between two steps of a remembered pair: still one overlap.
    grid->SetActive(false);
    // No step ran in between, so the physics never saw the plot missing and keeps the pair.
    grid->SetActive(true);
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
    // Hidden for a step: forgotten, and reported again when it comes back.
    grid->SetActive(false);
    Frames(1);
    EXPECT_EQ(engine.physics().TouchingCount(), 0u);
    grid->SetActive(true);
    Frames(1);
    // Two overlaps have been reported so far, each once to either side.
    EXPECT_EQ(log.size(), 4u);
    // A reparented collider is found under its new parent.
    mover->SetParent(grid, true);
    // The mover kept its world position when it became a child, so moving the grid carries both
    // boxes along. Had either box stayed behind, the pair would have come apart.
    grid->transform.localPosition = {100, 0, 0};
    Frames(1);
    EXPECT_EQ(engine.physics().TouchingCount(), 1u);  // both moved together: still overlapping
}

TEST_F(ColliderCacheTest, APairAtRestIsKeptUntilOneSideMovesAwayWhileAsleep) {
    GameObject* plot = Box("plot", {0, 0, 0});
    GameObject* build = Box("build", {0, 0.5f, 0}, nullptr, true);
    Frames(1);
    ASSERT_EQ(log.size(), 2u);
    build->GetComponent<Rigidbody>()->Sleep();
    Frames(5);  // nothing moves: the remembered pair stays
    EXPECT_EQ(engine.physics().TouchingCount(), 1u);
    // The plot's parent-less transform changes while everything sleeps: the step must look.
    plot->transform.localPosition.x = 10;
    Frames(1);
    // Sleeping stops new pairs from starting, but an old pair must still end when its boxes no
    // longer overlap.
    EXPECT_EQ(engine.physics().TouchingCount(), 0u);
    plot->transform.localPosition.x = 0;
    Frames(3);
    EXPECT_EQ(log.size(), 2u);  // both asleep or static: a new overlap is not even looked for
    build->GetComponent<Rigidbody>()->WakeUp();
    Frames(1);
    EXPECT_EQ(log.size(), 4u);
    // A collider's own box resized while asleep counts as a move.
    build->GetComponent<Rigidbody>()->Sleep();
    // Shifts the box to x = 4.5 to 5.5 while the object stays where it is, so the change shows in
    // the collider alone and not in any transform.
    build->GetComponent<BoxCollider>()->center = {5, 0, 0};
    Frames(1);
    EXPECT_EQ(engine.physics().TouchingCount(), 0u);
}

// The overlap report of many boxes moving about, some awake, checked against every pair
// tested in tree order with the rules written in Physics.h.
TEST_F(ColliderCacheTest, SweepReportsWhatTestingEveryPairReports) {
    std::mt19937 rng(5);
    // X spans -12 to 12, while y and z are divided by 4 and span only -3 to 3. Boxes of up to 6
    // units thus often overlap on those two axes, and x decides many of the pairs.
    std::uniform_real_distribution<float> pos(-12, 12), size(0.5f, 6);
    std::vector<GameObject*> objs;
    GameObject* group = scene().CreateObject("group");
    for (int i = 0; i < 40; ++i) {
        GameObject* o = Box("b" + std::to_string(i), {pos(rng), pos(rng) / 4, pos(rng) / 4},
                            i % 3 == 0 ? group : nullptr, i % 4 == 0);
        o->GetComponent<BoxCollider>()->size = {size(rng), size(rng), size(rng)};
        // Of the ten objects with a body, the five whose index divides by 8 fall asleep: 0, 8, 16,
        // 24 and 32 sleep, while 4, 12, 20, 28 and 36 stay awake.
        if (i % 4 == 0 && i % 8 == 0) o->GetComponent<Rigidbody>()->Sleep();
        if (i % 10 == 0) o->AddComponent<BoxCollider>()->center = {2, 0, 0};  // two boxes, one pair
        objs.push_back(o);
    }

    // The pairs the reference remembers from one step to the next, each stored with the smaller id
    // first so that a pair has one key whichever object comes first.
    std::set<std::pair<ObjectId, ObjectId>> touching;
    // Works out the reports of one step by testing every pair of boxes. It also moves touching
    // forward, so it has to be called exactly once for each real step.
    auto expectedStep = [&] {
        struct B {
            GameObject* o;
            std::pair<Vec3, Vec3> b;
            bool awake;
        };
        std::vector<B> boxes;
        // The order of this list decides the order of the expected reports, and the log is
        // compared entry by entry.
        for (BoxCollider* c : scene().FindObjectsOfType<BoxCollider>()) {
            if (!c->IsActiveAndEnabled()) continue;
            auto* rb = c->gameObject()->GetComponent<Rigidbody>();
            boxes.push_back({c->gameObject(), c->WorldBounds(), rb && rb->IsActiveAndEnabled() && !rb->IsSleeping()});
        }
        std::set<std::pair<ObjectId, ObjectId>> now;
        std::vector<std::string> out;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const B& a = boxes[i];
                const B& b = boxes[j];
                // Two boxes on one object never form a pair, however much they overlap.
                if (a.o == b.o || !Physics::BoundsOverlap(a.b, b.b)) continue;
                const ObjectId ia = a.o->Id(), ib = b.o->Id();
                const std::pair<ObjectId, ObjectId> key{std::min(ia, ib), std::max(ia, ib)};
                // Objects can have two boxes, so a pair can turn up again through another box. It
                // counts once.
                if (now.count(key)) continue;
                if (touching.count(key)) {
                    // A remembered pair stays while it overlaps, even with both bodies asleep, and
                    // reports nothing again.
                    now.insert(key);
                } else if (a.awake || b.awake) {
                    now.insert(key);
                    // Named in list order and not in id order; the key above is sorted only for
                    // the look-up.
                    out.push_back(a.o->name() + ">" + b.o->name());
                    out.push_back(b.o->name() + ">" + a.o->name());
                }
            }
        // Pairs not met in this round are dropped here, so they count as new if they overlap again
        // later. Two sleeping objects that were not remembered are not added either.
        touching = now;
        return out;
    };

    for (int step = 0; step < 300; ++step) {
        for (int k = 0; k < 4; ++k) {
            GameObject* o = objs[rng() % objs.size()];
            switch (rng() % 5) {
                case 0: o->transform.localPosition.x = pos(rng); break;
                case 1: o->SetActive(!o->activeSelf()); break;
                case 2:
                    // Objects without a body are left as they are.
                    if (auto* rb = o->GetComponent<Rigidbody>()) rb->IsSleeping() ? rb->WakeUp() : rb->Sleep();
                    break;
                // Moves the fourteen boxes under the group in one edit that touches none of their
                // own transforms.
                case 3: group->transform.localPosition.x = pos(rng) / 3; break;
                default: break;  // some steps see the same boxes again
            }
        }
        // Taken before the real step from the same state, so both sides start from the same boxes
        // and the same remembered pairs.
        std::vector<std::string> expected = expectedStep();
        log.clear();
        engine.physics().Step(scene());
        ASSERT_EQ(log, expected) << "step " << step;
        // The log shows only new pairs. The count also catches a pair wrongly kept or forgotten
        // without any report.
        ASSERT_EQ(engine.physics().TouchingCount(), touching.size()) << "step " << step;
    }
}
