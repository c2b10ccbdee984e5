// Tweens: exact end values, easing, one completion, kills, and objects that die mid-way.
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

// Each test gets its own Engine, so no tween or object is carried over from another test. Calling
// tweens().Update(dt) moves the tweens by exactly that time, while engine.Step runs a whole frame,
// which also frees destroyed objects.
class TweenTest : public ::testing::Test {
protected:
    Scene& scene() { return engine.scene(); }
    TweenManager& tweens() { return engine.tweens(); }
    // Thirty frames of 1/30 s: the float sum is not exactly 1, the end value must be.
    void RunFrames(int n, double dt = 1.0 / 30) {
        for (int i = 0; i < n; ++i) tweens().Update(dt);
    }

    Engine engine;
};

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float mid;
    };
    // The middle values follow from the cubic: OutCubic is 1 - 0.5^3 = 0.875 and InCubic 0.5^3 =
    // 0.125. OutBack is above 1 half-way because it overshoots and comes back, so a result must
    // not be clamped to 0..1, unlike the input.
    const Case cases[] = {
        {Ease::Linear, 0.5f}, {Ease::OutCubic, 0.875f}, {Ease::InCubic, 0.125f},
        {Ease::InOutCubic, 0.5f}, {Ease::OutBack, 1.0876975f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1) << static_cast<int>(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-6) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 2), 1) << "clamped above";
    }
    // At 0.5 InOutCubic equals Linear, so a quarter tells them apart: 4 * 0.25^3 = 0.0625.
    EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6);
}

TEST_F(TweenTest, ReachesTheTargetExactlyAtTheEndForEveryEase) {
    // Values for which from + (to - from) * 1 is not `to` in float arithmetic.
    const Vec3 target{1.1f, 3.7f, 0.9f};
    for (Ease e : {Ease::Linear, Ease::OutCubic, Ease::InCubic, Ease::InOutCubic, Ease::OutBack}) {
        // A fresh object for each ease, so an earlier tween cannot help this one to its target.
        GameObject* obj = scene().CreateObject("Mover");
        obj->transform.localPosition = {3.3f, -2.9f, -0.45f};
        Tween t = tweens().DoMove(obj, target, 1.0, e);
        // 29 frames are about 0.967 s, just short of the end. Two more make about 1.033 s, past it
        // however the sum of the steps rounds.
        RunFrames(29);
        EXPECT_TRUE(t.IsActive());
        EXPECT_NE(obj->transform.localPosition, target);
        RunFrames(2);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(obj->transform.localPosition, target) << static_cast<int>(e);
    }
}

TEST_F(TweenTest, EaseOutCubicHalfWay) {
    float seen = -1;
    // One second of two is half-way in time, where OutCubic gives 0.875, so 87.5 of 100.
    tweens().DoValue(0, 100, 2.0, [&](float v) { seen = v; }, Ease::OutCubic);
    tweens().Update(1.0);
    EXPECT_NEAR(seen, 87.5f, 1e-4);
    GameObject* obj = scene().CreateObject("Grower");
    tweens().DoScale(obj, {3, 3, 3}, 1.0, Ease::OutCubic);
    tweens().Update(0.5);
    // A new object has scale 1, so the way to 3 is 2 long and 0.875 of it is done: 2.75.
    EXPECT_NEAR(obj->transform.localScale.x, 1 + 2 * 0.875f, 1e-5);
}

