// The player's text size on the smallest screen the page runs on: with every window open in
// turn at 150 %, each label drawn keeps inside its own rectangle wherever it did at 100 % (and
// runs no further out where it did not) in no more lines and over no more of the pictures beside
// it, so windows keep their shape and stay on screen; and the larger size does reach the labels
// that have room for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiSystem.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/UiRenderer.h"
#include "scenes/HudLayout.h"

namespace {

namespace fs = std::filesystem;

class TextSizeFit : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!font.Load()) GTEST_SKIP() << "no font installed";
        dir = fs::temp_directory_path() / ("borough-textsize-" + GetParam() + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        borough::HostOptions o;
        o.dataDir = dir.string();
        o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
        o.language = GetParam();
        o.scriptedClock = true;
        host = std::make_unique<borough::GameHost>(o);
        host->onBoot = [](eng::Engine& e) { e.SetScreenSize(390, 844); };
        host->Boot();
        host->SetKey("NewPlayer", "1");
        host->SetKey("Level", "8");
        host->SetKey("GetMaxBuildLv", "9");
        host->SetKey("TextSize", "150");
        host->Stop(true);
        host->Boot();
        Frames(5);
    }
    void TearDown() override {
        eng::Text::SetSizeScale(1.0f);
        if (host) host->Stop(true);
        host.reset();
        fs::remove_all(dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host->Frame(1.0 / 30);
    }
    static bool Under(const eng::GameObject* o, const eng::GameObject* root) {
        for (; o; o = o->parent())
            if (o == root) return true;
        return false;
    }
    /// Lays out every label drawn under `root` at 100 % and at the player's size.
    void CheckLabels(eng::GameObject* root, const std::string& what) {
        std::vector<eng::UiDrawItem> items;
        eng::UiSystem::CollectDrawList(host->engine()->scene(), items);
        const float size = eng::Text::SizeScale();
        for (size_t i = 0; i < items.size(); ++i) {
            const auto& item = items[i];
            if (item.kind != eng::UiDrawKind::Text || !item.text || item.text->text.empty() ||
                !Under(item.object, root))
                continue;
            const float w = (item.quad[1] - item.quad[0]).Length(), h = (item.quad[3] - item.quad[0]).Length();
            eng::Text::SetSizeScale(1.0f);
            const desk::TextLayoutResult normal = desk::UiRenderer::LayoutLabel(font, *item.text, w, h, item.scale);
            eng::Text::SetSizeScale(size);
            const desk::TextLayoutResult large = desk::UiRenderer::LayoutLabel(
                font, *item.text, w, h, item.scale, desk::UiRenderer::GrowthObstacles(items, i), item.quad[0]);
            const std::string label = what + ": " + item.object->PathName() + " \"" + item.text->text + "\"";
            EXPECT_LE(large.width, std::max(w, normal.width) + 0.5f) << label << " runs out of its width";
            EXPECT_LE(large.height, std::max(h, normal.height) + 0.5f) << label << " runs out of its height";
            EXPECT_LE(large.lines, normal.lines) << label << " breaks into more lines, towards what lies below it";
            ++labels;
            if (large.height > normal.height + 0.5f || large.width > normal.width + 0.5f) ++grown;
            if (item.rotation != 0) continue;
            // What the larger glyphs newly cover: a picture beside the label (an icon, a
            // button), not the panels and rows it lies on, which hold its whole rectangle, nor
            // what lies under the nearest of those (hidden there by it).
            const eng::Rect before = desk::UiRenderer::InkRect(normal, item.quad[0]),
                            after = desk::UiRenderer::InkRect(large, item.quad[0]);
            size_t ground = 0;
            for (size_t g = i; g-- > 0;)
                if (items[g].kind == eng::UiDrawKind::Image && Holds(items[g].rect, item.rect)) {
                    ground = g;
                    break;
                }
            for (size_t o = ground; o < items.size(); ++o) {
                const auto& other = items[o];
                if (other.kind != eng::UiDrawKind::Image || !Under(other.object, root) ||
                    Under(item.object, other.object) || other.rotation != 0)
                    continue;
                if (Holds(other.rect, item.rect)) continue;
                const float more = Overlap(after, other.rect) - Overlap(before, other.rect);
                EXPECT_LE(more, 6.0f) << label << " now covers " << more << " px² of " << other.object->PathName();
            }
        }
    }
    static float Overlap(const eng::Rect& a, const eng::Rect& b) {
        const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
        const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
        return w > 0 && h > 0 ? w * h : 0.0f;
    }
    static bool Holds(const eng::Rect& outer, const eng::Rect& inner) {
        return outer.x <= inner.x + 1 && outer.y <= inner.y + 1 && outer.xMax() >= inner.xMax() - 1 &&
               outer.yMax() >= inner.yMax() - 1;
    }

    desk::FontAtlas font;
    fs::path dir;
    std::unique_ptr<borough::GameHost> host;
    int labels = 0, grown = 0;
};

TEST_P(TextSizeFit, EveryWindowsLabelsKeepInsideTheirRectanglesAt150Percent) {
    ASSERT_FLOAT_EQ(eng::Text::SizeScale(), 1.5f) << "the stored text size is used from the start";
    eng::Scene& scene = host->engine()->scene();
    for (const auto& w : borough::WindowLayout()) {
        eng::GameObject* root = scene.FindDeep(w.field);
        if (!root || w.panelSize.x <= 0) continue;
        const bool wasShown = root->activeSelf();
        root->SetActive(true);
        Frames(2);
        CheckLabels(root, w.field);
        if (std::string(w.field) == "MenuInfoWindow") {
            // Every page of the Mayor panel, the settings tab among them.
            for (const char* tab : {"ChangeTabBtnState1", "ChangeTabBtnState2"}) {
                std::string error;
                EXPECT_TRUE(host->Press(std::string("MenuInfoWindow/") + tab, error)) << error;
                Frames(1);
                CheckLabels(root, std::string("MenuInfoWindow, ") + tab);
            }
        }
        root->SetActive(wasShown);
        Frames(1);
        if (scene.FindDeep("SystemRatingDialog")) {
            std::string error;
            EXPECT_TRUE(host->Press("SystemRatingDialog/SysLater", error)) << error;
            Frames(1);
        }
    }
    CheckLabels(scene.FindDeep("PopLayer")->parent(), "the HUD");
    EXPECT_GT(labels, 100) << "the windows' labels were found";
    // Labels with room grow: a size that changed nothing would not be a setting.
    EXPECT_GT(grown * 4, labels) << grown << " of " << labels << " labels grew";
}

INSTANTIATE_TEST_SUITE_P(Languages, TextSizeFit, ::testing::Values("en", "zh", "ja", "tw", "ko"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
