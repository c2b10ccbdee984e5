// The small interface scripts: the event listener, the typewriter, the screen-shape
// adaptation and the two invisible tap areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "services/ImageScript.h"
#include "services/MyCanvasScaler.h"
#include "services/NoDrawingRayCast.h"
#include "services/Typewriter.h"
#include "services/UIScale.h"
#include "services/UUIEventListener.h"

namespace {

// Drives small interface components on a bare 540x960 screen and checks the label, layout or tap
// target that results. The fixture puts widgets in the middle of one canvas, so a tap at {270,
// 480} falls on them, and engine steps of a thirtieth of a second deliver input and move time on.
// Typewriter and UIScale need such steps before they act, while MyCanvasScaler has done its work
// as soon as it is added. The shape tests therefore set the screen size before they build
// anything.
constexpr double kFrame = 1.0 / 30;

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetScreenSize(540, 960);
        canvas = eng::Canvas::Create(engine.scene(), "Canvas", 0, 0.0f);
    }
    void Run(double seconds) {
        // The small allowance keeps rounding in the summed t from adding a frame. A part of a
        // frame counts as a whole one: Run(0.35) covers 10.5 frames and takes 11 steps.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
    }
    // Widgets of the default size cover each other exactly, which the tap tests use to see which
    // of two gets the tap.
    eng::GameObject* Widget(const std::string& name, eng::Vec2 size = {200, 200}) {
        return eng::RectTransform::Create(canvas->gameObject(), name, eng::AnchorPreset::MiddleCenter, {}, size)->gameObject();
    }
    void Click(eng::Vec2 p) {
        // Press and release are queued together and handled in a single step, so a click needs no
        // second frame.
        engine.input().Push(eng::PointerPhase::Down, p);
        engine.input().Push(eng::PointerPhase::Up, p);
        engine.Step(kFrame);
    }

    eng::Engine engine;
    eng::Canvas* canvas = nullptr;
};

// [SECTION] Event listener

TEST_F(WidgetsTest, GetAddsOneListenerAndReturnsTheSameOneAfterwards) {
    EXPECT_EQ(UUIEventListener::Get(nullptr), nullptr);
    eng::GameObject* go = Widget("Button");
    UUIEventListener* first = UUIEventListener::Get(go);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UUIEventListener::Get(go), first);
    // The search includes the object itself, so a second listener added by the repeated Get would
    // make the count 2.
    std::vector<UUIEventListener*> all;
    go->GetComponentsInChildren(all);
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(WidgetsTest, AClickCallsTheSlotWithTheListenersObjectAndUnsetSlotsPassToTheParent) {
    // Panel and Icon share a centre, so the tap lands on both areas with Icon in front. The images
    // make them targets for taps.
    eng::GameObject* parent = Widget("Panel", {400, 400});
    parent->AddComponent<eng::Image>();
    auto* child = eng::RectTransform::Create(parent, "Icon", eng::AnchorPreset::MiddleCenter, {}, {100, 100})->gameObject();
    child->AddComponent<eng::Image>();
    std::vector<std::string> heard;
    // Each listener fills one slot. Icon takes the press, but has no onClick, so the click rises
    // to Panel and is reported with Panel's name, not that of the object tapped.
    UUIEventListener::Get(parent)->onClick = [&](eng::GameObject* o) { heard.push_back("click " + o->name()); };
    UUIEventListener::Get(child)->onDown = [&](eng::GameObject* o) { heard.push_back("down " + o->name()); };
    Click({270, 480});
    EXPECT_EQ(heard, (std::vector<std::string>{"down Icon", "click Panel"}));
}

TEST_F(WidgetsTest, EverySlotOfTheListenerIsCalledWithItsObject) {
    eng::GameObject* go = Widget("Button");
    UUIEventListener* l = UUIEventListener::Get(go);
    std::vector<std::string> heard;
    // The returned slot refers to heard, a local of this test, so it must not be called once the
    // test body has ended.
    auto hear = [&](const char* what) {
        return [&heard, what](eng::GameObject* o) { heard.push_back(std::string(what) + " " + o->name()); };
    };
    l->onSelect = hear("select");
    l->onUpdateSelect = hear("update");
    l->onDeSelect = hear("deselect");
    l->onMove = hear("move");
    // The handlers are called directly, without input or selection, so this checks only the path
    // from handler to slot.
    l->OnSelect();
    l->OnUpdateSelected();
    l->OnMove();
    l->OnDeselect();
    EXPECT_EQ(heard, (std::vector<std::string>{"select Button", "update Button", "move Button", "deselect Button"}));
    // A slot for any part of a drag takes the whole drag.
    l->onDrag = hear("drag");
    namespace E = eng::PointerEvents;
    EXPECT_EQ(l->handledEvents() & (E::BeginDrag | E::Drag | E::EndDrag), E::BeginDrag | E::Drag | E::EndDrag);
}

