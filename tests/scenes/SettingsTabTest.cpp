// The settings tab of the Mayor panel as a player uses it: every row changes what it says at
// once, and every choice is still there after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameHost.h"
#include "core/BigValue.h"
#include "core/Localization.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "../GameHostFixture.h"

namespace {


class SettingsTab : public GameHostFixture {
protected:
    void SetUp() override {
        GameHostFixture::SetUp();
        borough::HostOptions o = Options();
        o.language = "";  // the setting, else the system locale
        // A returning player with English saved, past a million coins.
        StartReturningPlayer(
            [](borough::GameHost& h) {
                h.SetKey("Language", "en");
                h.SetKey("Coins", "2345678");
            },
            o, 3);
    }
    void OpenSettings() {
        std::string error;
        ASSERT_TRUE(host->Show("MenuInfoWindow", true, error)) << error;
        Frames(1);
        ASSERT_TRUE(host->Press("MenuInfoWindow/ChangeTabBtnState2", error)) << error;
        Frames(1);
    }
    void Press(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i) {
            std::string error;
            ASSERT_TRUE(host->Press("MenuInfoWindow/" + name, error)) << error;
            Frames(1);
        }
    }
    /// The text of the label `name`, or of "A/B": label B inside object A.
    std::string TextOf(const std::string& name) {
        const size_t slash = name.find('/');
        eng::GameObject* obj = host->engine()->scene().FindDeep(name.substr(0, slash));
        if (obj && slash != std::string::npos) obj = obj->FindDeep(name.substr(slash + 1));
        auto* t = obj ? obj->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : "<no " + name + ">";
    }
    float MusicVolume() {
        auto* audio = dynamic_cast<eng::NullAudioDevice*>(&host->engine()->audio());
        return audio ? audio->musicVolume[0] : -1;
    }
};

TEST_F(SettingsTab, EveryChoiceShowsAtOnceAndSurvivesARestart) {
    OpenSettings();
    EXPECT_EQ(TextOf("LanguageText"), "English");
    EXPECT_EQ(TextOf("SoundVolumeText"), "100%");
    EXPECT_EQ(TextOf("coinText"), "2.34M");

    Press("SoundVolumeDown", 2);
    Press("MusicVolumeDown", 3);
    Press("TextSizeUp");
    Press("SetReducedMotion");
    Press("LanguageNext");     // English -> Simplified Chinese
    Press("NotationNext", 3);  // letters -> scientific -> engineering -> myriads
    auto checkAll = [&](const char* when) {
        EXPECT_EQ(TextOf("SoundVolumeText"), "80%") << when;
        EXPECT_EQ(TextOf("MusicVolumeText"), "70%") << when;
        EXPECT_FLOAT_EQ(MusicVolume(), 0.7f) << when << ": the music plays at its volume";
        EXPECT_EQ(TextOf("TextSizeText"), "125%") << when;
        EXPECT_FLOAT_EQ(eng::Text::SizeScale(), 1.25f) << when;
        EXPECT_DOUBLE_EQ(host->engine()->tweens().OneShotShare(), 0.4) << when << ": reduced motion";
        EXPECT_EQ(Localization::Language(), "zh") << when;
        EXPECT_EQ(TextOf("LanguageText"), "简体中文") << when;
        // The labels of the layout follow the language, the tab's and other windows' alike.
        EXPECT_EQ(TextOf("LanguageLabel"), "语言") << when;
        EXPECT_EQ(TextOf("MenuInfoWindowTitle"), "市长") << when;
        EXPECT_EQ(BigValue::CurrentNotation(), BigValue::Notation::Myriad) << when;
        EXPECT_EQ(TextOf("NotationText"), "万/亿  12.34亿") << when;
    };
    checkAll("as chosen");
    Frames(3);
    EXPECT_EQ(TextOf("coinText"), "234.56万") << "the HUD writes amounts in the notation chosen";

    host->Stop(true);
    host->Boot();
    Frames(3);
    OpenSettings();
    checkAll("after a restart");
}

TEST_F(SettingsTab, StepsStopAtTheirEndsAndMyriadsGoWithTheLanguage) {
    OpenSettings();
    Press("SoundVolumeUp");  // already at 100 %
    EXPECT_EQ(TextOf("SoundVolumeText"), "100%");
    Press("MusicVolumeDown", 12);
    EXPECT_EQ(TextOf("MusicVolumeText"), "0%");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    Press("TextSizeUp", 3);
    EXPECT_EQ(TextOf("TextSizeText"), "150%");
    Press("TextSizeDown", 4);
    EXPECT_EQ(TextOf("TextSizeText"), "100%");
    // English offers three notations: the fourth step comes back to the letters.
    Press("NotationNext", 3);
    EXPECT_EQ(BigValue::CurrentNotation(), BigValue::Notation::Units);
    // Myriads chosen in Japanese, then back to English: the letters, until Japanese again.
    Press("LanguagePrev", 3);  // English -> Korean -> Traditional Chinese -> Japanese
    EXPECT_EQ(TextOf("LanguageText"), "日本語");
    Press("NotationPrev");  // letters -> myriads (the last offered)
    EXPECT_EQ(BigValue::CurrentNotation(), BigValue::Notation::Myriad);
    EXPECT_EQ(TextOf("NotationText"), "万/億  12.34億");
    Press("LanguageNext", 3);  // Japanese -> Traditional Chinese -> Korean -> English
    EXPECT_EQ(TextOf("LanguageText"), "English");
    EXPECT_EQ(BigValue::CurrentNotation(), BigValue::Notation::Units);
    Press("LanguagePrev", 2);  // English -> Korean -> Traditional Chinese
    EXPECT_EQ(TextOf("NotationText"), "萬/億  12.34億");
}

// Windows filled in one language before the player changes it read the new one when they open
// again: the quests' rows, the shop's buildings, the titles.
TEST_F(SettingsTab, WindowsFilledBeforeAChangeOfLanguageReadTheNewOne) {
    // Opens the window with its button, reads `label` in it, closes it again.
    auto readIn = [&](const std::string& opener, const std::string& root, const std::string& label) {
        std::string error;
        if (eng::GameObject* holder = host->engine()->scene().FindDeep(opener.substr(0, opener.find('/'))))
            holder->SetActive(true);  // the button a player reaches later
        EXPECT_TRUE(host->Press(opener, error)) << error;
        Frames(2);
        const std::string text = TextOf(label) + " | " + TextOf(root + "Title");
        EXPECT_TRUE(host->Show(root, false, error)) << error;
        Frames(1);
        return text;
    };
    EXPECT_EQ(readIn("m_taskBtn/ShowquestsView", "questsView", "QuestItem1900/DesText"),
              "Merge buildings 30 times today | Quests");
    EXPECT_EQ(readIn("shopBtn/ShowShop", "store", "store/buildNameText"), "Straw Hut | Shop");
    OpenSettings();
    Press("LanguagePrev", 3);  // English -> Korean -> Traditional Chinese -> Japanese
    ASSERT_EQ(Localization::Language(), "ja");
    std::string error;
    ASSERT_TRUE(host->Show("MenuInfoWindow", false, error)) << error;
    Frames(1);
    EXPECT_EQ(readIn("m_taskBtn/ShowquestsView", "questsView", "QuestItem1900/DesText"),
              "今日建物を30回合成する | クエスト");
    EXPECT_EQ(readIn("shopBtn/ShowShop", "store", "store/buildNameText"), "わらぶき小屋 | ショップ");
}

}  // namespace
