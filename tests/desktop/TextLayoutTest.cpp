// UTF-8 decoding and text layout (no window needed: the font atlas works on the CPU).
#include "platform/desktop/TextLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "core/Localization.h"
#include "engine/ui/Text.h"
#include "platform/desktop/UiRenderer.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
    friend void PrintTo(const Utf8Case& c, std::ostream* os) {
        *os << c.name << ": " << c.bytes.size() << " bytes -> " << c.expected.size() << " code points";
    }
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesOrReplacesMalformedBytes) {
    EXPECT_EQ(desk::DecodeUtf8(GetParam().bytes), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Test,
    ::testing::Values(Utf8Case{"ascii", "Coins 12", U"Coins 12"}, Utf8Case{"two_bytes", "caf\xc3\xa9", U"caf\u00e9"},
                      Utf8Case{"cjk", "\xe5\x90\x88\xe5\xb9\xb6", U"\u5408\u5e76"},
                      Utf8Case{"four_bytes", "\xf0\x9f\x8e\x81!", U"\U0001F381!"},
                      Utf8Case{"cut_short_at_end", "ab\xe5\x90", U"ab\uFFFD\uFFFD"},
                      Utf8Case{"stray_continuation", "a\x80z", U"a\uFFFDz"},
                      Utf8Case{"overlong_slash", "\xc0\xaf", U"\uFFFD\uFFFD"},
                      Utf8Case{"surrogate_half", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"empty", "", U""}),
    [](const auto& info) { return std::string(info.param.name); });

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!font.Load()) GTEST_SKIP() << "no font installed";
    }
    desk::FontAtlas font;
};

// Glyphs made ahead of use in idle time: at least one per call whatever the time, none twice,
// the count of those left, and the same glyphs as made on first use.
TEST_F(LayoutTest, GlyphsPreparedAheadAreTheOnesMadeOnFirstUse) {
    struct Step {
        std::u32string codepoints;
        double seconds;
        size_t left;
    };
    const Step steps[] = {
        {U"ab1", 0, 2},          // no time: still one, so that idle frames always progress
        {U"ab1", 0, 1},          // the next one
        {U"ab1", 0, 0},          // the last one
        {U"ab1", 0, 0},          // nothing left to make
        {U"a\u5408?b2", 10, 0},  // the time it needs: every glyph, CJK included
    };
    for (const Step& st : steps)
        EXPECT_EQ(font.Prepare(st.codepoints, st.seconds), st.left)
            << "after " << st.codepoints.size() << " code points, " << st.seconds << " s";
    desk::FontAtlas fresh;
    ASSERT_TRUE(fresh.Load());
    for (const char32_t cp : std::u32string(U"ab12?\u5408")) {
        const desk::FontAtlas::Glyph& ahead = font.Get(cp);
        const desk::FontAtlas::Glyph& onUse = fresh.Get(cp);
        EXPECT_EQ(ahead.hasBitmap, onUse.hasBitmap) << static_cast<uint32_t>(cp);
        EXPECT_EQ(ahead.advance, onUse.advance) << static_cast<uint32_t>(cp);
        EXPECT_EQ(ahead.x1 - ahead.x0, onUse.x1 - onUse.x0) << static_cast<uint32_t>(cp);
        EXPECT_EQ(ahead.y1 - ahead.y0, onUse.y1 - onUse.y0) << static_cast<uint32_t>(cp);
        EXPECT_EQ(ahead.u1 - ahead.u0, onUse.u1 - onUse.u0) << static_cast<uint32_t>(cp);
    }
}

TEST_F(LayoutTest, WrapsAtSpacesWithinTheWidth) {
    desk::TextBox box;
    box.width = 200;
    box.height = 200;
    box.fontSize = 20;
    auto one = desk::LayoutText(font, "Merge", box);
    EXPECT_EQ(one.lines, 1);
    auto many = desk::LayoutText(font, "Merge two buildings of the same level into one", box);
    EXPECT_GE(many.lines, 2);
    EXPECT_LE(many.width, 200.5f);
    box.wrap = false;
    auto flat = desk::LayoutText(font, "Merge two buildings of the same level into one", box);
    EXPECT_EQ(flat.lines, 1);
    EXPECT_GT(flat.width, 200);
}

