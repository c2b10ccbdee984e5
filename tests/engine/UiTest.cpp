// Layout, drawing order, alpha and raycasts of the UI widgets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace eng;

namespace {

// Each test runs on its own engine with a camera and one canvas. Anchored and local positions
// count y upwards, while screen rectangles, clip rectangles and raycast points are pixels from the
// top-left with y downwards, so the expected numbers below convert from one to the other.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // At this size the canvas scale is 1, as the first row of the scaler table states, so the
        // layout tests can use the same numbers for canvas units and pixels.
        engine.SetScreenSize(540, 960);
        GameObject* cam = scene().CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0, 0, 10};
        cam->AddComponent<Camera>();
        canvas = Canvas::Create(scene(), "Canvas", 0, 0.0f);
    }
    Scene& scene() { return engine.scene(); }
    GameObject* root() { return canvas->gameObject(); }
    // The Image goes on the same object as its RectTransform. Raycasts and draw items name that
    // object, so tests compare them with the returned image's gameObject().
    Image* AddImage(GameObject* parent, const std::string& name, AnchorPreset preset, Vec2 pos, Vec2 size) {
        RectTransform* rt = RectTransform::Create(parent, name, preset, pos, size);
        return rt->gameObject()->AddComponent<Image>();
    }
    // The list is collected anew on each call. A test can change the scene and call again, while a
    // vector taken earlier keeps the values of its own moment.
    std::vector<UiDrawItem> DrawList() {
        std::vector<UiDrawItem> items;
        UiSystem::CollectDrawList(scene(), items);
        return items;
    }
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> names;
        for (auto& it : DrawList()) names.push_back(it.object->name());
        return names;
    }

    Engine engine;
    Canvas* canvas = nullptr;
};

// Allows a thousandth of a unit per number for float rounding. A failure is reported inside this
// helper, so `what` has to tell which case it came from.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

// [SECTION] Layout

struct LayoutCase {
    const char* name;
    bool inPanel;  // under a 200 x 300 panel at (50, 0), scale `panelScale`, instead of the canvas
    float panelScale;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect screen;  // expected, pixels from the top-left
};

// On each axis the size is the parent's span between the anchors plus sizeDelta, and the pivot
// lands at anchoredPosition from the anchors. For "stretch with margins" the size is 540 - 40 =
// 500 by 960 - 60 = 900, and the centre moves 10 left and 10 down: left = 270 - 10 - 250 = 10, top
// = 480 + 10 - 450 = 40.
TEST_F(UiTest, LayoutOfAnchorsPivotAndSize) {
    const LayoutCase cases[] = {
        {"stretch over the canvas", false, 1, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
        {"stretch with margins", false, 1, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {-10, -10}, {10, 40, 500, 900}},
        {"top-left corner", false, 1, {0, 1}, {0, 1}, {0, 1}, {100, 50}, {20, -30}, {20, 30, 100, 50}},
        {"bottom-right corner", false, 1, {1, 0}, {1, 0}, {1, 0}, {80, 40}, {-10, 10}, {450, 910, 80, 40}},
        {"centre, pivot lower-left", false, 1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0}, {270, 380, 100, 100}},
        {"band along the top", false, 1, {0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, 0}, {0, 0, 540, 120}},
        {"corner of a panel", true, 1, {1, 1}, {1, 1}, {0.5f, 0.5f}, {20, 20}, {0, 0}, {410, 320, 20, 20}},
        {"stretch in a panel", true, 1, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {230, 340, 180, 280}},
        {"stretch in a half-scaled panel", true, 0.5f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {275, 410, 90, 140}},
    };
    for (const auto& c : cases) {
        GameObject* parent = root();
        if (c.inPanel) {
            // At scale 1 the panel spans x 220 to 420 and y 330 to 630 on screen, so a 20 x 20
            // widget centred on its top-right corner starts at (410, 320). At scale 0.5 the
            // stretched child is still laid out in the full panel as 180 x 280, then shrinks
            // around the panel's centre (320, 480) to 90 x 140.
            RectTransform* panel = RectTransform::Create(root(), "Panel", AnchorPreset::MiddleCenter, {50, 0}, {200, 300});
            panel->transform().localScale = {c.panelScale, c.panelScale, 1};
            parent = panel->gameObject();
        }
        RectTransform* rt = RectTransform::Create(parent, "Widget");
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->anchoredPosition = c.anchoredPosition;
        ExpectRect(rt->ScreenRect(), c.screen, c.name);
        // A panel case removes the panel it made. A canvas case removes just the widget, since its
        // parent is the canvas root that the later cases still need.
        scene().Destroy(c.inPanel ? parent : rt->gameObject());
    }
}

