/*
 * Checks how marked-up text is split into runs that each carry a kind, a text and a style. Most
 * expectations go through a helper that turns the runs into one short string, so a whole parse can
 * be compared in a single table row. Tags that are unknown or malformed must come out as visible
 * text. Separate tests cover stripping the markup and very deep nesting.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Kind = TextRun::Kind;

// Joins the runs with "|" and writes only what differs from the default style: bold as "[b]", a
// size other than 24 in brackets, a colour other than white as hex. A sprite gets "@" before its
// name.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        if (!out.empty()) out += "|";
        if (r.kind == Kind::LineBreak) {
            out += "\\n";
            continue;
        }
        if (r.kind == Kind::Sprite) out += "@";
        out += r.text;
        if (r.style.bold) out += "[b]";
        if (r.style.size != 24.0f) out += "[" + std::to_string(static_cast<int>(r.style.size)) + "]";
        if (r.style.color != Color::White()) out += "[" + r.style.color.ToHexRGBA() + "]";
    }
    return out;
}

TEST(RichTextTest, TagsAndMalformedMarkup) {
    struct Case {
        const char* markup;
        const char* expected;
    };
    // In the row with crossed tags, bold is closed while the size opened after it stays in force,
    // so y is still 30 but no longer bold.
    const Case cases[] = {
        {"plain", "plain"},
        {"a<b>bold</b>c", "a|bold[b]|c"},
        {"<size=40>big</size>", "big[40]"},
        {"<color=#FF0000>red</color>", "red[FF0000FF]"},
        {"<color=#00FF0080>half</color>", "half[00FF0080]"},
        {"<color=\"#0000FF\">q</color>", "q[0000FFFF]"},
        {"<b><size=30>x</b>y</size>z", "x[b][30]|y[30]|z"},
        {"coins <sprite name=coin> 5", "coins |@coin| 5"},
        {"<sprite name=\"star\">", "@star"},
        {"one\ntwo<br>three", "one|\\n|two|\\n|three"},
        // Unknown or malformed tags stay visible.
        {"<i>x</i>", "<i>x</i>"},
        {"a <b", "a <b"},
        {"<size=big>x</size>", "<size=big>x"},
        {"<color=#GG0000>x", "<color=#GG0000>x"},
        {"<sprite>", "<sprite>"},
        {"<<b>>", "<|>[b]"},
        {"</b>stray close", "stray close"},
        {"<>", "<>"},
        {"3 < 4 > 2", "3 < 4 > 2"},
        // A tag's name follows its bracket and nothing pads the closing one: prose stays text.
        {"a < b > c", "a < b > c"},
        {"x </ b > y", "x </ b > y"},
        {"<b >x", "<b >x"},
        {"if a<b and c>d", "if a<b and c>d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(ParseRichText(c.markup, TextStyle{})), c.expected) << c.markup;
    }
}

TEST(RichTextTest, StripKeepsVisibleText) {
    // The sprite leaves nothing behind, while the line break and the space between the tags are
    // kept.
    EXPECT_EQ(StripRichText("<b>Level</b> <size=20>5</size><sprite name=star>\nnext"), "Level 5\nnext");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// However many levels the parser really keeps, each closing tag must be matched to its opening
// one. If closings for levels beyond the bound took styles off early or left some on, x or y would
// have the wrong style.
TEST(RichTextTest, DeepNestingIsBoundedAndClosesBalance) {
    std::string markup;
    for (int i = 0; i < 1000; ++i) markup += "<size=30><b>";
    markup += "x";
    for (int i = 0; i < 1000; ++i) markup += "</b></size>";
    markup += "y";
    const auto runs = ParseRichText(markup, TextStyle{});
    // Two runs, x and y, so the 2000 opening and 2000 closing tags leave no empty runs and no
    // visible text.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].style.bold);
    EXPECT_EQ(runs[0].style.size, 30.0f);
    EXPECT_FALSE(runs[1].style.bold);
    EXPECT_EQ(runs[1].style.size, 24.0f);
}

}  // namespace
}  // namespace engine