TEST_F(LayoutTest, CjkBreaksBetweenCharactersAndNewlinesAlwaysBreak) {
    desk::TextBox box;
    box.width = 100;
    box.height = 300;
    box.fontSize = 20;
    // Ten CJK characters of about 20 px each: no spaces, still wrapped to the width.
    auto r = desk::LayoutText(font, "\xe5\x90\x88\xe5\xb9\xb6\xe5\x90\x88\xe5\xb9\xb6\xe5\x90\x88\xe5\xb9\xb6\xe5\x90\x88\xe5\xb9\xb6\xe5\x90\x88\xe5\xb9\xb6", box);
    EXPECT_GE(r.lines, 2);
    EXPECT_LE(r.width, 100.5f);
    auto n = desk::LayoutText(font, "a\nb\n\nc", box);
    EXPECT_EQ(n.lines, 4);
}

// Wrapped at every width from narrow to wide, no line of a Japanese or Chinese text starts with a
// comma, full stop, closing bracket or small kana, and none ends with an opening bracket.
TEST_F(LayoutTest, CjkLinesNeverStartWithAClosingMarkOrEndWithAnOpeningOne) {
    const std::u32string closers = U"\u3001\u3002\uFF0C\uFF01\uFF1F\uFF1A\u300D\u300F\u3011\uFF09\u30FC\u3063\u30C3\u3083";
    const std::u32string openers = U"\u300C\u300E\u3010\uFF08";
    const char* const texts[] = {
        "\xe3\x82\xb3\xe3\x83\x94\xe3\x83\xbc\xe3\x81\x97\xe3\x81\x9f\xe3\x82\xbb\xe3\x83\xbc\xe3\x83\x96\xe3\x81\xaf\xe3\x80\x81"
        "\xe3\x80\x8c\xe8\xb2\xbc\xe3\x82\x8a\xe4\xbb\x98\xe3\x81\x91\xe3\x80\x8d\xe3\x81\xa7\xe3\x80\x81\xe5\x88\xa5\xe3\x81\xae"
        "\xe7\xab\xaf\xe6\x9c\xab\xe3\x81\xab\xe3\x82\x82\xe6\x88\xbb\xe3\x81\x9b\xe3\x81\xbe\xe3\x81\x99\xe3\x80\x82"
        "\xe3\x81\xa1\xe3\x82\x87\xe3\x81\xa3\xe3\x81\xa8\xe5\xbe\x85\xe3\x81\xa3\xe3\x81\xa6\xef\xbc\x81",
        "\xe7\x95\x99\xe5\xae\x88\xe3\x81\xae\xe9\x96\x93\xe3\x81\xab\xe3\x80\x81\xe7\x94\xba\xe3\x81\x8c\xe7\xa8\xbc\xe3\x81\x84"
        "\xe3\x81\xa0\xe3\x82\xb3\xe3\x82\xa4\xe3\x83\xb3\xef\xbc\x9a\xef\xbc\x88\xe6\x9c\x80\xe5\xa4\xa7\xef\xbc\x89\xe3\x80\x82",
        "\xe5\x90\x88\xe5\xb9\xb6\xe4\xb8\xa4\xe5\xba\xa7\xe5\xbb\xba\xe7\xad\x91\xef\xbc\x8c\xe5\xbe\x97\xe5\x88\xb0\xe3\x80\x8c"
        "\xe6\x96\xb0\xe5\xbb\xba\xe7\xad\x91\xe3\x80\x8d\xe3\x80\x82\xe7\xbb\xa7\xe7\xbb\xad\xef\xbc\x81",
    };
    desk::TextBox box;
    box.height = 1000;
    box.fontSize = 20;
    int wrapped = 0;
    for (const char* utf8 : texts) {
        const std::u32string text = desk::DecodeUtf8(utf8);
        for (float width = 45; width <= 420; width += 3) {
            box.width = width;
            const auto r = desk::LayoutText(font, utf8, box);
            ASSERT_EQ(r.lineBegins.size(), static_cast<size_t>(r.lines));
            for (size_t n = 1; n < r.lineBegins.size(); ++n) {
                const size_t at = r.lineBegins[n];
                ASSERT_LT(at, text.size());
                EXPECT_EQ(closers.find(text[at]), std::u32string::npos)
                    << "width " << width << ": line " << n << " starts with U+" << std::hex << static_cast<unsigned>(text[at]);
                EXPECT_EQ(openers.find(text[at - 1]), std::u32string::npos)
                    << "width " << width << ": line " << n - 1 << " ends with an opening bracket";
                ++wrapped;
            }
        }
    }
    EXPECT_GT(wrapped, 100);  // the widths really wrap the texts
}

