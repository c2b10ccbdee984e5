// In every language other than English no window shows English: every label key of the
// layouts has a text in that language without English words, and every text the interface
// shows, with each window opened once, is free of them too.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>
#include <map>
#include <fstream>
#include <regex>
#include <string>

#include "app/GameHost.h"
#include "core/Localization.h"
#include "engine/Application.h"
#include "core/OrvaneHelper.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/HudLayout.h"
#include "ui/CanvasManager.h"

namespace {

namespace fs = std::filesystem;

/// The English left in `text` once numbers with their unit ("12.5K", "3aa"), levels ("Lv.3"),
/// multipliers ("x5") and placeholders are taken out; "" when there is none.
std::string EnglishIn(const std::string& text) {
    static const std::regex allowed(R"((\d[\d.,]*\s?[A-Za-z]{0,2}\b)|Lv\.?|\bx(?=[\d{])|\{\d+\})");
    static const std::regex word("[A-Za-z]+");
    const std::string rest = std::regex_replace(text, allowed, " ");
    std::smatch m;
    return std::regex_search(rest, m, word) ? m.str() : "";
}

TEST(EnglishWordCheck, ExceptionsOfTheCheckAreNumbersLevelsAndMultipliersOnly) {
    for (const char* ok : {"金币 x1", "Lv.12", "1,234.5K", "3.2aa", "看视频 +{0}", "x5", "12 / 20"})
        EXPECT_EQ(EnglishIn(ok), "") << ok;
    for (const char* bad : {"OK", "All", "Coins x1", "收益 /s", "Claim 12"}) EXPECT_NE(EnglishIn(bad), "") << bad;
}

// The languages besides English, by code.
class LanguageWindows : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageWindows, EveryLayoutKeyHasAText) {
    eng::Application::SetAssetsPath(BOROUGH_SOURCE_DIR "/assets");
    ASSERT_TRUE(Localization::SetLanguage(GetParam()));
    auto check = [](const char* key, const char* where) {
        if (!key || !*key || key[0] == '=') return;
        ASSERT_TRUE(Localization::Has(key)) << where << ": no text for key " << key;
        EXPECT_EQ(EnglishIn(Localization::Get(key)), "") << where << ": " << key << " = " << Localization::Get(key);
    };
    for (const auto& d : borough::HudLayout()) check(d.text, d.name);
    for (const auto& d : borough::SmallWindowLayout()) check(d.text, d.name);
    for (const auto& w : borough::WindowLayout()) check(w.titleKey, w.field);
    Localization::SetLanguage("en");
}

/// Every key="text" pair of a language file, in file order.
std::vector<std::pair<std::string, std::string>> TextsOf(const std::string& code) {
    std::ifstream in(BOROUGH_SOURCE_DIR "/assets/language/" + code + ".xml");
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::regex entry(R"re(<Text key="([^"]+)">([^<]*)</Text>)re");
    std::vector<std::pair<std::string, std::string>> out;
    for (auto it = std::sregex_iterator(all.begin(), all.end(), entry); it != std::sregex_iterator(); ++it)
        out.emplace_back((*it)[1].str(), (*it)[2].str());
    return out;
}

// Every English text with words in it has its own text in the language: none is left in
// English, and no key is missing from the language's file (it would fall back to English).
TEST_P(LanguageWindows, EveryEnglishTextWithWordsHasADifferentText) {
    const auto en = TextsOf("en"), other = TextsOf(GetParam());
    ASSERT_GT(en.size(), 200u);
    std::map<std::string, std::string> translated(other.begin(), other.end());
    // What a player reads: without the written line breaks ("\n"), the character a random
    // event names for its picture ("...=mayor") or a lone times sign.
    auto readable = [](const std::string& t) {
        static const std::regex notRead(R"(\\n|=[a-z]+$|^x$)");
        return std::regex_replace(t, notRead, " ");
    };
    for (const auto& [key, text] : en) {
        if (EnglishIn(readable(text)).empty()) continue;  // numbers, units and signs read the same
        auto it = translated.find(key);
        ASSERT_NE(it, translated.end()) << key << " has no text in " << GetParam();
        EXPECT_NE(it->second, text) << key << " is English in " << GetParam();
        EXPECT_EQ(EnglishIn(readable(it->second)), "") << key << " = " << it->second;
    }
}

TEST_P(LanguageWindows, NoTextOnTheHudOrAnyWindowIsEnglish) {
    const fs::path dir = fs::temp_directory_path() / ("borough-" + GetParam() + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    borough::HostOptions o;
    o.dataDir = dir.string();
    o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
    o.language = GetParam();
    o.scriptedClock = true;
    borough::GameHost host(o);
    host.Boot();
    host.SetKey("NewPlayer", "1");
    // A town far enough on for the shop, with the cut-price skill bought (its badge shows).
    host.SetKey("Level", "8");
    host.SetKey("GetMaxBuildLv", "9");
    host.SetKey("CutPriceBuffNum", "0.09");
    host.Stop(true);
    host.Boot();
    for (int i = 0; i < 5; ++i) host.Frame(1.0 / 30);
    auto* cm = canvasManager();
    ASSERT_NE(cm, nullptr);
    auto checkAll = [&](const std::string& when) {
        for (eng::Canvas* canvas : host.engine()->scene().FindObjectsOfType<eng::Canvas>(true)) {
            auto visit = [&](auto& self, eng::GameObject* obj) -> void {
                if (auto* t = obj->GetComponent<eng::Text>()) {
                    EXPECT_EQ(EnglishIn(t->text), "") << when << ": " << obj->name() << " shows \"" << t->text << "\"";
                }
                for (eng::GameObject* c : obj->children()) self(self, c);
            };
            visit(visit, canvas->gameObject());
        }
    };
    checkAll("the HUD");
    // Each window filled as it opens.
    for (const auto& w : borough::WindowLayout()) {
        std::string error;
        if (!host.Show(w.field, true, error)) continue;
        host.Frame(1.0 / 30);
        checkAll(std::string("with ") + w.field + " open");
        host.Show(w.field, false, error);
        host.Frame(1.0 / 30);
        // Closing the reward congratulation asks for a rating: its texts are checked, then the
        // player answers "later".
        if (host.engine()->scene().FindDeep("SystemRatingDialog")) {
            checkAll("with the rating dialog open");
            EXPECT_TRUE(host.Press("SystemRatingDialog/SysLater", error)) << error;
            host.Frame(1.0 / 30);
        }
    }
    // The shop as its button opens it: the list filled, badges, prices and diamond entries.
    std::string error;
    ASSERT_TRUE(host.Press("shopBtn/ShowShop", error)) << error;
    host.Frame(1.0 / 30);
    checkAll("with the shop's list");
    host.Stop(true);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWindows, ::testing::Values("zh", "ja", "tw", "ko"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
