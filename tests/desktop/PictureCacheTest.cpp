// The start-up pictures are painted once and read back from the profile's cache at the next
// start; a cache that is not the book's (other names or sizes, a damaged file, another build's
// stamp) is painted afresh.
#include "platform/desktop/PictureCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Exercises the on-disk cache of start-up pictures with real files. Book() hands out small picture
// books whose painters bump the shared counter painted, so a test tells a cache hit (no calls)
// from a fresh painting (two calls) by zeroing the counter, drawing and reading it. The tests
// first fill the cache, then change one thing, such as the book, the file's bytes or the stamp,
// and draw or read again. SetUp leaves the folder absent rather than empty, so the cache code has
// to make it.
class PictureCacheTest : public ::testing::Test {
public:
    void SetUp() override {
        // The process id and the test's name keep runs that share the temp folder out of each
        // other's cache.
        dir = fs::temp_directory_path() / ("picture_cache_test_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        fs::remove_all(dir, ec);
    }

    /// Two start-up pictures and one for first use, whose painters count their calls.
    eng::PictureBook Book(std::vector<std::string> firstNames = {"a", "a2"}, int secondW = 3) {
        // The painters capture this, so a book must not outlive the fixture, and every book made
        // in a test adds to the same counter. Sizes are in RGBA bytes: the first picture is 2 * 2
        // * 4 = 16 bytes of 7, the second secondW * 4 bytes of 200, 12 by default.
        eng::PictureBook book;
        book.AddAtStart({std::move(firstNames), 2, 2, [this] {
                             ++painted;
                             return std::vector<uint8_t>(2 * 2 * 4, 7);
                         }});
        book.AddAtStart({{"b"}, secondW, 1, [this, secondW] {
                             ++painted;
                             return std::vector<uint8_t>(static_cast<size_t>(secondW) * 4, 200);
                         }});
        // This painter counts too, so a start that painted it by mistake would show as 3 instead
        // of 2.
        book.AddOnFirstUse({{"later"}, 1, 1, [this] {
                                ++painted;
                                return std::vector<uint8_t>(4, 1);
                            }});
        return book;
    }
    // Has to match the name the cache code writes, since the tests open, cut and patch the file
    // directly.
    fs::path CacheFile() const { return dir / "builtin-sprites.bin"; }

    fs::path dir;
    int painted = 0;
};

TEST_F(PictureCacheTest, TheNextStartReadsThePaintedPicturesBack) {
    const std::vector<eng::Picture> first = desk::DrawStartPictures(Book(), dir.string());
    EXPECT_EQ(painted, 2) << "the start-up pictures only; the first-use one waits";
    ASSERT_TRUE(fs::exists(CacheFile()));
    const std::vector<eng::Picture> second = desk::DrawStartPictures(Book(), dir.string());
    EXPECT_EQ(painted, 2) << "read back, not painted again";
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].names, first[i].names);
        EXPECT_EQ(second[i].w, first[i].w);
        EXPECT_EQ(second[i].h, first[i].h);
        EXPECT_EQ(second[i].pixels, first[i].pixels);
    }
}

// Each case caches the default book and then draws a different one from the same folder, so a
// cache accepted without comparing names and sizes would return the wrong pictures.
TEST_F(PictureCacheTest, ABookWithOtherNamesOrSizesIsPaintedAfresh) {
    struct Case {
        const char* what;
        std::function<eng::PictureBook(PictureCacheTest&)> book;
    };
    const Case cases[] = {
        {"a name more", [](PictureCacheTest& t) { return t.Book({"a", "a2", "a3"}); }},
        {"a renamed picture", [](PictureCacheTest& t) { return t.Book({"z", "a2"}); }},
        {"a wider picture", [](PictureCacheTest& t) { return t.Book({"a", "a2"}, 4); }},
        {"a picture more",
         [](PictureCacheTest& t) {
             eng::PictureBook b = t.Book();
             b.AddAtStart({{"c"}, 1, 1, [] { return std::vector<uint8_t>(4, 9); }});
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case's book left, so each case starts from a cache of the
        // default book.
        fs::remove_all(dir);
        desk::DrawStartPictures(Book(), dir.string());
        const eng::PictureBook changed = c.book(*this);
        painted = 0;
        const std::vector<eng::Picture> got = desk::DrawStartPictures(changed, dir.string());
        ASSERT_EQ(got.size(), changed.atStart().size());
        // The added picture "c" has a painter that does not count, so the result is checked by
        // names and widths rather than by the number of paintings.
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].names, changed.atStart()[i].names);
            EXPECT_EQ(got[i].w, changed.atStart()[i].w);
        }
        painted = 0;
        desk::DrawStartPictures(changed, dir.string());
        EXPECT_EQ(painted, 0) << "the fresh pictures replaced the old cache";
    }
}