// StretchTop reads the size as a difference in width but a plain height: 540 - 20 = 520 wide, 120
// high. BottomCenter rests the widget's lower edge 40 above the screen's, so its top is at 960 -
// 40 - 80 = 840. SetOffsets takes the insets of the lower-left and then the upper-right corner,
// hence 10 from the left and 40 from the top.
TEST_F(UiTest, PresetsMatchTheirHandWrittenAnchors) {
    RectTransform* a = RectTransform::Create(root(), "A", AnchorPreset::StretchTop, {0, -10}, {-20, 120});
    ExpectRect(a->ScreenRect(), {10, 10, 520, 120}, "stretch top");
    RectTransform* b = RectTransform::Create(root(), "B", AnchorPreset::BottomCenter, {0, 40}, {300, 80});
    ExpectRect(b->ScreenRect(), {120, 840, 300, 80}, "bottom centre");
    RectTransform* c = RectTransform::Create(root(), "C", AnchorPreset::StretchAll);
    c->SetOffsets({10, 20}, {-30, -40});
    ExpectRect(c->ScreenRect(), {10, 40, 500, 900}, "offsets");
}

TEST_F(UiTest, WritingTheLocalPositionMovesTheRectangle) {
    // Anchored to the top centre: the anchor point is 480 units above the canvas centre.
    RectTransform* rt = RectTransform::Create(root(), "Panel", AnchorPreset::TopCenter, {0, -100}, {100, 100});
    // 480 - 100 = 380. The local position runs from the canvas centre to the pivot, which this
    // preset puts on the panel's top edge.
    EXPECT_NEAR(rt->localPosition().y, 380, 1e-4);
    // A write to the transform has to find its way back into the anchored position: -15 - 480 =
    // -495. On screen the top edge is then 15 below the middle, at 480 + 15 = 495.
    rt->transform().localPosition = {0, -15, 0};
    ExpectRect(rt->ScreenRect(), {220, 495, 100, 100}, "moved through the transform");
    EXPECT_NEAR(rt->anchoredPosition.y, -495, 1e-4);
    // The anchored position survives a change of screen size; the local position follows.
    engine.SetScreenSize(540, 1160);
    EXPECT_NEAR(rt->anchoredPosition.y, -495, 1e-4);
    // Half of the new height is 580, so the anchor moves up by 100 and the local position becomes
    // 85.
    EXPECT_NEAR(rt->localPosition().y, 580 - 495, 1e-4);
}

TEST_F(UiTest, RotatedWidgetHitsInsideItsTurnedRectangle) {
    Image* img = AddImage(root(), "Bar", AnchorPreset::MiddleCenter, {0, 0}, {200, 20});
    img->transform().localEulerAngles = {0, 0, 90};
    auto items = DrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].rotation, 90, 1e-3);
    // The item keeps the unturned size next to the rotation, while its rect holds the upright
    // bounds. Around (270, 480) the turned 200 x 20 bar spans x 260 to 280 and y 380 to 580.
    EXPECT_NEAR(items[0].size.x, 200, 1e-3);
    ExpectRect(items[0].rect, {260, 380, 20, 200}, "bounds of the turned bar");
    // This point is 80 above the centre: beyond the unturned bar's half height of 10, but within
    // the turned bar's 100. A hit test that left out the rotation would get both this line and the
    // next one wrong.
    EXPECT_EQ(UiSystem::Raycast(scene(), {270, 400}), img->gameObject());
    EXPECT_EQ(UiSystem::Raycast(scene(), {350, 480}), nullptr);  // inside the unturned bar only
}

