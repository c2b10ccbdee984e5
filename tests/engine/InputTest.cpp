// Pointer routing: widgets first, the 3D scene only when no widget catches the press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

using namespace eng;

namespace {

// Sends pointer events through a real engine and checks who receives them: widgets on a canvas, or
// a cube with a collider behind them. Handlers and listeners write short entries into the
// fixture's log, so one comparison covers the receivers, their order and any event that should not
// have come. Events are queued on the input and handled by the next engine step, which the press,
// move and release helpers run at once. The scrolling tests extend the same scene with a list and
// a button inside it.
struct MouseLog : Component {
    // Borrowed from the fixture and used without a null check, so it has to be set before the
    // first event arrives.
    std::vector<std::string>* log = nullptr;
    void OnMouseDown() override { log->push_back("down " + gameObject()->name()); }
    void OnMouseUp() override { log->push_back("up " + gameObject()->name()); }
};

// Records every pointer event that reaches it.
struct Listener : PointerHandler {
    std::vector<std::string>* log = nullptr;
    // The mask says which events an object takes. Asking for all of them makes the listener the
    // receiver for anything that lands on it or on a child without a handler.
    unsigned handledEvents() const override { return PointerEvents::All; }
    void Note(const char* what) { log->push_back(std::string(what) + " " + gameObject()->name()); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begindrag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("enddrag"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
};

class InputTest : public ::testing::Test {
public:  // the case tables below build their scenes through these
    // Screen positions in pixels, with y growing downwards. The first lies over the cube and over
    // widgets placed at offset zero; the second is clear of both.
    static constexpr Vec2 kCentre{270, 480};
    static constexpr Vec2 kCorner{10, 10};

    void SetUp() override {
        engine.SetScreenSize(540, 960);
        GameObject* cam = scene().CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0, 0, -10};  // looking along +z at the origin
        cam->AddComponent<Camera>();
        // A box in front of the camera, under the middle of the screen.
        cube = scene().CreateObject("Cube");
        cube->AddComponent<BoxCollider>()->size = {4, 4, 4};
        cube->AddComponent<MouseLog>()->log = &log;
        canvas = Canvas::Create(scene(), "Canvas", 0, 0.0f);
    }
    Scene& scene() { return engine.scene(); }
    GameObject* root() { return canvas->gameObject(); }
    // The position is an offset from the middle of the parent with y upwards, the reverse of the
    // screen: {0, 300} is drawn around y = 480 - 300 = 180.
    Image* AddImage(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
        return RectTransform::Create(parent, name, AnchorPreset::MiddleCenter, pos, size)->gameObject()->AddComponent<Image>();
    }
    Button* AddButton(const std::string& name, Vec2 pos = {}, Vec2 size = {200, 100}) {
        // The image gives the button an area that can be hit; the button adds the behaviour.
        Image* img = AddImage(root(), name, pos, size);
        auto* b = img->gameObject()->AddComponent<Button>();
        // This listener is added first, so "click" and the name come before anything a test's own
        // listeners log. The name is captured by value because the listener outlives this call.
        b->onClick.AddListener([this, name] { log.push_back("click " + name); });
        return b;
    }
    void Frame() { engine.Step(1.0 / 30); }
    void Press(Vec2 p) { engine.input().Push(PointerPhase::Down, p); Frame(); }
    void MoveTo(Vec2 p) { engine.input().Push(PointerPhase::Move, p); Frame(); }
    void Release(Vec2 p) { engine.input().Push(PointerPhase::Up, p); Frame(); }
    // Press and release fall in separate frames, so the pressed state exists for one whole step.
    void Tap(Vec2 p) { Press(p); Release(p); }

    Engine engine;
    Canvas* canvas = nullptr;
    GameObject* cube = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(InputTest, PressOnAButtonOverAColliderClicksOnlyTheButton) {
    Button* b = AddButton("Buy");
    Press(kCentre);
    EXPECT_TRUE(engine.input().pressOnUi());
    EXPECT_TRUE(b->pressed());
    Release(kCentre);
    EXPECT_EQ(log, (Log{"click Buy"}));
    EXPECT_FALSE(b->pressed());
}

TEST_F(InputTest, PressThatNoWidgetCatchesReachesThe3DObject) {
    struct Case {
        const char* cover;
        // A plain function pointer is enough because the builders capture nothing; they get the
        // fixture as their argument.
        void (*make)(InputTest&);
    };
    const Case cases[] = {
        {"nothing", [](InputTest&) {}},
        {"a panel without a graphic", [](InputTest& t) { RectTransform::Create(t.root(), "Panel", AnchorPreset::StretchAll, {}, {}); }},
        {"an image that lets presses through",
         [](InputTest& t) { t.AddImage(t.root(), "Glass", {}, {400, 400})->raycastTarget = false; }},
        {"an image under a group that lets presses through",
         [](InputTest& t) { t.AddImage(t.root(), "Ghost", {}, {400, 400})->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"an image switched off", [](InputTest& t) { t.AddImage(t.root(), "Off", {}, {400, 400})->gameObject()->SetActive(false); }},
        {"an image elsewhere", [](InputTest& t) { t.AddImage(t.root(), "Far", {200, 400}, {50, 50}); }},
    };
    // The cases share one scene, so each must begin with an empty log and leave an empty canvas,
    // or an earlier cover would still be there for the next press.
    for (const auto& c : cases) {
        log.clear();
        c.make(*this);
        Press(kCentre);
        EXPECT_FALSE(engine.input().pressOnUi()) << c.cover;
        Release(kCorner);  // released away from the cube: the release still goes to it
        EXPECT_EQ(log, (Log{"down Cube", "up Cube"})) << c.cover;
        // Counting down keeps the remaining indexes valid even if a destroyed child leaves the
        // list at once.
        for (size_t i = root()->children().size(); i-- > 0;) scene().Destroy(root()->GetChild(static_cast<int>(i)));
        Frame();
    }
}

TEST_F(InputTest, ReleaseGoesToThePressedObjectOnlyWhileItLives) {
    Press(kCentre);
    // Destroyed between press and release, so the input still has a pressed object on record but
    // must not send it the release.
    scene().Destroy(cube);
    Release(kCentre);
    EXPECT_EQ(log, (Log{"down Cube"}));
    Tap(kCorner);  // nothing there
    EXPECT_EQ(log, (Log{"down Cube"}));
}

TEST_F(InputTest, ButtonClicksOnlyWhenReleasedOverIt) {
    Button* b = AddButton("Buy");
    Press(kCentre);
    MoveTo(kCorner);
    EXPECT_FALSE(b->pressed());  // the shrunk look ends when the pointer leaves
    Release(kCorner);
    EXPECT_TRUE(log.empty());
    // Leaving and coming back before the release still clicks.
    Press(kCentre);
    MoveTo(kCorner);
    MoveTo(kCentre);
    EXPECT_TRUE(b->pressed());
    Release(kCentre);
    EXPECT_EQ(log, (Log{"click Buy"}));
    // A press elsewhere released over the button is no click either.
    log.clear();
    // The wall covers y 130 to 230 and catches the press at 180, keeping it from the cube. The
    // button spans 430 to 530, so only the release happens over it.
    AddImage(root(), "Wall", {0, 300}, {540, 100});
    Press({270, 180});
    Release(kCentre);
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, PressedButtonDrawsShrunk) {
    Button* b = AddButton("Buy");
    std::vector<UiDrawItem> items;
    Press(kCentre);
    UiSystem::CollectDrawList(scene(), items);
    // The button's image is the sole thing on the canvas to draw, so item 0 is known to be it.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].size.x, 200 * b->pressedScale, 1e-3);
    EXPECT_FLOAT_EQ(items[0].color.r, b->pressedTint.r);
    Release(kCentre);
    // The list is reused: item 0 must now describe the released button, so collecting replaces the
    // old contents.
    UiSystem::CollectDrawList(scene(), items);
    EXPECT_NEAR(items[0].size.x, 200, 1e-3);
}

// The layout asks each handler on the object for its scale: one that never scales (here a
// wheel listener added first) leaves the decision to the button after it.
TEST_F(InputTest, PressedButtonDrawsShrunkBehindAHandlerThatNeverScales) {
    struct WheelOnly : PointerHandler {
        unsigned handledEvents() const override { return PointerEvents::Scroll; }
    };
    Image* img = AddImage(root(), "Buy", {}, {200, 100});
    img->gameObject()->AddComponent<WheelOnly>();
    Button* b = img->gameObject()->AddComponent<Button>();
    std::vector<UiDrawItem> items;
    Press(kCentre);
    ASSERT_TRUE(b->pressed());
    UiSystem::CollectDrawList(scene(), items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].size.x, 200 * b->pressedScale, 1e-3);
    Release(kCentre);
    UiSystem::CollectDrawList(scene(), items);
    EXPECT_NEAR(items[0].size.x, 200, 1e-3);
}

TEST_F(InputTest, ButtonThatCannotBeUsedIgnoresPressesButStillCatchesThem) {
    Button* b = AddButton("Buy");
    // The button can be blocked by its own flag or by a group on its object. Each is tried alone,
    // with a tap and with Click, and both must be refused.
    b->interactable = false;
    Tap(kCentre);
    EXPECT_FALSE(b->Click());
    b->interactable = true;
    b->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Tap(kCentre);
    EXPECT_FALSE(b->Click());
    EXPECT_TRUE(log.empty());  // neither clicks nor a press on the cube below
}

TEST_F(InputTest, HandlerMayDestroyItsOwnButton) {
    Button* b = AddButton("Close");
    GameObject* obj = b->gameObject();
    // Destroying the button in the middle of its click must not cut the click short: the listener
    // added after this one still runs.
    b->onClick.AddListener([this, obj] {
        log.push_back("destroy");
        scene().Destroy(obj);
    });
    b->onClick.AddListener([this] { log.push_back("after"); });
    Tap(kCentre);
    EXPECT_EQ(log, (Log{"click Close", "destroy", "after"}));
    log.clear();
    Tap(kCentre);  // the button is gone: the cube gets the press now
    EXPECT_EQ(log, (Log{"down Cube", "up Cube"}));
}

TEST_F(InputTest, ListenerRemovedDuringAClickIsNotCalled) {
    Button* b = AddButton("Once");
    // Clears the list while it is being called. The fixture's listener has already run by then,
    // and "late" is still waiting and must be dropped.
    b->onClick.AddListener([b] { b->onClick.RemoveAllListeners(); });
    b->onClick.AddListener([this] { log.push_back("late"); });
    EXPECT_TRUE(b->Click());
    EXPECT_EQ(log, (Log{"click Once"}));
    // Click reports that the button accepted the click, not that someone heard it: it returns true
    // even with no listeners left.
    EXPECT_TRUE(b->Click());
    EXPECT_EQ(log, (Log{"click Once"}));
}

TEST_F(InputTest, ClickHelperRunsListenersLikeAPress) {
    Button* b = AddButton("Buy");
    EXPECT_TRUE(b->Click());
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(b->Click());
    EXPECT_EQ(log, (Log{"click Buy"}));
}

TEST_F(InputTest, EventsGoToTheNearestHandler) {
    Image* panel = AddImage(root(), "Panel", {}, {300, 300});
    panel->gameObject()->AddComponent<Listener>()->log = &log;
    // The icon has no handler of its own, so events that hit it go up to the panel.
    AddImage(panel->gameObject(), "Icon", {}, {50, 50});
    Press(kCentre);  // on the icon: the panel's listener takes it
    // The two moves are 5 and 80 pixels from the press; the drag begins with the second, and its
    // first drag event follows in the same frame.
    MoveTo({270, 485});  // within the drag threshold
    MoveTo({270, 560});  // beyond it
    Release({270, 560});
    // The panel takes both the press and the drag, so a release over it still counts as a click.
    // The drop is reported before the drag ends.
    EXPECT_EQ(log, (Log{"enter Panel", "down Panel", "begindrag Panel", "drag Panel", "up Panel", "click Panel",
                        "drop Panel", "enddrag Panel"}));
}

TEST_F(InputTest, ToggleFlipsOnClickAndShowsItsCheckOnlyWhileOn) {
    Image* box = AddImage(root(), "Sound", {}, {100, 100});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    Image* check = AddImage(box->gameObject(), "Check", {}, {40, 40});
    // Keeps the check mark out of the hit test, so presses land on the box beneath it.
    check->raycastTarget = false;
    toggle->SetGraphic(check);
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    Tap(kCentre);
    // A new toggle starts switched on, so the first tap turns it off and the second on again.
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    Tap(kCentre);
    EXPECT_TRUE(check->enabled());
    // The second argument decides whether listeners are told; with false the value changes
    // silently, and just the two taps are heard.
    toggle->SetIsOn(false, false);  // a loaded state: no listener hears it
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(log.empty());  // the cube below got nothing
}

class ScrollInputTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        GameObject* view = AddImage(root(), "Scroll", {}, {300, 400})->gameObject();
        scroll = view->AddComponent<ScrollRect>();
        // The content is 1000 high in a view of 400, so it can scroll from 0 to 1000 - 400 = 600.
        // The content is a child of the view and is then handed to the scroll rect.
        content = RectTransform::Create(view, "Content", AnchorPreset::StretchTop, {}, {0, 1000});
        scroll->SetContent(content);
        Image* row = AddImage(content->gameObject(), "Row", {}, {300, 100});
        // The row begins 150 below the top of the content and is 100 high, so its middle is 200
        // down, halfway through the view of 400.
        row->rectTransform()->Set(AnchorPreset::StretchTop, {0, -150}, {0, 100});  // centre of the screen
        row->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { log.push_back("click Row"); });
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollInputTest, DragScrollsTheContentAndCancelsTheClick) {
    Press(kCentre);
    MoveTo({270, 475});  // a few pixels: still a tap
    EXPECT_FALSE(engine.input().dragging());
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
    MoveTo({270, 380});  // 100 px up: the content follows the finger
    EXPECT_TRUE(engine.input().dragging());
    // The distance counts from the press, 480 - 380 = 100, not from the point where the drag was
    // recognised, so the content does not lag behind the finger.
    EXPECT_NEAR(content->anchoredPosition.y, 100, 1e-3);
    MoveTo({270, -2000});  // far beyond the end: clamped
    // Held at the end of the range, 1000 - 400 = 600, however far the pointer goes.
    EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3);
    Release({270, -2000});
    EXPECT_TRUE(log.empty());
    // A short wobble is still a click on the row.
    scroll->SetVerticalNormalizedPosition(1);
    Press(kCentre);
    // Moves of 2 and 4 pixels stay under the drag threshold, so the row's button keeps the press
    // and gets its click.
    MoveTo({272, 484});
    Release({272, 484});
    EXPECT_EQ(log, (Log{"click Row"}));
}

TEST_F(ScrollInputTest, WheelScrollsTheViewUnderThePointer) {
    engine.input().Scroll(kCentre, -2);  // towards the user: further down the list
    Frame();
    EXPECT_NEAR(content->anchoredPosition.y, 2 * scroll->scrollSensitivity, 1e-3);
    // Far more than the way back to the top, so the position stops at 0 instead of going negative.
    engine.input().Scroll(kCentre, 100);
    Frame();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
    // The view covers x 120 to 420, so the corner is outside it. The same amount moved the list
    // down before, so staying at 0 shows that the wheel was ignored here.
    engine.input().Scroll(kCorner, -2);  // not over the view
    Frame();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
}

}  // namespace