TEST_F(PictureCacheTest, ADamagedCacheIsPaintedAfreshAndRewritten) {
    desk::DrawStartPictures(Book(), dir.string());
    const auto size = fs::file_size(CacheFile());
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    // Flipping one bit with XOR guarantees that the byte really changes, whatever it held. The
    // seekp between the read and the write is required: a file stream must be repositioned when it
    // switches from input to output, and the read has also moved the position on by one.
    const auto changeByte = [this](std::uintmax_t at) {
        std::fstream f(CacheFile(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(static_cast<std::streamoff>(at));
        const char c = static_cast<char>(f.get());
        f.seekp(static_cast<std::streamoff>(at));
        f.put(static_cast<char>(c ^ 0x10));
    };
    // The cases run in order on one file, and each relies on the previous round having rewritten
    // it whole: the offsets and lengths are worked out from the size measured before any damage.
    const Damage damages[] = {
        {"the last byte cut", [&] { fs::resize_file(CacheFile(), size - 1); }},
        {"cut in half", [&] { fs::resize_file(CacheFile(), size / 2); }},
        {"cut inside the magic", [&] { fs::resize_file(CacheFile(), 3); }},
        {"a pixel byte changed (the last picture's)", [&] { changeByte(size - 4 - 1); }},
        {"a byte of the stamp changed", [&] { changeByte(8 + 4); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply();
        painted = 0;
        // Starts as true so that the check below passes only if the call itself writes false.
        bool fromCache = true;
        const std::vector<eng::Picture> got = desk::DrawStartPictures(Book(), dir.string(), "", &fromCache);
        EXPECT_EQ(painted, 2);
        EXPECT_FALSE(fromCache);
        ASSERT_EQ(got.size(), 2u);
        // The pixels are compared with what the painters produce, 16 bytes of 7 and 12 of 200, so
        // damaged bytes cannot slip through as a picture.
        EXPECT_EQ(got[0].pixels, std::vector<uint8_t>(16, 7));
        EXPECT_EQ(got[1].pixels, std::vector<uint8_t>(12, 200));
        EXPECT_EQ(fs::file_size(CacheFile()), size) << "written whole again";
    }
}

TEST_F(PictureCacheTest, AGivenStampReusesItsOwnCacheAndPaintsAnotherStampsAfresh) {
    bool fromCache = true;
    desk::DrawStartPictures(Book(), dir.string(), "drawing 1", &fromCache);
    EXPECT_FALSE(fromCache) << "nothing kept yet";
    EXPECT_EQ(painted, 2);
    struct Visit {
        const char* stamp;
        bool reused;
    };
    // As pages of successive builds would see it: the same drawing again, a changed drawing, the
    // changed one again, and a cache stamped with the program file where it has one.
    const Visit visits[] = {{"drawing 1", true}, {"drawing 2", false}, {"drawing 2", true}, {"", false}};
    // The order of the visits matters, because each one meets the cache left by the one before.
    // "drawing 2" is painted on its first visit and reused on its second, which shows that the
    // repainting also replaced the stored stamp.
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.stamp);
        painted = 0;
        const std::vector<eng::Picture> got = desk::DrawStartPictures(Book(), dir.string(), v.stamp, &fromCache);
        EXPECT_EQ(fromCache, v.reused);
        EXPECT_EQ(painted, v.reused ? 0 : 2);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[1].pixels, std::vector<uint8_t>(12, 200));
    }
}

TEST_F(PictureCacheTest, PicturesKeptAfterTheStartAreReadBackUnderTheirStampOnly) {
    EXPECT_FALSE(desk::ReadStartPictures(Book(), dir.string(), "drawing 1")) << "nothing kept yet";
    // Drawn straight from the book without touching the cache, so the file read back below can
    // only come from KeepStartPictures.
    const std::vector<eng::Picture> drawn = Book().DrawAtStart();
    desk::KeepStartPictures(drawn, dir.string(), "drawing 1");
    painted = 0;
    const auto kept = desk::ReadStartPictures(Book(), dir.string(), "drawing 1");
    ASSERT_TRUE(kept);
    EXPECT_EQ(painted, 0);
    ASSERT_EQ(kept->size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ((*kept)[i].names, drawn[i].names);
        EXPECT_EQ((*kept)[i].pixels, drawn[i].pixels);
    }
    // The three refusals each vary one argument of the read that just succeeded: the stamp, the
    // book (second picture 4 wide instead of 3) and the folder.
    EXPECT_FALSE(desk::ReadStartPictures(Book(), dir.string(), "drawing 2")) << "another build's stamp";
    EXPECT_FALSE(desk::ReadStartPictures(Book({"a", "a2"}, 4), dir.string(), "drawing 1")) << "another book";
    EXPECT_FALSE(desk::ReadStartPictures(Book(), "", "drawing 1")) << "no folder";
}

TEST_F(PictureCacheTest, WithoutACacheFolderEveryStartPaints) {
    desk::DrawStartPictures(Book(), "");
    desk::DrawStartPictures(Book(), "");
    // Two starts of two pictures each. The counter is not zeroed between them, so 4 means that
    // nothing was remembered from the first.
    EXPECT_EQ(painted, 4);
    EXPECT_FALSE(fs::exists(dir));
}

}  // namespace