TEST_F(TweenTest, CompletionRunsOnceAfterTheFinalValue) {
    GameObject* obj = scene().CreateObject("Wheel");
    std::vector<float> atCallback;
    // The callback records the angle it finds. A single entry of 765 therefore shows both that the
    // end value was written before the call and that the call did not repeat in the 1.5 s that
    // follow.
    tweens().DoRotate(obj, {0, 0, 720 + 45}, 0.5).OnComplete([&] { atCallback.push_back(obj->transform.localEulerAngles.z); });
    RunFrames(60);
    EXPECT_EQ(atCallback, (std::vector<float>{765}));  // whole turns count, no shortest way
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, AShorterShareShortensOneOffTweensButNotLoopsOrDelays) {
    // With a share of 0.4 a one-off tween of 1 s takes 0.4 s.
    tweens().SetOneShotShare(0.4);
    float once = -1, looped = -1;
    int onceDone = 0;
    tweens().DoValue(0, 100, 1.0, [&](float v) { once = v; }).SetDelay(0.5).OnComplete([&] { ++onceDone; });
    tweens().DoValue(0, 100, 1.0, [&](float v) { looped = v; }).SetLoops(-1);
    // `once` starts at -1, outside the range of the tween, so a negative value means the setter
    // has not been called. A delay shortened to 0.2 s would have ended by now.
    tweens().Update(0.45);
    EXPECT_LT(once, 0) << "the delay is not shortened";
    // The total is now 0.7 s: 0.2 s after the delay for the one-off tween, and 70 of 100 for the
    // loop, which started at once.
    tweens().Update(0.25);
    EXPECT_NEAR(once, 50, 1e-3) << "half-way after 0.2 s of 0.4";
    EXPECT_NEAR(looped, 70, 1e-3) << "a loop keeps its pace";
    // At 0.91 s the one-off tween is just past its end at 0.5 + 0.4 = 0.9 s.
    tweens().Update(0.21);
    EXPECT_EQ(onceDone, 1);
    EXPECT_FLOAT_EQ(once, 100);
    // Back to the normal pace; a share of 0 or below means the normal pace too.
    tweens().SetOneShotShare(0);
    EXPECT_DOUBLE_EQ(tweens().OneShotShare(), 1.0);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    GameObject* a = scene().CreateObject("A");
    GameObject* b = scene().CreateObject("B");
    int doneA = 0, doneB = 0;
    Tween ta = tweens().DoMove(a, {10, 0, 0}, 1.0).OnComplete([&] { ++doneA; });
    Tween tb = tweens().DoMove(b, {10, 0, 0}, 1.0).OnComplete([&] { ++doneB; });
    tweens().Update(0.5);
    // Without the second argument the object stays half-way and the completion does not run; with
    // true it jumps to the target and the completion runs inside Kill. The result tells whether
    // there was a tween to end.
    EXPECT_TRUE(tweens().Kill(ta.id()));
    EXPECT_TRUE(tweens().Kill(tb.id(), true));
    EXPECT_FLOAT_EQ(a->transform.localPosition.x, 5);
    EXPECT_FLOAT_EQ(b->transform.localPosition.x, 10);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneB, 1);
    EXPECT_FALSE(tweens().Kill(tb.id(), true));  // already over: no second callback
    // Another whole second would carry `a` to 10 if its tween were still in the list.
    tweens().Update(1.0);
    EXPECT_FLOAT_EQ(a->transform.localPosition.x, 5);
    EXPECT_EQ(doneB, 1);
    // Completing a tween that has not started yet still lands on its target.
    tweens().DoMove(a, {-1, 0, 0}, 1.0).SetDelay(5).Kill(true);
    EXPECT_FLOAT_EQ(a->transform.localPosition.x, -1);
}

TEST_F(TweenTest, KillAllEndsOnlyThatObjectsTweens) {
    GameObject* a = scene().CreateObject("A");
    GameObject* b = scene().CreateObject("B");
    tweens().DoMove(a, {1, 0, 0}, 1.0);
    tweens().DoScale(a, {2, 2, 2}, 1.0);
    float value = 0;
    // A value tween has no object of its own. SetTarget ties it to one, so that KillAll finds it
    // and the object's end stops it.
    tweens().DoValue(0, 1, 1.0, [&](float v) { value = v; }).SetTarget(a);
    Tween keep = tweens().DoMove(b, {1, 0, 0}, 1.0);
    // The count covers the move, the scale and the tied value tween. With true each lands on its
    // end value first.
    EXPECT_EQ(tweens().KillAll(a, true), 3);
    EXPECT_EQ(a->transform.localScale, (Vec3{2, 2, 2}));
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(keep.IsActive());
    EXPECT_EQ(tweens().ActiveCount(), 1u);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
    GameObject* obj = scene().CreateObject("Box");
    int done = 0;
    tweens().DoMove(obj, {5, 5, 5}, 1.0).OnComplete([&] { ++done; });
    float value = 0;
    tweens().DoValue(0, 1, 1.0, [&](float v) { value = v; }).SetTarget(obj).OnComplete([&] { ++done; });
    tweens().Update(0.25);
    scene().Destroy(obj);
    // Step advances tweens as well, so `value` staying at 0.25 shows that the tied tween gets no
    // further value in the frame that frees its target.
    engine.Step(1.0 / 30);  // the object is freed at the end of this frame
    RunFrames(60);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayTakesTheStartValueWhenItBegins) {
    GameObject* obj = scene().CreateObject("Late");
    tweens().DoMove(obj, {10, 0, 0}, 1.0).SetDelay(0.5);
    tweens().Update(0.25);
    EXPECT_FLOAT_EQ(obj->transform.localPosition.x, 0);
    obj->transform.localPosition.x = 6;  // moved by someone else while waiting
    // The first 0.25 s use up the delay and the rest counts for the tween. Half-way from 6 to 10
    // is 8; a start value taken at creation would give 5.
    tweens().Update(0.75);               // 0.5 s into the tween
    EXPECT_FLOAT_EQ(obj->transform.localPosition.x, 8);
}