// Korean is written with spaces between words: a line breaks between words, never inside one
// that fits the box.
TEST_F(LayoutTest, KoreanBreaksBetweenWords) {
    const char* utf8 = "\xea\xb3\x84\xec\x86\x8d \xed\x95\xa9\xec\x84\xb1\xed\x95\x98\xec\x84\xb8\xec\x9a\x94! "
                       "\xed\x95\xa9\xec\x84\xb1 \xec\x83\x81\xec\x9e\x90\xeb\x8a\x94 20\xeb\xb2\x88 "
                       "\xed\x95\xa9\xec\x84\xb1\xed\x95\x98\xeb\xa9\xb4 \xec\x97\xb4\xeb\xa0\xa4\xec\x9a\x94.";
    const std::u32string text = desk::DecodeUtf8(utf8);
    desk::TextBox box;
    box.height = 1000;
    box.fontSize = 20;
    float widestWord = 0;
    for (size_t b = 0; b < text.size();) {
        size_t e = text.find(U' ', b);
        if (e == std::u32string::npos) e = text.size();
        widestWord = std::max(widestWord, desk::MeasureLine(font, std::u32string_view(text).substr(b, e - b), box.fontSize));
        b = e + 1;
    }
    int wrapped = 0;
    for (float width = widestWord + 1; width <= 400; width += 5) {
        box.width = width;
        const auto r = desk::LayoutText(font, utf8, box);
        for (size_t n = 1; n < r.lineBegins.size(); ++n) {
            EXPECT_EQ(text[r.lineBegins[n] - 1], U' ') << "width " << width << ": line " << n << " starts inside a word";
            ++wrapped;
        }
    }
    EXPECT_GT(wrapped, 10);
}

// A centred paragraph typed out character by character: every character already typed stands
// where it stands once the whole paragraph is there, and nothing after it is drawn; the lines
// neither re-centre nor jump to the next line as the text grows.
TEST_F(LayoutTest, ATextBeingTypedKeepsEveryCharacterWhereTheWholeTextPutsIt) {
    const std::string whole = "And two of a kind, put together, become something grander.";
    eng::Text label;
    label.fontSize = 24;
    label.alignment = eng::TextAnchor::MiddleCenter;
    label.text = whole;
    const desk::TextLayoutResult end = desk::UiRenderer::LayoutLabel(font, label, 260, 120, 1);
    ASSERT_GE(end.lines, 2);
    label.fullText = whole;
    int moved = 0;
    for (size_t n = 1; n < whole.size(); ++n) {
        label.text = whole.substr(0, n);
        const desk::TextLayoutResult r = desk::UiRenderer::LayoutLabel(font, label, 260, 120, 1);
        ASSERT_EQ(desk::UiRenderer::ShownCharacters(label), n);
        ASSERT_EQ(r.glyphs.size(), end.glyphs.size());
        for (size_t g = 0; g < r.glyphs.size() && r.glyphs[g].index < n; ++g) {
            EXPECT_FLOAT_EQ(r.glyphs[g].x0, end.glyphs[g].x0) << n << " typed, glyph " << g;
            EXPECT_FLOAT_EQ(r.glyphs[g].y0, end.glyphs[g].y0) << n << " typed, glyph " << g;
        }
        // Laid out alone, the typed beginning would stand elsewhere.
        eng::Text alone = label;
        alone.fullText.clear();
        const desk::TextLayoutResult a = desk::UiRenderer::LayoutLabel(font, alone, 260, 120, 1);
        if (!a.glyphs.empty() && a.glyphs[0].x0 != end.glyphs[0].x0) ++moved;
    }
    EXPECT_GT(moved, 0);
    // Another text on the label is laid out as itself, whatever it was typing.
    label.text = "Welcome!";
    EXPECT_EQ(&desk::UiRenderer::LaidOutText(label), &label.text);
    EXPECT_EQ(desk::UiRenderer::ShownCharacters(label), SIZE_MAX);
}

