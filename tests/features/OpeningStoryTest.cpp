// The opening story's pages: holding the pointer completes a page, completed pages move on by
// themselves, the switch timing and page 3's quick fade, and the end of the story.
#include <string>
#include <vector>

#include "FeatureTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "features/BGV_Frames.h"
#include "features/BlackGuideView.h"

using featuretest::FeatureTest;

namespace {

// Builds the story with five bare pages and drives it as a player would, through pointer input and
// the continue buttons. The root stays inactive until a test shows it, so the pages, labels and
// listeners are in place before the story starts.
class OpeningStoryTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        Canvas();
        root = eng::RectTransform::Create(canvasRoot(), "blackGuideView", eng::AnchorPreset::StretchAll)->gameObject();
        root->SetActive(false);
        story = root->AddComponent<BlackGuideView>();
        story->cg = root->AddComponent<eng::CanvasGroup>();
        // Page appends to frameList, so the order of these calls is the order of the story:
        // BGV_Frame_1 is index 0 and BGV_Frame_5 index 4.
        p1 = Page<BGV_Frame_1>("BGV_Frame_1");
        p1->text0 = Label(p1, "text0");
        p1->text1 = Label(p1, "text1");
        p1->text2 = Label(p1, "text2");
        auto* p2 = Page<BGV_Frame_2>("BGV_Frame_2");
        p2->text1 = Label(p2, "text1");
        p2->text2 = Label(p2, "text2");
        Page<BGV_Frame_3>("BGV_Frame_3");
        auto* p4 = Page<BGV_Frame_4>("BGV_Frame_4");
        p4->text1 = Label(p4, "text1");
        auto* p5 = Page<BGV_Frame_5>("BGV_Frame_5");
        p5->text1 = Label(p5, "text1");
        story->finished.AddListener([this] { ++finished; });
    }
    template <class P>
    P* Page(const char* name) {
        eng::GameObject* obj = eng::RectTransform::Create(root, name, eng::AnchorPreset::StretchAll)->gameObject();
        P* page = obj->template AddComponent<P>();
        page->cg = obj->AddComponent<eng::CanvasGroup>();
        // The button calls the page's OnBtn_Continue, so clicking it in a test takes the same path
        // as a tap on it.
        page->btn_continue = eng::RectTransform::Create(obj, "OnBtn_Continue")->gameObject();
        page->btn_continue->template AddComponent<eng::Button>()->onClick.AddListener(
            [page] { page->OnBtn_Continue(); });
        story->frameList.push_back(page);
        return page;
    }
    eng::Text* Label(BGV_FrameBase* page, const char* name) {
        return eng::RectTransform::Create(page->gameObject(), name)->gameObject()->AddComponent<eng::Text>();
    }
    // frameIndex moves on when a page is continued, so ask again after each switch instead of
    // keeping the pointer.
    BGV_FrameBase* Current() { return story->frameList[static_cast<size_t>(story->frameIndex)]; }
    // Pushed input takes effect in a step, so each helper runs one frame. The pointer stays down
    // until Release, and a tap made of the two costs two frames.
    void Hold() {
        engine.input().Push(eng::PointerPhase::Down, {270, 480});
        engine.Step(featuretest::kFrame);
    }
    void Release() {
        engine.input().Push(eng::PointerPhase::Up, {270, 480});
        engine.Step(featuretest::kFrame);
    }

    eng::GameObject* root = nullptr;
    BlackGuideView* story = nullptr;
    BGV_Frame_1* p1 = nullptr;
    int finished = 0;
};

}  // namespace

// The page completes during Hold. Release adds one frame and the next run 4.8 s, together about
// 4.83 s, so the first page must still be there; another 0.3 s passes the five seconds.
TEST_F(OpeningStoryTest, HoldingThePointerCompletesTheFirstPageAtOnceAndItMovesOnFiveSecondsLater) {
    root->SetActive(true);
    EXPECT_TRUE(Canvas().isUILayer);
    EXPECT_TRUE(Canvas().isOnShop);
    Run(1.5);  // faded in; the first line is being typed
    ASSERT_TRUE(story->keyAudioRunning());
    ASSERT_FALSE(p1->isComplete);
    // Typing starts from a fixed prefix in front of the localized line, so the expected text needs
    // it too. The sizes compared below are bytes, which is enough to see that the line is
    // unfinished.
    const std::string first = "\xE3\x80\x80\xE3\x80\x80" + LocalText("Openingremarks16");
    ASSERT_LT(p1->text0->text.size(), first.size()) << "still typing";

    Hold();
    EXPECT_TRUE(p1->isComplete);
    EXPECT_EQ(p1->text0->text, first);
    EXPECT_EQ(p1->text1->text, LocalText("Openingremarks"));
    EXPECT_EQ(p1->text2->text, LocalText("Openingremarks1"));
    EXPECT_FALSE(story->keyAudioRunning()) << "the key clicks stop";
    EXPECT_TRUE(p1->btn_continue->activeSelf());
    // Remembered so that the check after the wait can show that no click sounded once the page was
    // complete.
    const int clicks = story->keyClicks;
    Release();
    Run(4.8);
    EXPECT_EQ(story->frameIndex, 0);
    EXPECT_EQ(story->keyClicks, clicks);
    Run(0.3);
    EXPECT_EQ(story->frameIndex, 1) << "five seconds after completing, the story moves on";
}