TEST_F(TweenTest, LoopsRepeatAndYoyoEndsWhereItBegan) {
    std::vector<float> seen;
    int done = 0;
    // For a yoyo each direction counts as one loop, so 2 means there and back, 2 s in all, with
    // one completion at the end.
    tweens().DoValue(0, 10, 1.0, [&](float v) { seen.push_back(v); }).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
    tweens().Update(0.5);
    tweens().Update(1.0);  // half-way back
    tweens().Update(1.0);  // past the end
    EXPECT_EQ(seen, (std::vector<float>{5, 5, 0}));
    EXPECT_EQ(done, 1);
    seen.clear();
    // The times are 0.25, 1.25 and 101.25 s, each a quarter into some loop. The setter runs once
    // per Update, however many loops the step skips, and these fractions are exact in binary, so
    // the values can be compared exactly.
    Tween forever = tweens().DoValue(0, 10, 1.0, [&](float v) { seen.push_back(v); }).SetLoops(-1);
    tweens().Update(0.25);
    tweens().Update(1.0);
    tweens().Update(100.0);
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 2.5f, 2.5f}));
    EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    GameObject* obj = scene().CreateObject("Chain");
    Tween other = tweens().DoScale(obj, {2, 2, 2}, 5.0);
    int secondDone = 0;
    // This runs inside Update, so the manager's tweens change while it is going through them: one
    // ends and one is added.
    tweens().DoMove(obj, {1, 0, 0}, 0.1).OnComplete([&] {
        other.Kill();
        tweens().DoMove(obj, {2, 0, 0}, 0.1).OnComplete([&] { ++secondDone; });
    });
    // The step is twice as long as the first move. The 0.1 s left over is not passed on to the
    // move started in the callback, which would otherwise already be at 2.
    tweens().Update(0.2);
    EXPECT_FALSE(other.IsActive());
    EXPECT_FLOAT_EQ(obj->transform.localPosition.x, 1);  // the new tween waits for the next update
    tweens().Update(0.2);
    EXPECT_FLOAT_EQ(obj->transform.localPosition.x, 2);
    EXPECT_EQ(secondDone, 1);
    // Clearing from inside a callback is safe too.
    tweens().DoValue(0, 1, 0.1, [](float) {}).OnComplete([&] { tweens().Clear(); });
    // This one would run for 10 s, so a count of 0 after the next update can come only from the
    // Clear in the callback.
    tweens().DoValue(0, 1, 10, [](float) {});
    tweens().Update(0.2);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, FadeUsesTheGroupElseTheGraphic) {
    Canvas* canvas = Canvas::Create(scene(), "Canvas");
    RectTransform* withGroup = RectTransform::Create(canvas->gameObject(), "Window");
    auto* group = withGroup->gameObject()->AddComponent<CanvasGroup>();
    Image* img = withGroup->gameObject()->AddComponent<Image>();
    Image* lone = RectTransform::Create(canvas->gameObject(), "Icon")->gameObject()->AddComponent<Image>();
    // The window has both a group and an image. The group is faded and the image keeps its alpha
    // of 1, otherwise the two would multiply on screen.
    tweens().DoFade(withGroup->gameObject(), 0, 1.0);
    tweens().DoFade(lone->gameObject(), 0.2f, 1.0);
    tweens().Update(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(img->color.a, 1);
    EXPECT_FLOAT_EQ(lone->color.a, 0.6f);
    // Nothing to fade: refused with an empty handle.
    GameObject* bare = scene().CreateObject("Bare");
    // The three refusals differ in cause: nothing that can fade, no object, and a negative
    // duration. The caller still gets a handle it can ask.
    EXPECT_FALSE(tweens().DoFade(bare, 0, 1.0).IsActive());
    EXPECT_FALSE(tweens().DoMove(nullptr, {}, 1.0).IsActive());
    EXPECT_FALSE(tweens().DoMove(bare, {}, -1.0).IsActive());
}

TEST_F(TweenTest, MovingAWidgetMovesItsRectangle) {
    engine.SetScreenSize(540, 960);
    Canvas* canvas = Canvas::Create(scene(), "Canvas", 0, 0);
    RectTransform* panel = RectTransform::Create(canvas->gameObject(), "Panel", AnchorPreset::TopCenter, {0, -100}, {100, 100});
    // DoMove works on the local position, measured from the canvas centre, and the anchored
    // position has to follow. Screen y grows downwards and anchored y upwards, so the centre of a
    // 960 high screen is 480 in one and -480 from the top anchor in the other.
    tweens().DoMove(panel->gameObject(), {0, 0, 0}, 1.0);  // to the canvas centre
    tweens().Update(0.5);
    EXPECT_NEAR(panel->ScreenRect().y, 290, 1e-3);  // half-way from 100 down to 480
    tweens().Update(0.5);
    EXPECT_NEAR(panel->ScreenRect().y, 480, 1e-3);
    EXPECT_NEAR(panel->anchoredPosition.y, -480, 1e-3);
}

TEST_F(TweenTest, TextIsTypedCharacterByCharacter) {
    Canvas* canvas = Canvas::Create(scene(), "Canvas");
    Text* label = RectTransform::Create(canvas->gameObject(), "Line")->gameObject()->AddComponent<Text>();
    std::vector<std::string> seen, whole;
    // Five visible characters in 1 s make one per 0.2 s. The two bytes of the accented letter
    // count as one character and must not be split. Tags take no time: each appears together with
    // the visible character after it.
    tweens().DoText(label->gameObject(), "h\xC3\xA9<b>l</b>lo", 1.0);
    for (int i = 0; i < 5; ++i) {
        tweens().Update(0.2);
        seen.push_back(label->text);
        whole.push_back(label->fullText);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"h", "h\xC3\xA9", "h\xC3\xA9<b>l", "h\xC3\xA9<b>l</b>l",
                                              "h\xC3\xA9<b>l</b>lo"}));
    // While it types, the label knows the whole text (its lines are laid out as they will end);
    // once typed, it is the label's own text alone.
    EXPECT_EQ(whole, (std::vector<std::string>{"h\xC3\xA9<b>l</b>lo", "h\xC3\xA9<b>l</b>lo", "h\xC3\xA9<b>l</b>lo",
                                               "h\xC3\xA9<b>l</b>lo", ""}));
}

