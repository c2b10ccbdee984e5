// The shop's virtualised list: a few pooled entries show many records at the right places
// while the content scrolls, and the shop's scroll view glides under the wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/BuildRecord.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/SmoothScrollRect.h"
#include "ui/UIScrollRect.h"

namespace {

constexpr double kFrame = 1.0 / 30;

// Remembers the record it was last bound to.
class RecordRow : public OrvaneHelper {
public:
    void InitModelData(const ModelData& data) override {
        level = dynamic_cast<const BuildRecord&>(data).BuildLv;
        ++binds;
    }
    int level = 0;
    int binds = 0;
};

// The list's geometry, as the test works the places out itself. The list's edges follow the
// rows exactly when the top margin equals the gap (as in the shop).
constexpr float kViewHeight = 450, kEntry = 100, kGap = 10, kTop = 10;
constexpr float kStep = kEntry + kGap;
constexpr int kRecords = 50;
// ceil(450 / 110) + 1
constexpr int kPool = 6;

class ShopListTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetScreenSize(540, 960);
        eng::Canvas* canvas = eng::Canvas::Create(engine.scene(), "Canvas", 0);
        view = eng::RectTransform::Create(canvas->gameObject(), "List", eng::AnchorPreset::MiddleCenter, {0, 0}, {480, kViewHeight});
        content = eng::RectTransform::Create(view->gameObject(), "Content", eng::AnchorPreset::TopCenter, {0, 0}, {480, 0});
        scroll = view->gameObject()->AddComponent<SmoothScrollRect>();
        scroll->SetContent(content);
        list = view->gameObject()->AddComponent<UIScrollRect>();
        list->itemCell = [this](eng::GameObject* parent) {
            ++made;
            auto* rt = eng::RectTransform::Create(parent, "row", eng::AnchorPreset::TopCenter, {0, 0}, {460, kEntry});
            rt->gameObject()->AddComponent<RecordRow>();
            return rt->gameObject();
        };
        for (int lv = 1; lv <= kRecords; ++lv) records.emplace_back(lv, 0, 0);
        for (const BuildRecord& r : records) list->dataList.push_back(&r);
    }

    void ScrollTo(float y) {
        content->anchoredPosition = {0, y};
        engine.Step(kFrame);
    }

    // The entries alive under the content: exactly the pool, whatever was scrolled.
    std::vector<eng::GameObject*> Entries() const {
        std::vector<eng::GameObject*> out;
        for (eng::GameObject* c : content->gameObject()->children())
            if (!c->IsDestroyed()) out.push_back(c);
        return out;
    }

    // Every record whose row reaches into the viewport is shown by one entry bound to it at
    // its own place; the entries shown are the consecutive records from startIndex.
    void ExpectViewAt(float y, const std::string& where, int alive = kPool) {
        std::vector<int> shownLevels;
        for (eng::GameObject* e : Entries()) {
            if (!e->activeSelf()) continue;
            auto* row = e->GetComponent<RecordRow>();
            auto* rt = e->GetComponent<eng::RectTransform>();
            rt->Sync();
            const int index = row->level - 1;
            EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -(kStep * static_cast<float>(index)) - kTop) << where << " record " << index;
            EXPECT_EQ(e->name(), std::to_string(index)) << where;
            shownLevels.push_back(row->level);
        }
        std::sort(shownLevels.begin(), shownLevels.end());
        for (size_t k = 1; k < shownLevels.size(); ++k) EXPECT_EQ(shownLevels[k], shownLevels[k - 1] + 1) << where;
        for (int i = 0; i < static_cast<int>(list->dataList.size()); ++i) {
            const float top = kStep * static_cast<float>(i) + kTop, bottom = top + kEntry;
            const bool inView = bottom > y && top < y + kViewHeight;
            if (inView) {
                EXPECT_NE(std::find(shownLevels.begin(), shownLevels.end(), i + 1), shownLevels.end())
                    << where << ": record " << i << " lies in view but is not shown";
            }
        }
        EXPECT_EQ(static_cast<int>(Entries().size()), alive) << where;
    }

    eng::Engine engine;
    eng::RectTransform* view = nullptr;
    eng::RectTransform* content = nullptr;
    SmoothScrollRect* scroll = nullptr;
    UIScrollRect* list = nullptr;
    std::vector<BuildRecord> records;
    int made = 0;
};