// [SECTION] Canvas scaling

struct ScaleCase {
    int w, h;
    // 0 follows the width, 1 the height, and values between blend the two.
    float match;
    float scale;
};

// The scale comes from the screen measured against 540 x 960. At 1080 x 2340 the width gives 1080
// / 540 = 2 and the height 2340 / 960 = 2.4375. The blend is geometric, not linear: 540 x 1920 has
// the ratios 1 and 2, and a match of 0.5 gives the square root of 2 where an average would give
// 1.5.
TEST_F(UiTest, CanvasScalerFollowsWidthHeightOrBlend) {
    const ScaleCase cases[] = {
        {540, 960, 0, 1},       {1080, 1920, 0.5f, 2},     {1080, 2340, 0, 2},
        {1080, 2340, 1, 2.4375f}, {540, 1920, 0.5f, std::sqrt(2.0f)}, {1080, 2340, 7, 2.4375f},  // match clamps to 1
    };
    auto* scaler = root()->GetComponent<CanvasScaler>();
    for (const auto& c : cases) {
        engine.SetScreenSize(c.w, c.h);
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->EffectiveScaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
    }
    // A tall phone matched by width: the canvas is 540 wide and 1170 high, and a stretched
    // child covers every pixel.
    engine.SetScreenSize(1080, 2340);
    scaler->matchWidthOrHeight = 0;
    // The canvas size is the screen size divided by the scale, here 2.
    EXPECT_NEAR(canvas->Size().x, 540, 1e-3);
    EXPECT_NEAR(canvas->Size().y, 1170, 1e-3);
    RectTransform* full = RectTransform::Create(root(), "Full", AnchorPreset::StretchAll, {}, {});
    ExpectRect(full->ScreenRect(), {0, 0, 1080, 2340}, "full screen");
    // In this mode neither the screen size nor the match value counts; the factor is taken as it
    // is.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 3;
    EXPECT_FLOAT_EQ(canvas->EffectiveScaleFactor(), 3);
}

// [SECTION] Image fill

TEST_F(UiTest, FillAmountIsClampedAndShapesTheFilledPart) {
    Image* img = AddImage(root(), "Bar", AnchorPreset::MiddleCenter, {}, {100, 20});
    // NaN needs its own row because comparisons with it are false, so a clamp made of plain
    // comparisons can let it through. It has to end as 0, while infinity clamps to 1 like other
    // large values.
    const std::pair<float, float> clamps[] = {
        {0.3f, 0.3f}, {1.5f, 1}, {-0.2f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 1}};
    for (auto [in, out] : clamps) {
        img->SetFillAmount(in);
        EXPECT_FLOAT_EQ(img->fillAmount(), out) << in;
    }
    // FillUv works from the type, method, origin and amount as they are at the call, so the test
    // can switch the fields one by one. Origin 1 fills from the far edge, which puts the start of
    // a quarter fill at 1 - 0.25 = 0.75.
    img->type = Image::Type::Filled;
    img->SetFillAmount(0.25f);
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillOrigin = 1;
    ExpectRect(img->FillUv(), {0.75f, 0, 0.25f, 1}, "from the right");
    img->fillMethod = Image::FillMethod::Vertical;
    img->fillOrigin = 0;
    ExpectRect(img->FillUv(), {0, 0, 1, 0.25f}, "from the bottom");
    // The amount is still 0.25 here, so the full rectangle shows that the type alone turns filling
    // off.
    img->type = Image::Type::Simple;
    ExpectRect(img->FillUv(), {0, 0, 1, 1}, "not a filled image");
}