TEST_F(TweenTest, EngineFrameAdvancesTweensByGameTime) {
    GameObject* obj = scene().CreateObject("Obj");
    tweens().DoMove(obj, {3, 0, 0}, 1.0);
    // 15 frames of 1/30 s are half of the second, so half of 3. A tween updated twice per frame
    // would already be at the end.
    for (int i = 0; i < 15; ++i) engine.Step(1.0 / 30);
    EXPECT_NEAR(obj->transform.localPosition.x, 1.5f, 1e-4);
}

TEST_F(TweenTest, SquashFlattensFirstKeepsVolumeAndPivotAndEndsAtRest) {
    GameObject* obj = scene().CreateObject("Building");
    const Vec3 start{1, 2, 3}, base{2, 2, 2}, pivot{0.5f, -1, 0.25f};
    obj->transform.localPosition = start;
    obj->transform.localScale = base;
    // Gives the place of the pivot in the parent's space. Rotation is left out because the object
    // has none. Here it starts at 1 + 2 * 0.5 = 2, 2 - 2 = 0 and 3 + 2 * 0.25 = 3.5.
    auto pivotInParent = [&] {
        const Vec3 s = obj->transform.localScale, p = obj->transform.localPosition;
        return Vec3{p.x + s.x * pivot.x, p.y + s.y * pivot.y, p.z + s.z * pivot.z};
    };
    const Vec3 held = pivotInParent();
    bool completed = false;
    tweens().DoSquash(obj, pivot, 0.3f, 0.6).OnComplete([&] { completed = true; });
    float lowest = 1, highest = 1;
    // 18 frames of 1/30 s are just the 0.6 s of the squash, with no spare frame for the
    // completion.
    for (int i = 0; i < 18; ++i) {
        tweens().Update(1.0 / 30);
        const Vec3 s = obj->transform.localScale;
        const float h = s.y / base.y;
        if (i < 3) {
            EXPECT_LT(h, 1.0f) << "it flattens first";
        }
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
        // Height lost must come back as width: at 0.8 of the height, x and z together have to grow
        // by 1.25.
        EXPECT_NEAR((s.x / base.x) * (s.z / base.z) * h, 1.0f, 1e-4f) << "keeps its volume";
        EXPECT_NEAR((pivotInParent() - held).Length(), 0.0f, 1e-5f) << "the pivot stays put";
    }
    EXPECT_TRUE(completed);
    // The amount of 0.3 is the limit for the flattening. The height must also rise above its rest
    // value on the way back, and end there exactly.
    EXPECT_LT(lowest, 0.85f);
    EXPECT_GT(highest, 1.05f);
    EXPECT_LE(1 - lowest, 0.3f + 1e-4f);
    EXPECT_EQ(obj->transform.localScale, base);
    EXPECT_NEAR((obj->transform.localPosition - start).Length(), 0.0f, 1e-5f);
}

