// The colour-safe theme: every level badge carries the shape of its band of levels and a lit
// plot a dark outline, switched on the settings tab for the whole board at once, for buildings
// placed later and after a restart. And the settings tab's save row, which shows only where a
// save can be carried.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/GameHost.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "scenes/Prefabs.h"
#include "scenes/models/PropModels.h"
#include "../GameHostFixture.h"

namespace {

using borough::models::BadgeShape;

TEST(ColourSafeTheme, EachBandOfTenLevelsHasItsOwnShape) {
    struct Case {
        int level;
        BadgeShape shape;
    };
    const Case cases[] = {{1, BadgeShape::Circle},   {10, BadgeShape::Circle},  {11, BadgeShape::Square},
                          {20, BadgeShape::Square},  {21, BadgeShape::Diamond}, {31, BadgeShape::Hexagon},
                          {40, BadgeShape::Hexagon}, {41, BadgeShape::Star},    {50, BadgeShape::Star},
                          {0, BadgeShape::Circle},   {99, BadgeShape::Star}};
    for (const Case& c : cases) EXPECT_EQ(borough::models::BadgeShapeForLevel(c.level), c.shape) << "level " << c.level;

    // The buildings' shape parts: one mesh per band, five in all.
    eng::Engine engine;
    borough::RegisterPrefabs(engine);
    std::set<const eng::Mesh*> meshes;
    for (int lv : {1, 10, 11, 21, 31, 41, 50}) {
        eng::GameObject* b = engine.Instantiate("Prefabs/Cat/Cat" + std::to_string(lv));
        eng::GameObject* shape = b ? b->FindDeep(borough::prefabs::kColourSafeShape) : nullptr;
        ASSERT_NE(shape, nullptr) << lv;
        EXPECT_EQ(shape->parent()->name(), "image") << "beside the badge's digits";
        auto* r = shape->GetComponent<eng::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        meshes.insert(r->mesh.get());
    }
    EXPECT_EQ(meshes.size(), 5u);
}

class MayorSettings : public GameHostFixture {
protected:
    void SetUp() override {
        GameHostFixture::SetUp();
        StartReturningPlayer();
    }
    void Press(const std::string& path) {
        GameHostFixture::Press(path);
        Frames(1);
    }
    // How many of the theme's parts of `name` the board has, and how many of them are switched on.
    std::pair<int, int> Parts(const char* name) {
        int all = 0, on = 0;
        host->engine()->scene().ForEachObject([&](eng::GameObject& o) {
            if (o.name() != name) return;
            ++all;
            if (o.activeSelf()) ++on;
        });
        return {all, on};
    }
};

TEST_F(MayorSettings, TheSwitchShowsShapesAndOutlinesOnTheWholeBoardAndIsKept) {
    using borough::prefabs::kColourSafeOutline;
    using borough::prefabs::kColourSafeShape;
    Press("showBuild/GetBuildByCoin");
    Press("showBuild/GetBuildByCoin");
    Frames(30);
    const auto [shapes, shapesOn] = Parts(kColourSafeShape);
    const auto [outlines, outlinesOn] = Parts(kColourSafeOutline);
    EXPECT_EQ(shapes, 2) << "one per building";
    EXPECT_GE(outlines, 6) << "one per plot";
    EXPECT_EQ(shapesOn + outlinesOn, 0) << "the theme is off at first";

    Press("PlayerBtn/ShowMenuInfoWindow");
    Press("MenuInfoWindow/ChangeTabBtnState2");
    Press("MenuInfoWindow/SetColourSafe");
    EXPECT_EQ(Parts(kColourSafeShape), std::make_pair(2, 2));
    EXPECT_EQ(Parts(kColourSafeOutline).second, outlines);
    Press("MenuInfoWindow/CloseCallBack");
    Press("showBuild/GetBuildByCoin");
    Frames(30);
    EXPECT_EQ(Parts(kColourSafeShape), std::make_pair(3, 3)) << "a building placed later shows its shape too";

    Restart();
    EXPECT_EQ(Parts(kColourSafeShape), std::make_pair(3, 3)) << "the theme is kept";
    Press("PlayerBtn/ShowMenuInfoWindow");
    Press("MenuInfoWindow/ChangeTabBtnState2");
    Press("MenuInfoWindow/SetColourSafe");
    EXPECT_EQ(Parts(kColourSafeShape), std::make_pair(3, 0));
    EXPECT_EQ(Parts(kColourSafeOutline).second, 0);
}

TEST_F(MayorSettings, TheSaveRowShowsOnlyWhereASaveCanBeCarried) {
    auto rowShown = [&] {
        Press("PlayerBtn/ShowMenuInfoWindow");
        Press("MenuInfoWindow/ChangeTabBtnState2");
        eng::GameObject* row = host->engine()->scene().FindDeep("SaveTransfer");
        const bool shown = row && row->activeInHierarchy();
        Press("MenuInfoWindow/CloseCallBack");
        return shown;
    };
    EXPECT_TRUE(rowShown());
    host->Stop(true);
    host->transferPlatform = {};  // a machine with no clipboard and no files to offer
    host->Boot();
    Frames(5);
    EXPECT_FALSE(rowShown());
}

}  // namespace