// [SECTION] Drawing order and alpha

TEST_F(UiTest, DrawsDepthFirstAndCanvasesBySortingOrder) {
    // The popup gets its image before the main canvas gets any, and is still drawn last, because
    // sorting order 5 comes after 0.
    Canvas* top = Canvas::Create(scene(), "Popup", 5);
    AddImage(top->gameObject(), "PopupBg", AnchorPreset::MiddleCenter, {}, {100, 100});
    Image* a = AddImage(root(), "A", AnchorPreset::MiddleCenter, {}, {100, 100});
    AddImage(a->gameObject(), "A1", AnchorPreset::MiddleCenter, {}, {10, 10});
    AddImage(root(), "B", AnchorPreset::MiddleCenter, {}, {100, 100});
    // The label joins A after A1, so it is drawn after A1 but before A's sibling B: an object
    // comes first, then its children in order, then the next sibling.
    Text* label = RectTransform::Create(a->gameObject(), "Label")->gameObject()->AddComponent<Text>();
    label->text = "hi";
    GameObject* hidden = AddImage(root(), "Hidden", AnchorPreset::MiddleCenter, {}, {10, 10})->gameObject();
    // The inactive object must be missing from the list, not merely marked in it.
    hidden->SetActive(false);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"A", "A1", "Label", "B", "PopupBg"}));
    auto items = DrawList();
    EXPECT_EQ(items[2].kind, UiDrawKind::Text);
    EXPECT_EQ(items[2].text, label);
    EXPECT_EQ(items[4].sortingOrder, 5);
    // Moving A to the end takes A1 and Label along, and the popup still follows because siblings
    // are ordered within their own canvas.
    a->gameObject()->SetAsLastSibling();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B", "A", "A1", "Label", "PopupBg"}));
}

TEST_F(UiTest, CanvasGroupAlphaMultipliesThroughParents) {
    RectTransform* outer = RectTransform::Create(root(), "Outer", AnchorPreset::StretchAll, {}, {});
    auto* g1 = outer->gameObject()->AddComponent<CanvasGroup>();
    g1->alpha = 0.5f;
    RectTransform* inner = RectTransform::Create(outer->gameObject(), "Inner", AnchorPreset::StretchAll, {}, {});
    auto* g2 = inner->gameObject()->AddComponent<CanvasGroup>();
    g2->alpha = 0.4f;
    Image* img = AddImage(inner->gameObject(), "Img", AnchorPreset::MiddleCenter, {}, {10, 10});
    img->color = {1, 0, 0, 0.5f};

    auto items = DrawList();
    ASSERT_EQ(items.size(), 1u);
    // The item's alpha is the product of the groups alone, 0.5 * 0.4 = 0.2. Its colour also
    // carries the image's own 0.5, which makes 0.1; multiplying the two again when drawing would
    // apply the groups twice.
    EXPECT_FLOAT_EQ(items[0].alpha, 0.2f);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.1f);
    EXPECT_FLOAT_EQ(g2->EffectiveAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(img->gameObject()), 0.2f);

    // A group that ignores its parents starts the product afresh, leaving its own 0.4.
    g2->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(DrawList()[0].alpha, 0.4f);
    g2->ignoreParentGroups = false;
    // A disabled group counts as 1, so the inner 0.4 remains even with the parents taken into
    // account again.
    g1->SetEnabled(false);
    EXPECT_FLOAT_EQ(DrawList()[0].alpha, 0.4f);
    g1->SetEnabled(true);
    g1->alpha = 0;
    // Images with an alpha of 0 are left out of the draw list, so that list cannot tell what a
    // press may hit.
    EXPECT_TRUE(DrawList().empty());
    // Invisible but still there: a transparent group keeps catching presses.
    EXPECT_EQ(UiSystem::Raycast(scene(), {270, 480}), img->gameObject());
}

// [SECTION] Raycasts

