// What the windows show says what each thing is: the wheel's segments carry a picture of their
// prize, the HUD opens the "More" panel and its open tab stands out, the player panel names the
// player (in its title too) with an avatar, its two incomes say which is which, its achievements
// page shows what was achieved, and the offline
// window's video line says what it pays.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "core/Localization.h"
#include "core/SaveStore.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/OfflineWindowView.h"
#include "../GameHostFixture.h"

namespace {


class WindowFaces : public GameHostFixture {
protected:
    void SetUp() override {
        GameHostFixture::SetUp();
        StartReturningPlayer();
    }
    void Press(const std::string& path) {
        GameHostFixture::Press(path);
        Frames(1);
    }
};

TEST_F(WindowFaces, EveryWheelSegmentShowsAPictureOfWhatItGives) {
    Press("spin/ShowDialWindow");
    // The table's reward types, segment by segment: an hour of income (coins), gift boxes,
    // speed, the income boost, gift boxes, diamonds.
    const char* expected[] = {"Sprites/UI/Coin",      "Sprites/UI/Gift", "Sprites/UI/BtnSpeed",
                              "Sprites/UI/CoinStack", "Sprites/UI/Gift", "Sprites/UI/Diamond"};
    for (int i = 0; i < 6; ++i) {
        eng::GameObject* icon = Find("PieceIcon" + std::to_string(i));
        auto* img = icon ? icon->GetComponent<eng::Image>() : nullptr;
        ASSERT_NE(img, nullptr) << "segment " << i << " has no picture";
        EXPECT_EQ(img->sprite, expected[i]) << "segment " << i;
        EXPECT_TRUE(icon->activeInHierarchy()) << "segment " << i;
    }
    // The window covers the HUD's diamonds on a short screen, so it shows them itself.
    EXPECT_EQ(TextOf("DialBalance"), TextOf("diamondText"));
}

TEST_F(WindowFaces, TheHudOpensTheMorePanelAndItsOpenTabIsLit) {
    Press("MoreBtn/ShowMoreLayerWindow");
    ASSERT_TRUE(Find("MoreLayerWindow")->activeInHierarchy());
    for (int open = 0; open < 3; ++open) {
        Press("MoreLayerWindow/SetMenuActive" + std::to_string(open));
        const eng::Color lit = Find("SetMenuActive" + std::to_string(open))->GetComponent<eng::Image>()->color;
        for (int other = 0; other < 3; ++other) {
            if (other == open) continue;
            EXPECT_NE(Find("SetMenuActive" + std::to_string(other))->GetComponent<eng::Image>()->color, lit)
                << "tab " << other << " looks like the open tab " << open;
        }
        EXPECT_TRUE(Find("Menu" + std::to_string(open))->activeInHierarchy());
    }
}

TEST_F(WindowFaces, ThePlayerPanelNamesThePlayerAndSaysWhichIncomeIsWhich) {
    Press("PlayerBtn/ShowMenuInfoWindow");
    EXPECT_EQ(TextOf("MenuInfoWindowTitle"), Localization::Get("UiPlayer")) << "no name chosen yet";
    EXPECT_TRUE(Find("InfoAvatar")->activeInHierarchy());
    EXPECT_EQ(TextOf("InfoIncomeLabel"), "Base income");
    EXPECT_EQ(TextOf("InfoIncomeNowLabel"), "Income now");
    EXPECT_EQ(TextOf("InfoIncomeNow"), TextOf("incomeSecText")) << "the HUD's figure, boosts and all";
    // The achievements page holds more than its heading.
    Press("MenuInfoWindow/ChangeTabBtnState1");
    EXPECT_TRUE(Find("AchieveCount")->activeInHierarchy());
    EXPECT_EQ(TextOf("AchieveCount"), "0 / 10");
    EXPECT_EQ(TextOf("AchieveBest"), Localization::Get("Building1"));
    Press("MenuInfoWindow/CloseCallBack");

    SaveStore::Set("Name", std::string("Ada"));
    Press("PlayerBtn/ShowMenuInfoWindow");
    EXPECT_EQ(TextOf("MenuInfoWindowTitle"), "Ada");
    EXPECT_EQ(TextOf("InfoName"), "Ada");
}

// Back after an hour away: the video's line says in words that it pays three times the base in
// all, with no bare "x3" beside it to read as three times that sum.
TEST_F(WindowFaces, TheOfflineWindowSaysWhatTheVideoPaysInAll) {
    Press("showBuild/GetBuildByCoin");  // a building that earns while the player is away
    Frames(30);
    host->Stop(true);
    host->ShiftClock(3600);
    host->Boot();
    Frames(5);
    eng::GameObject* window = Find("OfflineWindow");
    ASSERT_TRUE(window && window->activeInHierarchy());
    const BigValue base = window->GetComponent<OfflineWindowView>()->offlineAmount;
    ASSERT_GT(base.Mantissa(), 0);
    EXPECT_EQ(TextOf("incomeText"), base.ToString());
    EXPECT_EQ(TextOf("m_doubleIncome"), "With a video: " + BigValue(base.Mantissa() * 3, base.Exponent()).ToString());
    EXPECT_FALSE(Find("m_times")->activeInHierarchy());
}

// A button that cannot be pressed is drawn otherwise than one that can: every button of the
// interface dims when it is not interactable (the exchange's confirm with nothing to exchange).
TEST_F(WindowFaces, EveryButtonLooksDisabledWhenItIs) {
    int buttons = 0;
    for (eng::Button* b : host->engine()->scene().FindObjectsOfType<eng::Button>(true)) {
        ++buttons;
        const eng::Color t = b->disabledTint;
        EXPECT_LT(t.r + t.g + t.b, 2.4f) << b->gameObject()->PathName() << " looks the same when disabled";
    }
    EXPECT_GT(buttons, 50);
    Press("ExchangeBtn/ShowMenuCurrencyExchangeWindow");
    auto* confirm = Find("MenuCurrencyExchangeWindow")->FindDeep("Exchange")->GetComponent<eng::Button>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->IsInteractable()) << "nothing to exchange yet";
}

}  // namespace
