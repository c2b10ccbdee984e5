// The purchase button's part in the guide: the first purchase with coins stores its step
// before the guide hears of it, and only the first one does.
#include <vector>

#include "../features/FeatureTestSupport.h"

using featuretest::FeatureTest;

namespace {

/// Records, at each step, what the first step's key held.
class RecordingGuide : public GuideService {
public:
    std::vector<int> step1Key;
    void GuideStep_1() override { step1Key.push_back(SaveStore::GetInt("NewPlayerStep1")); }
    void GuideStep_2() override {}
};

}  // namespace

TEST_F(FeatureTest, FirstCoinPurchaseStoresTheStepBeforeTheGuideHearsOfItAndOnlyOnce) {
    auto guide = std::make_shared<RecordingGuide>();
    Services::Install({.guide = guide, .analytics = analytics});
    CanvasManager& cm = Canvas();
    SaveStore::Set("NewPlayerStep1", 0);
    cm.GetBuildByCoin();
    cm.GetBuildByCoin();
    EXPECT_EQ(guide->step1Key, std::vector<int>{1});
}