TEST_F(UiTest, RaycastFindsTheTopmostWidgetThatCatchesPresses) {
    // Back spans x 170 to 370 and Front 220 to 320, so x = 190 meets Back alone. The checks after
    // that take Front out of the raycast in one way at a time and put it back before the next, so
    // that each result has a single cause.
    Image* back = AddImage(root(), "Back", AnchorPreset::MiddleCenter, {}, {200, 200});
    Image* front = AddImage(root(), "Front", AnchorPreset::MiddleCenter, {}, {100, 100});
    const Vec2 centre{270, 480};
    EXPECT_EQ(UiSystem::Raycast(scene(), centre), front->gameObject());
    EXPECT_EQ(UiSystem::Raycast(scene(), {190, 480}), back->gameObject());  // only the back one is there
    EXPECT_EQ(UiSystem::Raycast(scene(), {10, 10}), nullptr);

    front->raycastTarget = false;
    EXPECT_EQ(UiSystem::Raycast(scene(), centre), back->gameObject());
    front->raycastTarget = true;
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(UiSystem::Raycast(scene(), centre), back->gameObject());
    group->blocksRaycasts = true;
    front->SetEnabled(false);
    EXPECT_EQ(UiSystem::Raycast(scene(), centre), back->gameObject());
    front->SetEnabled(true);
    // A widget scaled to nothing has no area, so even a press exactly on its position must miss
    // it.
    front->transform().localScale = {0, 0, 1};
    EXPECT_EQ(UiSystem::Raycast(scene(), centre), back->gameObject());
    front->transform().localScale = {1, 1, 1};

    // A canvas of a higher order is on top even though it comes first in the scene.
    Canvas* popup = Canvas::Create(scene(), "Popup", 10);
    popup->gameObject()->SetAsFirstSibling();
    Image* cover = AddImage(popup->gameObject(), "Cover", AnchorPreset::StretchAll, {}, {});
    EXPECT_EQ(UiSystem::Raycast(scene(), centre), cover->gameObject());
    // With the popup inactive the press reaches the main canvas again, and hitting Front also
    // confirms that the earlier switches were undone.
    popup->gameObject()->SetActive(false);
    EXPECT_EQ(UiSystem::Raycast(scene(), centre), front->gameObject());
}

TEST_F(UiTest, GroupThatLetsPressesThroughCoversItsWholeSubtree) {
    RectTransform* panel = RectTransform::Create(root(), "Panel", AnchorPreset::StretchAll, {}, {});
    Image* under = AddImage(root(), "Under", AnchorPreset::MiddleCenter, {}, {50, 50});
    // Under was created after the panel and would lie above it. As first sibling it lies below, so
    // a press can reach it only by passing through Child.
    under->gameObject()->SetAsFirstSibling();
    panel->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    AddImage(panel->gameObject(), "Child", AnchorPreset::MiddleCenter, {}, {100, 100});
    EXPECT_EQ(UiSystem::Raycast(scene(), {270, 480}), under->gameObject());
    // Child has no group of its own; the answer comes from the group on its parent.
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(panel->gameObject()->GetChild(0)));
}

// [SECTION] Scroll view

class ScrollTest : public UiTest {
protected:
    // The base SetUp has to run first, because root() reads the canvas it makes. The content is
    // 1000 high in a view of 400, which leaves 600 to scroll, and row i covers 100 * i to 100 * i
    // + 100 from the content's top.
    void SetUp() override {
        UiTest::SetUp();
        view = AddImage(root(), "Scroll", AnchorPreset::MiddleCenter, {}, {300, 400})->gameObject();
        scroll = view->AddComponent<ScrollRect>();
        content = RectTransform::Create(view, "Content", AnchorPreset::StretchTop, {}, {0, 1000});
        scroll->SetContent(content);
        for (int i = 0; i < 10; ++i)
            rows.push_back(AddImage(content->gameObject(), "Row" + std::to_string(i), AnchorPreset::StretchTop,
                                    {0, -100.0f * i}, {0, 100}));
    }
    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Image*> rows;
};