struct AlignCase {
    desk::TextAlignH h;
    desk::TextAlignV v;
    float expectLeft;  // where the ink starts, as a fraction of the free width
    float expectTop;   // where the block starts, as a fraction of the free height
};

std::string AlignName(const AlignCase& c) {
    static const char* const kH[] = {"Left", "Center", "Right"};
    static const char* const kV[] = {"Top", "Middle", "Bottom"};
    return std::string(kH[static_cast<int>(c.h)]) + kV[static_cast<int>(c.v)];
}

void PrintTo(const AlignCase& c, std::ostream* os) { *os << AlignName(c); }

class AlignTest : public LayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignTest, PlacesTheBlockInTheBox) {
    desk::TextBox box;
    box.width = 300;
    box.height = 200;
    box.fontSize = 30;
    box.alignH = GetParam().h;
    box.alignV = GetParam().v;
    auto r = desk::LayoutText(font, "Level", box);
    ASSERT_FALSE(r.glyphs.empty());
    float left = r.glyphs.front().x0, top = 1e9f;
    for (auto& g : r.glyphs) top = std::min(top, g.y0);
    const float freeW = box.width - r.width, freeH = box.height - r.height;
    EXPECT_NEAR(left, freeW * GetParam().expectLeft, 6.0f);  // glyph bearing and field padding
    EXPECT_NEAR(top, freeH * GetParam().expectTop, 14.0f);   // ascender space above the caps
}

INSTANTIATE_TEST_SUITE_P(Anchors, AlignTest,
                         ::testing::Values(AlignCase{desk::TextAlignH::Left, desk::TextAlignV::Top, 0, 0},
                                           AlignCase{desk::TextAlignH::Center, desk::TextAlignV::Middle, 0.5f, 0.5f},
                                           AlignCase{desk::TextAlignH::Right, desk::TextAlignV::Bottom, 1, 1}),
                         [](const auto& info) { return AlignName(info.param); });

TEST_F(LayoutTest, BestFitShrinksLongTextAndKeepsShortTextLarge) {
    desk::TextBox box;
    box.width = 200;
    box.height = 40;
    box.wrap = true;
    float shortSize = desk::UiRenderer::BestFitSize(font, "OK", box, 10, 30);
    float longSize = desk::UiRenderer::BestFitSize(font, "Watch a video to double the offline earnings", box, 10, 30);
    EXPECT_EQ(shortSize, 30);
    EXPECT_LT(longSize, 30);
    EXPECT_GE(longSize, 10);
    const char* text = "Watch a video to double the offline earnings";
    box.fontSize = longSize;
    auto r = desk::LayoutText(font, text, box);
    EXPECT_LE(r.height, 40.5f) << "the size chosen fits";
    box.fontSize = longSize + 1;
    auto bigger = desk::LayoutText(font, text, box);
    EXPECT_GT(bigger.height, 40.5f) << "and one pixel more would not";
    EXPECT_EQ(desk::UiRenderer::BestFitSize(font, text, box, 12, 12), 12) << "the minimum when nothing else is allowed";
}

// Every character of every language's texts (and of the myriad names the game writes) is
// drawn by the interface font, not shown as '?'.
TEST_F(LayoutTest, TheFontDrawsEveryCharacterOfEveryLanguage) {
    for (const char* code : {"en", "zh", "ja", "tw", "ko"}) {
        std::ifstream in(std::string(BOROUGH_SOURCE_DIR "/assets/language/") + code + ".xml");
        ASSERT_TRUE(in) << code;
        const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        static const std::regex entry(R"re(<Text key="([^"]+)">([^<]*)</Text>)re");
        int texts = 0;
        for (auto it = std::sregex_iterator(all.begin(), all.end(), entry); it != std::sregex_iterator(); ++it, ++texts)
            for (char32_t c : desk::DecodeUtf8((*it)[2].str()))
                EXPECT_TRUE(c < 0x20 || font.Has(c)) << code << ": " << (*it)[1].str() << " has U+" << std::hex
                                                     << static_cast<uint32_t>(c) << ", which the font lacks";
        EXPECT_GT(texts, 200) << code;
    }
    for (const char* code : {"zh", "ja", "tw", "ko"})
        for (const std::string& name : Localization::MyriadNames(code))
            for (char32_t c : desk::DecodeUtf8(name)) EXPECT_TRUE(font.Has(c)) << code << ": the myriad " << name;
}

}  // namespace