// [SECTION] Typewriter

TEST_F(WidgetsTest, TypesOneCharacterPerStepTheFirstAtOnce) {
    auto* label = Widget("Label")->AddComponent<eng::Text>();
    label->text = "Merge!";
    auto* tw = label->gameObject()->AddComponent<Typewriter>();
    // Seconds per character. With 0.2 the second character is due 0.2 s after the first and the
    // third not before 0.4 s.
    tw->fSpeed = 0.2f;
    engine.Step(kFrame);
    EXPECT_EQ(label->text, "M");
    // The extra frame makes sure the second character's time has passed, and still ends well
    // before the third is due.
    Run(0.2 + kFrame);
    EXPECT_EQ(label->text, "Me");
    Run(1.0);
    EXPECT_EQ(label->text, "Merge!");
    EXPECT_FALSE(tw->typing()) << "the last character ends the repetition";
}

TEST_F(WidgetsTest, ANewTextWhileTypingRestartsWithTheNewSentence) {
    auto* label = Widget("Label")->AddComponent<eng::Text>();
    label->text = "Welcome to the borough";
    auto* tw = label->gameObject()->AddComponent<Typewriter>();
    Run(0.35);
    // rfind with position 0 matches only at the start, so this asks for at least three typed
    // characters. It proves that typing was under way before the text is replaced.
    ASSERT_EQ(label->text.rfind("Wel", 0), 0u);
    label->text = "New plots!";
    // Nothing tells the typewriter about the change: within one step it takes the label's foreign
    // text as its new sentence and types the first character.
    engine.Step(kFrame);
    EXPECT_EQ(tw->fullText(), "New plots!");
    EXPECT_EQ(label->text, "N");
    Run(2);
    EXPECT_EQ(label->text, "New plots!");
}

TEST_F(WidgetsTest, TypesWholeCharactersOfAnyScript) {
    auto* label = Widget("Label")->AddComponent<eng::Text>();
    // Each of these characters takes three bytes in UTF-8, so typing byte by byte would show a
    // broken character first.
    label->text = "合成城镇";
    label->gameObject()->AddComponent<Typewriter>();
    engine.Step(kFrame);
    EXPECT_EQ(label->text, "合");
    Run(0.1 + kFrame);
    EXPECT_EQ(label->text, "合成");
}

// [SECTION] Screen shapes

struct ShapeCase {
    const char* what;
    int width, height;
    float cameraSize;
    bool columnPanel;  // true: a centred 540-wide column; false: stretched over the parent
    // Checked only for a column panel; the stretched cases leave it at 0.
    float panelHeight;
    float matchWidthOrHeight;
    float backgroundY;
};

// GoogleTest finds this overload by the argument's type and uses it to name the case in a failure,
// where it would otherwise print raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.what << " " << c.width << "x" << c.height; }

// WidgetsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ScreenShapeTest : public WidgetsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ScreenShapeTest, AdaptsTheCameraTheCanvasThePanelAndTheBackground) {
    const ShapeCase& c = GetParam();
    engine.SetScreenSize(c.width, c.height);
    auto* camObj = engine.scene().CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<eng::Camera>();
    camObj->AddComponent<MyCanvasScaler>(MyCanvasScaler::MainCamera);
    // Starts at a match of 0.5, which none of the cases expects, so the value checked below must
    // come from the component.
    auto* root = eng::Canvas::Create(engine.scene(), "Ui", 1, 0.5f)->gameObject();
    root->AddComponent<MyCanvasScaler>(MyCanvasScaler::OutCanvas);
    // Offset 5 and size 300 fit neither branch below, so a panel left untouched fails in all
    // cases.
    auto* panel = eng::RectTransform::Create(root, "Panel", eng::AnchorPreset::MiddleCenter, {5, 5}, {300, 300});
    panel->gameObject()->AddComponent<MyCanvasScaler>(MyCanvasScaler::InCanvas);
    auto* back = eng::RectTransform::Create(root, "Back", eng::AnchorPreset::StretchAll, {}, {});
    back->gameObject()->AddComponent<MyCanvasScaler>(MyCanvasScaler::InBackGround);

    EXPECT_FLOAT_EQ(cam->orthographicSize, c.cameraSize);
    EXPECT_FLOAT_EQ(root->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight, c.matchWidthOrHeight);
    EXPECT_FLOAT_EQ(back->gameObject()->transform.localPosition.y, c.backgroundY);
    if (c.columnPanel) {
        EXPECT_EQ(panel->anchorMin, (eng::Vec2{0.5f, 1.0f}));
        EXPECT_EQ(panel->anchorMax, (eng::Vec2{0.5f, 1.0f}));
        EXPECT_FLOAT_EQ(panel->sizeDelta.x, 540);
        // Scaled to a width of 540, a 1080x2340 screen is 1170 high. A column of 1140 at the
        // bottom leaves 30 free above, which puts its middle 15 below the centre, hence -15.
        EXPECT_NEAR(panel->sizeDelta.y, c.panelHeight, 1.0);
        EXPECT_NEAR(panel->localPosition().y, -15, 1e-3);
    } else {
        EXPECT_EQ(panel->anchorMin, (eng::Vec2{0, 0}));
        EXPECT_EQ(panel->anchorMax, (eng::Vec2{1, 1}));
        EXPECT_EQ(panel->sizeDelta, (eng::Vec2{0, 0}));
        EXPECT_EQ(panel->localPosition(), (eng::Vec2{0, 0}));
        EXPECT_EQ(panel->rect().width, root->GetComponent<eng::RectTransform>()->rect().width) << "stretched";
    }
}