// The content's anchored y says how far it has moved up, from 0 to 600, and the normalized
// position runs the other way: 1 - 150 / 600 = 0.75. Steps past either end stop there instead of
// being refused.
TEST_F(ScrollTest, ScrollingStaysWithinTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // the top is shown
    std::vector<Vec2> seen;
    scroll->onValueChanged.AddListener([&](Vec2 p) { seen.push_back(p); });
    scroll->ScrollBy({0, 150});
    EXPECT_NEAR(content->anchoredPosition.y, 150, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4);
    ASSERT_EQ(seen.size(), 1u);
    scroll->ScrollBy({0, 5000});
    EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    scroll->ScrollBy({0, -5000});
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
    scroll->ScrollBy({80, 0});  // horizontal scrolling is off
    EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3);
    // The normalized value is clamped to 0 first, which is the bottom, hence 600.
    scroll->SetVerticalNormalizedPosition(-3);
    EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3);

    // Content shorter than the view sits at the top whatever pushes it.
    content->sizeDelta.y = 250;
    // The new height was written straight to the RectTransform, so the test asks for the clamp
    // itself. 250 in a view of 400 leaves no range, and the content returns from 600 to 0.
    scroll->Clamp();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
    scroll->ScrollBy({0, 100});
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
}

TEST_F(ScrollTest, ContentIsClippedToTheViewport) {
    // The view now shows 150 to 550 of the content. Row 0 ends at 100 and row 6 starts at 600, so
    // both are out, while rows 1 and 5 are cut by the edges.
    scroll->ScrollBy({0, 150});  // rows 1..5 are (partly) shown
    std::vector<std::string> shown;
    Rect clip;
    for (auto& it : DrawList()) {
        // The view's own image is in the list as well, but it is not part of the content under
        // test.
        if (it.object == view) continue;
        shown.push_back(it.object->name());
        EXPECT_TRUE(it.clipped);
        clip = it.clipRect;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Row1", "Row2", "Row3", "Row4", "Row5"}));
    ExpectRect(clip, {120, 280, 300, 400}, "viewport on screen");
    // Row 0 lies above the viewport now: a press there misses it.
    Rect r0 = rows[0]->rectTransform()->ScreenRect();
    EXPECT_LT(r0.yMax(), 280.0f);
    // Row 0 now spans y 130 to 230 on screen, above the view's top at 280.
    EXPECT_EQ(UiSystem::Raycast(scene(), r0.center()), nullptr);
    // y = 300 is 20 below the top of the view, so 170 into the content, which is row 1.
    EXPECT_EQ(UiSystem::Raycast(scene(), {270, 300}), rows[1]->gameObject());
}

TEST_F(UiTest, RectMaskClipsItsChildren) {
    Image* mask = AddImage(root(), "Mask", AnchorPreset::MiddleCenter, {}, {100, 100});
    mask->gameObject()->AddComponent<RectMask>();
    Image* child = AddImage(mask->gameObject(), "Wide", AnchorPreset::MiddleCenter, {}, {300, 10});
    auto items = DrawList();
    ASSERT_EQ(items.size(), 2u);
    // The mask leaves the image on its own object unclipped and cuts just what lies beneath it in
    // the tree.
    EXPECT_FALSE(items[0].clipped);
    EXPECT_TRUE(items[1].clipped);
    ExpectRect(items[1].clipRect, {220, 430, 100, 100}, "mask");
    // The child spans x 120 to 420, so x = 200 is inside it but left of the mask, which starts at
    // 220. Clipping has to count for presses as well as for drawing.
    EXPECT_EQ(UiSystem::Raycast(scene(), {200, 480}), nullptr);
    EXPECT_EQ(UiSystem::Raycast(scene(), {300, 480}), child->gameObject());
}

}  // namespace
