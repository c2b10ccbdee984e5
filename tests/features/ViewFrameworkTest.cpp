// The view framework: one instance per class, binding "ui_" fields to named descendants, and
// the head character's bubble cycle.
#include <string>
#include <vector>

#include "FeatureTestSupport.h"
#include "engine/ui/Image.h"
#include "features/ComponentPell.h"
#include "features/Controller.h"
#include "features/HeadSpeakController.h"
#include "features/RandomPrizeController.h"

using featuretest::FeatureTest;
using featuretest::LogCapture;

namespace {

struct Counter {
    int value = 0;
};

struct NeedsArgument {
    explicit NeedsArgument(int) {}
};

// A view with one field of each kind the binding meets.
class TitledView : public ComponentPell {
public:
    eng::Text* ui_Title = nullptr;
    eng::Image* ui_Badge = nullptr;     // no descendant carries it
    std::string* ui_Caption = nullptr;  // not a component: never bound
    eng::Text* Title = nullptr;         // no "ui_": left alone
    std::span<const PellField> BindableFields() const override {
        static const PellField fields[] = {PELL_FIELD(TitledView, ui_Title), PELL_FIELD(TitledView, ui_Badge),
                                           PELL_FIELD(TitledView, ui_Caption), PELL_FIELD(TitledView, Title)};
        return fields;
    }
};

}  // namespace

// [SECTION] Registry and controllers

TEST_F(FeatureTest, RegistryHandsOutOneInstancePerClass) {
    Counter& a = SingletonRegistry::Get<Counter>();
    a.value = 7;
    EXPECT_EQ(&SingletonRegistry::Get<Counter>(), &a);
    EXPECT_EQ(SingletonRegistry::Get<Counter>().value, 7);
    EXPECT_EQ(&RandomPrizeController::Instance(), &RandomPrizeController::Instance());
    EXPECT_NE(static_cast<void*>(&SingletonRegistry::Get<Counter>()),
              static_cast<void*>(&RandomPrizeController::Instance()));
}

TEST_F(FeatureTest, RegistryRefusesAClassWithoutAParameterlessConstructor) {
    LogCapture log;
    try {
        SingletonRegistry::Get<NeedsArgument>();
        FAIL() << "no refusal";
    } catch (const NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "没有无参构造函数");
    }
    EXPECT_TRUE(log.Has(" NotSupportedException 没有无参构造函数 type.FullName:"));
    EXPECT_TRUE(log.Has("NeedsArgument"));
}

TEST_F(FeatureTest, ControllerModelIsMadeOnFirstRequestAndHandlersAreListed) {
    RandomPrizeController& c = RandomPrizeController::Instance();
    RandomEventModel& m = c.model();
    EXPECT_EQ(&c.model(), &m);
    EXPECT_EQ(m.coinEvents.size(), 4u);
    EXPECT_EQ(m.diamondEvents.size(), 2u);
    EXPECT_EQ(m.boxEvents.size(), 2u);
    EXPECT_EQ(c.view(), nullptr) << "nothing bound yet";
    EXPECT_EQ(c.HandlerMethods(), (std::vector<std::string>{"ShowPrize", "SetPendingKind"}));
}

// [SECTION] Field binding

TEST_F(FeatureTest, UiFieldsBindToHiddenDescendantsOfTheirTypeAndOthersAreLeftAlone) {
    LogCapture log;
    eng::Scene& scene = engine.scene();
    eng::GameObject* root = scene.CreateObject("Window");
    auto* view = root->AddComponent<TitledView>();
    // A "Title" without a text comes first; the one with a text sits under a hidden panel.
    eng::GameObject* decoy = scene.CreateObject("Title");
    decoy->SetParent(root);
    eng::GameObject* panel = scene.CreateObject("Panel");
    panel->SetParent(root);
    panel->SetActive(false);
    eng::GameObject* title = scene.CreateObject("Title");
    title->SetParent(panel);
    auto* text = title->AddComponent<eng::Text>();
    eng::GameObject* caption = scene.CreateObject("Caption");
    caption->SetParent(root);
    caption->AddComponent<eng::Text>();
    eng::Text sentinel;
    view->Title = &sentinel;

    view->AutoSetGoPropertyPell(*view);

    EXPECT_EQ(view->ui_Title, text);
    EXPECT_EQ(view->Title, &sentinel);
    EXPECT_EQ(view->ui_Badge, nullptr);
    EXPECT_EQ(view->ui_Caption, nullptr);
    EXPECT_TRUE(log.Has("ui_Badge. is not find in "));
    EXPECT_TRUE(log.Has("ui_Caption. is not find in "));
    EXPECT_FALSE(log.Has("ui_Title. is not find"));
}

// [SECTION] Head character's bubble

TEST_F(FeatureTest, HeadBubbleCyclesThroughItsLinesHiddenTwentySecondsShownFive) {
    OwnAssets({{"language/en.xml",
                "<Localize lang=\"en\"><Text key=\"dialogue\">3</Text><Text key=\"dialogue1\">one</Text>"
                "<Text key=\"dialogue2\">two</Text><Text key=\"dialogue3\">three</Text></Localize>"}});
    eng::GameObject* bubble = eng::RectTransform::Create(canvasRoot(), "HeadSpeakDia")->gameObject();
    auto* text = eng::RectTransform::Create(bubble, "SpeakDiaTxt")->gameObject()->AddComponent<eng::Text>();
    HeadSpeakController& head = HeadSpeakController::Instance();
    head.Bind(bubble);
    EXPECT_FALSE(bubble->activeSelf());

    // Each time the bubble comes up: when, and what it says.
    struct Showing {
        double at;
        std::string text;
        double shownFor;
    };
    std::vector<Showing> seen;
    bool was = false;
    const double start = eng::Time::time();
    for (double t = 0; t < 150; t += featuretest::kFrame) {
        engine.Step(featuretest::kFrame);
        head.Tick();
        const double now = eng::Time::time() - start;
        // What it says is read a frame later, once the bubble's script has started.
        if (bubble->activeSelf() && was && seen.back().text.empty()) seen.back().text = text->text;
        if (bubble->activeSelf() && !was) seen.push_back({now, "", 0});
        if (!bubble->activeSelf() && was) seen.back().shownFor = now - seen.back().at;
        was = bubble->activeSelf();
    }
    ASSERT_GE(seen.size(), 5u);
    const char* expected[] = {"three", "one", "two", "three", "one"};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Each switch comes on the first frame past its time: 20 s hidden, then 5 + 20 a cycle.
        EXPECT_NEAR(i == 0 ? seen[0].at : seen[i].at - seen[i - 1].at, i == 0 ? 20 : 25, 0.1);
        EXPECT_EQ(seen[i].text, expected[i]);
        EXPECT_NEAR(seen[i].shownFor, 5, 0.1);
    }
}