// The heights are about 2.17, 1.78 and 1.5 times the width, one case for each shape. The text in
// what becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Phones, ScreenShapeTest,
                         ::testing::Values(ShapeCase{"tall_1080x2340", 1080, 2340, 160, true, 1140, 0, 30},
                                           ShapeCase{"common_1080x1920", 1080, 1920, 150, false, 0, 0, 0},
                                           ShapeCase{"wide_1080x1620", 1080, 1620, 140, false, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(WidgetsTest, AnInCanvasPanelWithoutAParentRectangleIsLeftAlone) {
    engine.SetScreenSize(1080, 2340);
    auto* loose = engine.scene().CreateObject("Loose");
    auto* rt = loose->AddComponent<eng::RectTransform>();
    // On this tall screen a panel with a parent becomes a column, so an unchanged 10x20 shows that
    // the missing parent stopped the change.
    rt->sizeDelta = {10, 20};
    loose->AddComponent<MyCanvasScaler>(MyCanvasScaler::InCanvas);
    EXPECT_EQ(rt->sizeDelta, (eng::Vec2{10, 20}));
}

TEST_F(WidgetsTest, UIScaleMatchesWidthAndHeightEquallyWhenItStarts) {
    canvas->gameObject()->AddComponent<UIScale>();
    // UIScale acts when it starts, which takes a step. The fixture's canvas was created with a
    // match of 0, so 0.5 is its doing.
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(canvas->gameObject()->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight, 0.5f);
}

// [SECTION] Tap areas

TEST_F(WidgetsTest, NoDrawingRayCastCatchesTapsAndDrawsNothing) {
    auto* under = Widget("Under");
    under->AddComponent<eng::Image>();
    auto* area = Widget("Area");
    area->AddComponent<NoDrawingRayCast>();
    // Both widgets cover the tapped point and Area was added later, so it lies in front and must
    // take the tap although it has no image.
    EXPECT_EQ(eng::UiSystem::Raycast(engine.scene(), {270, 480}), area);
    std::vector<eng::UiDrawItem> items;
    eng::UiSystem::CollectDrawList(engine.scene(), items);
    for (auto& it : items) EXPECT_NE(it.object, area) << "drawn";
}

TEST_F(WidgetsTest, ImageScriptLetsEveryTapThroughAndStretchesByDevice) {
    auto* under = Widget("Under");
    under->AddComponent<eng::Image>();
    auto* img = Widget("Stretched");
    img->AddComponent<ImageScript>();
    EXPECT_EQ(eng::UiSystem::Raycast(engine.scene(), {270, 480}), under);
    const std::string oldModel = eng::Application::DeviceModel();
    // The spaces around the model and the number after "iPad" do not prevent the match, while
    // "myipad" below gets the ordinary stretch. The two results differ only in height, 2.11
    // against 6.12.
    eng::Application::SetDeviceModel("  iPad13,4 ");
    engine.Step(kFrame);
    EXPECT_EQ(img->transform.localScale, (eng::Vec3{1.87f, 2.11f, 1}));
    // The model is shared by the whole process, so the old one is put back.
    eng::Application::SetDeviceModel(oldModel);
    for (const char* model : {"Pixel 8", "Desktop", "", "myipad"})
        EXPECT_EQ(ImageScript::ScaleFor(model), (eng::Vec3{1.87f, 6.12f, 1})) << model;
}

}  // namespace