TEST_F(ShopListTest, APoolOfEntriesShowsFiftyRecordsDownAndBackUp) {
    list->minHeight = kEntry;
    list->spacing = kGap;
    list->topSpaceing = kTop;
    list->SetData(0);
    EXPECT_EQ(list->visualNums, kPool);
    EXPECT_EQ(made, kPool);
    EXPECT_EQ(list->startIndex, 0);
    EXPECT_EQ(list->lastIndex, kPool - 1) << "one pooled entry is kept in reserve";
    EXPECT_FLOAT_EQ(list->itemsHeight, kStep * kRecords - kGap);
    engine.Step(kFrame);
    ExpectViewAt(0, "filled");

    // Down to the bottom in steps smaller than an entry, checking on the way.
    const float bottom = kStep * kRecords - kGap + kTop - kViewHeight;
    float y = 0;
    for (int frame = 0; y < bottom; ++frame) {
        y = std::min(bottom, y + 37);
        ScrollTo(y);
        if (frame % 9 == 0) ExpectViewAt(y, "down at " + std::to_string(y));
    }
    engine.Step(kFrame);
    ExpectViewAt(bottom, "at the bottom");
    EXPECT_EQ(list->lastIndex, kRecords);
    // And back up to the top.
    for (int frame = 0; y > 0; ++frame) {
        y = std::max(0.0f, y - 41);
        ScrollTo(y);
        if (frame % 7 == 0) ExpectViewAt(y, "up at " + std::to_string(y));
    }
    engine.Step(kFrame);
    ExpectViewAt(0, "back at the top");
    EXPECT_EQ(list->startIndex, 0);
    EXPECT_EQ(made, kPool) << "scrolling recycles entries and never makes new ones";
}

TEST_F(ShopListTest, AShortListGetsOneEntryPerRecord) {
    list->dataList.resize(3);
    list->topSpaceing = kTop;
    list->SetData(0);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(list->lastIndex, 3);
    engine.Step(kFrame);
    ExpectViewAt(0, "three records", 3);
}

TEST_F(ShopListTest, ShowIndexPutsAnEntryAtTheTop) {
    list->SetData(0);  // entries 100 high, gaps 10 (the defaults)
    struct Case {
        int index;
        float offset;
        float expected;  // step x index - viewport x offset (+ step past half), within 0 .. itemsHeight - step
    };
    const Case cases[] = {
        {20, 0, 2200},
        {3, 0.5f, 330 - 225},
        {3, 0.6f, 330 - 270 + 110},
        {-3, 0, 0},
        {49, 0, 50 * 110 - 10 - 110},
    };
    for (const Case& c : cases) {
        list->ShowIndex(c.index, c.offset);
        EXPECT_FLOAT_EQ(list->ScrollOffset(), c.expected) << c.index << " " << c.offset;
    }
}

TEST_F(ShopListTest, FillingAgainReplacesTheEntries) {
    list->SetData(0);
    list->SetData(0);
    engine.Step(kFrame);
    EXPECT_EQ(static_cast<int>(Entries().size()), kPool);
    list->CleanAllItem();
    engine.Step(kFrame);
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(list->items.empty());
    EXPECT_TRUE(list->visualItems.empty());
}

TEST_F(ShopListTest, AWheelNotchGlidesOverSeveralFrames) {
    list->SetData(0);
    engine.Step(kFrame);
    eng::PointerEventData e;
    e.scrollDelta = -2;  // two notches toward the user: the list moves down by 2 x 60
    scroll->OnScroll(e);
    engine.Step(kFrame);
    const float first = list->ScrollOffset();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 80) << "the first frame covers only part of the way";
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
    EXPECT_NEAR(list->ScrollOffset(), 120, 1e-3);
    EXPECT_FLOAT_EQ(scroll->pendingDistance(), 0);
    // Past the top the glide stops at the edge.
    e.scrollDelta = 10;
    scroll->OnScroll(e);
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
    EXPECT_NEAR(list->ScrollOffset(), 0, 1e-3);
    EXPECT_FLOAT_EQ(scroll->pendingDistance(), 0);
}

}  // namespace
