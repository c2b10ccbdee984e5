// The game's picture book: every picture paints the size it promises (a window drops one whose
// pixels do not fill it, and the name shows as a plain panel), and no name is given twice (the
// later picture would silently take the earlier one's place).
#include "scenes/art/GameArt.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(GameArt, EveryPicturePaintsItsSizeUnderNamesOfItsOwn) {
    const eng::PictureBook book = borough::GameArt();
    std::map<std::string, int> uses;
    int pictures = 0;
    for (const auto* kind : {&book.atStart(), &book.onFirstUse()})
        for (const eng::PicturePainter& p : *kind) {
            ++pictures;
            ASSERT_FALSE(p.names.empty());
            SCOPED_TRACE(p.names[0]);
            EXPECT_GT(p.w, 0);
            EXPECT_GT(p.h, 0);
            const eng::Picture drawn = p.Draw();
            EXPECT_EQ(drawn.pixels.size(), static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 4);
            bool visible = false;
            for (size_t i = 3; i < drawn.pixels.size() && !visible; i += 4) visible = drawn.pixels[i] != 0;
            EXPECT_TRUE(visible) << "nothing painted";
            for (const std::string& n : p.names) ++uses[n];
        }
    EXPECT_GT(pictures, 0);
    for (const auto& [name, n] : uses) EXPECT_EQ(n, 1) << name << " is given to " << n << " pictures";
    // The characters wait for their first showing; the interface's icons come at start-up.
    EXPECT_EQ(uses.count("chatu/baker"), 1u);
    bool bakerLater = false;
    for (const eng::PicturePainter& p : book.onFirstUse()) bakerLater |= p.names[0] == "chatu/baker";
    EXPECT_TRUE(bakerLater);
}

}  // namespace