TEST_F(TweenTest, ShakeKeepsOtherMovesAndLeavesTheObjectWhereItWouldBe) {
    GameObject* obj = scene().CreateObject("Camera");
    obj->transform.localPosition = {0, 10, 0};
    tweens().DoShake(obj, {0, 0.5f, 0}, 0.5, 2);
    float furthest = 0;
    for (int i = 0; i < 15; ++i) {
        // A shake that wrote an absolute position would undo this step. It has to take off its
        // last offset and add the new one, which leaves x to the other mover since its strength
        // there is 0.
        obj->transform.localPosition += Vec3{0.1f, 0, 0};  // something else moves it meanwhile
        tweens().Update(1.0 / 30);
        const Vec3 p = obj->transform.localPosition;
        furthest = std::max(furthest, std::fabs(p.y - 10));
        EXPECT_NEAR(p.x, 0.1f * static_cast<float>(i + 1), 1e-5f);
    }
    EXPECT_GT(furthest, 0.2f);
    EXPECT_LE(furthest, 0.5f);
    EXPECT_NEAR(obj->transform.localPosition.y, 10.0f, 1e-5f);
    EXPECT_NEAR(obj->transform.localPosition.x, 1.5f, 1e-5f);
}

TEST_F(TweenTest, SquashAndShakeKilledWithCompletionAreAtRestAtOnce) {
    GameObject* obj = scene().CreateObject("Building");
    obj->transform.localPosition = {0, 1, 0};
    tweens().DoSquash(obj, {0, -1, 0}, 0.2f, 0.5);
    tweens().DoShake(obj, {0.3f, 0, 0}, 0.5);
    tweens().Update(0.1);
    EXPECT_NE(obj->transform.localScale, Vec3::One());
    // Both tweens shift the position, the squash to hold its pivot and the shake by its offset.
    // Each must take back its own part for the object to return to its start.
    EXPECT_EQ(tweens().KillAll(obj, true), 2);
    EXPECT_EQ(obj->transform.localScale, Vec3::One());
    EXPECT_NEAR((obj->transform.localPosition - Vec3{0, 1, 0}).Length(), 0.0f, 1e-5f);
}

}  // namespace