// Times count from the click. At 0.75 s page 2 is still hidden, at 1.05 s it is about halfway
// through its fade from 0.8 to 1.3 s, and at 1.55 s it is opaque.
TEST_F(OpeningStoryTest, PagesSwitchAfterEightTenthsOfASecondAndPageThreeFadesInQuickly) {
    root->SetActive(true);
    Run(1);
    Hold();
    Release();
    p1->btn_continue->GetComponent<eng::Button>()->Click();
    BGV_FrameBase* p2 = story->frameList[1];
    Run(0.75);
    EXPECT_FALSE(p2->gameObject()->activeSelf()) << "the new page waits 0.8 s";
    Run(0.3);
    ASSERT_TRUE(p2->gameObject()->activeSelf());
    EXPECT_LT(p2->cg->alpha, 1.0f) << "page 2 fades in over 0.5 s";
    Run(0.5);
    EXPECT_FLOAT_EQ(p2->cg->alpha, 1.0f);

    Hold();
    Release();
    p2->btn_continue->GetComponent<eng::Button>()->Click();
    BGV_FrameBase* p3 = story->frameList[2];
    Run(0.8);
    // Two more frames put the time safely past 0.8 s, so the check does not depend on the frame in
    // which the switch falls. With the 0.1 s below, about 0.97 s have passed, and page 3 has had
    // time for its shorter fade.
    Run(0.05);
    ASSERT_TRUE(p3->gameObject()->activeSelf());
    Run(0.1);
    EXPECT_FLOAT_EQ(p3->cg->alpha, 1.0f) << "page 3 is in after 0.1 s";
    EXPECT_FALSE(story->frameList[1]->gameObject()->activeSelf()) << "the old page faded out";
}

// The 1.3 s from "continue" to the next page taking input keep their fades; a tap in them is
// not lost but taken by the page once it is in.
TEST_F(OpeningStoryTest, ATapWhileThePageFadesInCompletesItOnceItIsIn) {
    struct Case {
        const char* name;
        double tapAt;  // seconds after "continue"; < 0: no tap
        bool complete;
    };
    const Case cases[] = {
        {"tap while the old page fades out", 0.3, true},
        {"tap while the new page fades in", 1.0, true},
        {"no tap: the page plays its lines", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hiding and showing the root starts the story over from the first page for each case.
        root->SetActive(false);
        root->SetActive(true);
        Run(1);
        Hold();
        Release();
        p1->btn_continue->GetComponent<eng::Button>()->Click();
        double t = 0;
        if (c.tapAt >= 0) {
            Run(c.tapAt);
            Hold();
            Release();
            // The tap itself took two frames. Counting them lets the run below end about 1.4 s
            // after "continue" in each case, just past the 1.3 s.
            t = c.tapAt + 2 * featuretest::kFrame;
        }
        BGV_FrameBase* p2 = story->frameList[1];
        // Right after the tap page 2 may be hidden or still fading in, and both are fine. What
        // must not happen is that it is visible and already complete.
        EXPECT_FALSE(p2->gameObject()->activeSelf() && p2->isComplete) << "taken before the page was in";
        Run(1.4 - t);
        ASSERT_TRUE(p2->cg->interactable) << "the page is not in after 1.3 s";
        EXPECT_EQ(p2->isComplete, c.complete);
        // The continue button appears together with completion, so without a tap it has to stay
        // hidden.
        EXPECT_EQ(p2->btn_continue->activeSelf(), c.complete);
    }
}

TEST_F(OpeningStoryTest, ContinueOnTheLastPageEndsTheStory) {
    root->SetActive(true);
    // Each round brings the next page in, completes it with a tap and clicks its button. The index
    // check makes sure that one click moved the story by exactly one page.
    for (int page = 0; page < 5; ++page) {
        Run(1.5);  // the 0.8 s switch and the fade in
        Hold();
        Release();
        ASSERT_EQ(story->frameIndex, page);
        ASSERT_TRUE(Current()->btn_continue->activeSelf()) << page;
        Current()->btn_continue->GetComponent<eng::Button>()->Click();
    }
    // The listener has run by the time the click returns, before the story has faded out. The root
    // turning inactive and the two canvas flags being cleared are checked 0.6 s later.
    EXPECT_EQ(finished, 1);
    Run(0.6);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(Canvas().isUILayer);
    EXPECT_FALSE(Canvas().isOnShop);
}

TEST_F(OpeningStoryTest, FadedPagesShowEveryLineOpaqueWhenCompleted) {
    root->SetActive(true);
    // Three pages are completed and continued, which leaves the story on page 4, index 3.
    for (int page = 0; page < 3; ++page) {
        Run(1.5);
        Hold();
        Release();
        Current()->btn_continue->GetComponent<eng::Button>()->Click();
    }
    // 1.3 s of this bring the page in and the rest falls into the fade of its first line. A much
    // longer wait would let the line finish and the check below fail.
    Run(1.5);
    auto* p4 = static_cast<BGV_Frame_4*>(Current());
    ASSERT_EQ(story->frameIndex, 3);
    EXPECT_LT(p4->text1->color.a, 1.0f) << "the first line is fading in";
    Hold();
    // Completing has to end the running fade at full opacity, or the line would stay half visible
    // next to the continue button.
    EXPECT_FLOAT_EQ(p4->text1->color.a, 1.0f);
    EXPECT_TRUE(p4->btn_continue->activeSelf());
}
