// The album of building tiers: which cards it holds for a highest level, and the window in the
// running game, opened from the player panel as a player opens it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "core/Localization.h"
#include "core/PlayerState.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/AlbumWindowView.h"
#include "ui/CanvasManager.h"
#include "../GameHostFixture.h"

using namespace borough;

namespace {

using Entry = AlbumWindowView::Entry;

// Builds the expected list in the order Entries should return it: tiers 1 to upTo flagged true,
// then the shadow tier flagged false. A shadow of 0 means no shadow card, so Reached(2, 3) gives
// {1, true}, {2, true}, {3, false}, while Reached(50, 0) ends at tier 50.
std::vector<Entry> Reached(int upTo, int shadow) {
    std::vector<Entry> out;
    for (int lv = 1; lv <= upTo; ++lv) out.push_back({lv, true});
    if (shadow > 0) out.push_back({shadow, false});
    return out;
}

TEST(AlbumEntries, EveryTierReachedThenTheNextInShadow) {
    struct Case {
        int maxReached, levels;
        std::vector<Entry> expected;
    };
    const Case cases[] = {
        {0, 50, Reached(0, 1)},  // nothing made yet: only the first tier's shadow
        {1, 50, Reached(1, 2)},    {9, 50, Reached(9, 10)},
        {49, 50, Reached(49, 50)}, {50, 50, Reached(50, 0)},  // the last tier: nothing left to shadow
        {57, 50, Reached(50, 0)},                             // a saved level past the table's end
        {-3, 50, Reached(0, 1)},
    };
    // Out-of-range levels must give the same list as the nearest valid one: 57 of 50 matches the
    // row for 50, and -3 matches the row for 0.
    for (const Case& c : cases)
        EXPECT_EQ(AlbumWindowView::Entries(c.maxReached, c.levels), c.expected) << "highest level " << c.maxReached;
}

class AlbumWindowTest : public GameHostFixture {
protected:
    void SetUp() override {
        GameHostFixture::SetUp();
        StartReturningPlayer([](GameHost& h) { h.SetKey("GetMaxBuildLv", "6"); });
        canvas = eng::FindObjectOfType<CanvasManager>(true);
        album = eng::FindObjectOfType<AlbumWindowView>(true);
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without checking them again.
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(album, nullptr);
    }
    // The album's button sits in the menu window, so the player panel has to be pressed first.
    // Frames run after each press before the next step relies on its result.
    void OpenAlbum() {
        Press("PlayerBtn/ShowMenuInfoWindow");
        Frames(2);
        Press("MenuInfoWindow/ShowAlbumWindow");
        Frames(2);
    }
    static std::string TextIn(eng::GameObject* card, const char* part) {
        eng::GameObject* o = card->Find(part);
        auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static eng::Image* Picture(eng::GameObject* card) {
        eng::GameObject* o = card->Find("Picture");
        return o ? o->GetComponent<eng::Image>() : nullptr;
    }

    CanvasManager* canvas = nullptr;
    AlbumWindowView* album = nullptr;
};

TEST_F(AlbumWindowTest, ListsEveryTierReachedWithItsPictureAndNameAndTheNextAsAShadow) {
    OpenAlbum();
    ASSERT_TRUE(album->gameObject()->activeInHierarchy());
    const auto& cards = album->cards();
    // Six tiers reached, from the level stored in SetUp, plus one shadow.
    ASSERT_EQ(cards.size(), 7u);
    for (int lv = 1; lv <= 6; ++lv) {
        SCOPED_TRACE("level " + std::to_string(lv));
        // Cards run in tier order from index 0, so tier 1 is cards[0] and tier 6 is cards[5].
        eng::GameObject* card = cards[static_cast<size_t>(lv - 1)];
        EXPECT_EQ(TextIn(card, "Name"), LocalText("Building" + std::to_string(lv)));
        EXPECT_EQ(TextIn(card, "Level"), Localization::Format("UiBuildingLevel", lv));
        ASSERT_NE(Picture(card), nullptr);
        EXPECT_EQ(Picture(card)->sprite, canvas->GetAnimalSprite(lv));
        EXPECT_EQ(Picture(card)->color, eng::Color(1, 1, 1, 1)) << "in its own colours";
        EXPECT_EQ(card->Find("Unknown"), nullptr);
    }
    // The shadow: the next tier's picture darkened, a "?", what makes it and its level.
    eng::GameObject* next = cards.back();
    ASSERT_NE(Picture(next), nullptr);
    EXPECT_EQ(Picture(next)->sprite, canvas->GetAnimalSprite(7));
    // White would sum to 3, so a sum below 0.5 demands a nearly black tint without fixing the
    // exact shade.
    EXPECT_LT(Picture(next)->color.r + Picture(next)->color.g + Picture(next)->color.b, 0.5f);
    EXPECT_EQ(TextIn(next, "Unknown"), "?");
    // The name line takes 6, the tier below the shadow, while the level line takes the shadow's
    // own 7.
    EXPECT_EQ(TextIn(next, "Name"), Localization::Format("UiAlbumNext", 6));
    EXPECT_EQ(TextIn(next, "Level"), Localization::Format("UiBuildingLevel", 7));
    ASSERT_NE(album->countText, nullptr);
    // The count covers reached tiers only: 6 of 50, although seven cards are listed.
    EXPECT_EQ(album->countText->text, Localization::Format("UiAlbumCount", 6, 50));
}

TEST_F(AlbumWindowTest, OpensAtTheEndWithTheNewestTierAndTheShadowInView) {
    // Must come before OpenAlbum so that the opening sees level 20. That gives 20 reached cards
    // and a shadow, 21 in all, or three to a row.
    PlayerState::SetMaxBuildLv(20);  // seven rows: more than the list shows at once
    OpenAlbum();
    ASSERT_NE(album->scroll, nullptr);
    const eng::Rect view = album->scroll->viewport()->ScreenRect();
    auto inView = [&](eng::GameObject* card) {
        const eng::Rect r = card->GetComponent<eng::RectTransform>()->ScreenRect();
        // The whole height of the card must lie inside the viewport. Both rectangles are in screen
        // space, and half a unit of slack absorbs rounding.
        return r.y >= view.y - 0.5f && r.yMax() <= view.yMax() + 0.5f;
    };
    const auto& cards = album->cards();
    ASSERT_EQ(cards.size(), 21u);
    EXPECT_TRUE(inView(cards[19])) << "the newest tier";
    EXPECT_TRUE(inView(cards[20])) << "the shadow";
    // Without this check the two above would also pass for a list short enough to show everything
    // unscrolled.
    EXPECT_FALSE(inView(cards[0])) << "the list is longer than its view";
}

TEST_F(AlbumWindowTest, ATierReachedWhileClosedIsThereAtTheNextOpening) {
    OpenAlbum();
    ASSERT_EQ(album->cards().size(), 7u);
    Press("AlbumWindow/CloseCallBack");
    Frames(2);
    EXPECT_FALSE(album->gameObject()->activeInHierarchy());
    PlayerState::SetMaxBuildLv(7);
    // The menu window's button is pressed directly, without going through the player panel again
    // as OpenAlbum does.
    Press("MenuInfoWindow/ShowAlbumWindow");
    Frames(2);
    ASSERT_EQ(album->cards().size(), 8u);
    // Index 6 held the shadow at the first opening. It must now carry tier 7's own name, with the
    // shadow moved on to index 7 and level 8.
    EXPECT_EQ(TextIn(album->cards()[6], "Name"), LocalText("Building7"));
    EXPECT_EQ(TextIn(album->cards()[7], "Unknown"), "?");
    EXPECT_EQ(TextIn(album->cards()[7], "Level"), Localization::Format("UiBuildingLevel", 8));
}

}  // namespace
