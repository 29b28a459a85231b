// Utility (interpolation, the log, named fields) and the text helpers of the loader.

#include "LogCapture.h"
#include "engine/base/Text.h"
#include "engine/base/Utility.h"
#include "engine/rules/Ruleset.h"
#include "engine/rules/SolStack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace SolitaireEngine;

namespace {

// Checks number blending, the log, the reading of named settings from rule text, number parsing
// and text splitting against exact results. ReflectObject sets the fields of a rule set or pile
// from text and PrintObject writes the set ones to the log, so many field checks go through
// Reflected, which joins the two and reads the captured entry. The log sink is one shared setting:
// LogCapture and LogSilence replace it for their scope and then put the earlier one back, so their
// scopes have to nest. The parsers report unreadable text as an empty optional, while
// ReflectObject leaves the field as it was.
TEST(Utility, LerpFloat) {
    EXPECT_EQ(Utility::Lerp(0.0f, 10.0f, 0.25f), 2.5f);
    // A falling range works by the same formula: 10 + (0 - 10) * 0.25 is 7.5.
    EXPECT_EQ(Utility::Lerp(10.0f, 0.0f, 0.25f), 7.5f);
    EXPECT_EQ(Utility::Lerp(1.0f, 3.0f, 0.0f), 1.0f);
    EXPECT_EQ(Utility::Lerp(1.0f, 3.0f, 1.0f), 3.0f);
    EXPECT_EQ(Utility::Lerp(1.0f, 3.0f, 2.0f), 5.0f); // no clamping
    // Single precision throughout.
    float from = 0.1f, to = 0.7f, p = 0.3f;
    // Being volatile, the value is stored as a real float, so extra precision kept in a register
    // can't make the comparison fail.
    volatile float expected = from + (to - from) * p;
    EXPECT_EQ(Utility::Lerp(from, to, p), expected);
}

TEST(Utility, LerpInt) {
    // From 10 to 0 at 0.25 gives 7.5 and so 7; from -10 to 0 gives -7.5 and so -7, where rounding
    // down would give -8. At 0.999 of 100 the result is still 99, so the end value is not reached
    // early.
    struct {
        int from, to;
        float percent;
        int result;
    } cases[] = {
        {0, 10, 0.25f, 2},    {10, 0, 0.25f, 7},     {-10, 0, 0.25f, -7}, // truncation towards 0
        {0, -10, 0.25f, -2},  {0, 3, 1.0f, 3},       {5, 5, 0.7f, 5},
        {0, 100, 0.999f, 99}, {100, 200, 0.5f, 150}, {0, 10, -0.5f, -5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utility::Lerp(c.from, c.to, c.percent), c.result)
            << c.from << " " << c.to << " " << c.percent;
    // Far outside the 32-bit range the result saturates instead of being undefined.
    EXPECT_EQ(Utility::Lerp(0, 2000000000, 4.0f), INT32_MAX);
    // The blend would be -8000000000, far below what an int holds.
    EXPECT_EQ(Utility::Lerp(0, 2000000000, -4.0f), INT32_MIN);
    // Converting a NaN to an integer is undefined in C++, so it needs an answer of its own, which
    // is 0.
    EXPECT_EQ(Utility::Lerp(0, 1, std::nanf("")), 0);
}

TEST(Utility, LogWritesOneEntryPerCall) {
    FeltTest::LogCapture log;
    Utility::Log("game seed:5");
    Utility::Log("");
    Utility::Log("two\nlines");
    // Empty text still makes an entry, and a line break inside the text does not split one.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"game seed:5", "", "two\nlines"}));
    EXPECT_TRUE(Utility::LogEnabled());
}

TEST(Utility, LogSinkCanBeReplacedSwitchedOffAndRestored) {
    std::vector<std::string> outer;
    // The sink refers to a local vector, so it has to be replaced before this test ends; the
    // returned sink is kept for that.
    auto previous = Utility::SetLogSink([&](std::string_view e) { outer.emplace_back(e); });
    {
        // While this capture lives the outer sink hears nothing, which is why "inner" is missing
        // from the outer list at the end.
        FeltTest::LogCapture inner;
        Utility::Log("inner");
        EXPECT_EQ(inner.entries, std::vector<std::string>{"inner"});
    }
    Utility::Log("outer"); // the capture put the sink before it back
    {
        FeltTest::LogSilence quiet;
        EXPECT_FALSE(Utility::LogEnabled());
        Utility::Log("nobody hears this");
    }
    EXPECT_TRUE(Utility::LogEnabled());
    // What comes back is the sink set at the top. That it is not empty shows LogSilence restored
    // it and did not leave the log switched off.
    auto mine = Utility::SetLogSink(std::move(previous));
    EXPECT_TRUE(static_cast<bool>(mine));
    EXPECT_EQ(outer, std::vector<std::string>{"outer"});
}

TEST(Utility, StandardOutputSinkWritesOneLinePerEntry) {
    testing::internal::CaptureStdout();
    Utility::StandardOutput("entry");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "entry\n");
}

// The named fields a rule text sets, as PrintObject lists them.
std::string Reflected(const std::optional<std::string>& text) {
    Ruleset r;
    // The rule set is new, so what PrintObject lists below was set by this text.
    Utility::ReflectObject(r, text);
    FeltTest::LogCapture log;
    Utility::PrintObject(r);
    // PrintObject logs one entry even when no field is set, so entry 0 exists; at() would throw if
    // it did not.
    return log.entries.at(0);
}

// A rule text and the listing expected for it: a line with the name for a flag, name=value for an
// integer. The listing has its own fixed order, whatever the order of the words in the text.
struct FieldCase {
    const char* text;
    const char* fields;
};

TEST(Utility, ReflectObjectReadsNamedFields) {
    // An integer is set only if the whole piece between the first colon and the next colon or
    // space is a number. So "maxcards:4:5" gives 4, "maxcards::4" has an empty piece and sets
    // nothing, and "maxcards:4x" is refused as a whole rather than read as 4.
    const FieldCase cases[] = {
        {"", ""},
        {"build", ""},
        {"build ascending samesuit startace", "ascending\nsamesuit\nstartace\n"},
        // Longer keywords set the shorter flags they contain.
        {"build ascendingordescending", "ascending\ndescending\nascendingordescending\n"},
        {"move noemptylinks", "emptylinks\nnoemptylinks\n"},
        {"build descending", "descending\n"},
        // Plain substring search, case sensitive, anywhere in the text.
        {"build SameSuit", ""},
        {"build topcardonly,samesuit", "samesuit\ntopcardonly\n"},
        {"buildsamesuit", "samesuit\n"},
        {"win ascending samesuit totalcards:13", "ascending\nsamesuit\ntotalcards=13\n"},
        // Integers: the name, a colon and the value, no spaces.
        {"build maxcards:4", "maxcards=4\n"},
        {"maxcards:4", "maxcards=4\n"}, // at the start of the text
        {"build maxcards: 4", ""},
        {"build maxcards :4", ""},
        {"build maxcards:x", ""},
        {"build maxcards", ""},
        {"build maxcards=4", ""},
        {"build maxcards:4x", ""},
        {"build maxcards:", ""},
        {"build maxcards:4:5", "maxcards=4\n"},
        {"build maxcards::4", ""},
        {"build maxcards:-3", "maxcards=-3\n"},
        {"build maxcards:+3", "maxcards=3\n"},
        {"build maxcards:007", "maxcards=7\n"},
        {"build maxcards:2147483647", "maxcards=2147483647\n"},
        {"build maxcards:2147483648", ""},
        {"build maxcards:4\tsamesuit", "samesuit\n"},    // only a space ends the value
        {"build maxcards:4 maxcards:5", "maxcards=4\n"}, // the first " maxcards"
        {"build totalvalue:13 totalcards:52 maxcards:1",
         "totalcards=52\nmaxcards=1\ntotalvalue=13\n"},
        // Without a space before any occurrence the value text starts at the name's length:
        // here inside "ascending", which holds no colon, so nothing is set...
        {"build ascending xmaxcards:4", "ascending\n"},
        // ...and here at "axcards:4", which does.
        {"build xmaxcards:4", "maxcards=4\n"},
        // Flags are only ever switched on.
        {"build allownone startking startany wrapkingace entirecolumn singlecardonly samerank "
         "samecolor alternatecolor",
         "allownone\nsamerank\nsamecolor\nalternatecolor\nstartking\nstartany\nentirecolumn\n"
         "wrapkingace\nsinglecardonly\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(Reflected(std::string(c.text)), c.fields);
    }
    // No text at all behaves like an empty one.
    EXPECT_EQ(Reflected(std::nullopt), "");
}

TEST(Utility, ReflectObjectNeverClearsAndKeepsUnreadableValues) {
    Ruleset r;
    r.sameSuit = true;
    r.maxCards = 9;
    // The space right after the colon leaves an empty value, so maxCards must keep its 9 and not
    // fall to 0.
    Utility::ReflectObject(r, std::optional<std::string>("build maxcards: 4"));
    EXPECT_TRUE(r.sameSuit);
    EXPECT_EQ(r.maxCards, 9);
    Utility::ReflectObject(r, std::optional<std::string>("build maxcards:-1"));
    // A readable value replaces the earlier one, negative numbers included.
    EXPECT_EQ(r.maxCards, -1);
    Utility::ReflectObject(r, std::nullopt);
    EXPECT_TRUE(r.sameSuit);
}

TEST(Utility, ReflectObjectOnPiles) {
    Cell c;
    Utility::ReflectObject(c, std::optional<std::string>("cell 1 1 hidden"));
    EXPECT_TRUE(c.hidden);
    // No " id" with a space in front occurs, so the search falls back to skipping the name's two
    // letters from the start: "cell" loses "ce".
    EXPECT_EQ(c.id, 0); // "hidden" mentions "id"; the value text "ll" holds no colon
    Talon t;
    Utility::ReflectObject(t, std::optional<std::string>("stock 0 0 dealcount:3 maxredeals:0"));
    EXPECT_EQ(t.dealCount, 3);
    EXPECT_EQ(t.maxRedeals, 0);
    Waste w;
    // The text spells names in lower case whatever the field is called, so showcards sets
    // showCards.
    Utility::ReflectObject(w, std::optional<std::string>("waste 6 0 horizontal showcards:3"));
    EXPECT_EQ(w.showCards, 3);
}

TEST(Utility, PrintObjectExample) {
    Ruleset r;
    r.ascending = true;
    r.sameSuit = true;
    r.totalCards = 13;
    FeltTest::LogCapture log;
    Utility::PrintObject(r);
    EXPECT_EQ(log.entries, std::vector<std::string>{"ascending\nsamesuit\ntotalcards=13\n"});
    // Without this the second listing would be compared along with the first.
    log.Clear();
    Ruleset empty;
    Utility::PrintObject(empty);
    EXPECT_EQ(log.entries, std::vector<std::string>{""}); // one entry, even when empty
}

TEST(Utility, ParseInt) {
    // The whole text must be one number: a single sign at most, then digits, with no spaces around
    // them. "+-5" is the trap for a parser that strips the plus and hands the rest on. One past
    // either limit must give nothing, as 2147483648 does, instead of wrapping round.
    struct {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"5", 5},
        {"-5", -5},
        {"+5", 5},
        {"05", 5},
        {"0", 0},
        {"-0", 0},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"5x", std::nullopt},
        {"x5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"++5", std::nullopt},
        {"1.0", std::nullopt},
        {"q", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utility::ParseInt(c.text), c.value) << "\"" << c.text << "\"";
}

TEST(Utility, ParseFloat) {
    // Takes plain decimals only. Exponents, hexadecimal, inf and nan, which the C library's strtof
    // accepts, are refused, and so is a comma. At least one digit is needed on either side of the
    // point: "5." and ".5" are read, "." is not. The values expected here are exact in binary, so
    // they can be compared for equality.
    struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"2", 2.0f},
        {"-1.5", -1.5f},
        {"+0.25", 0.25f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"-.5", -0.5f},
        {"007.5", 7.5f},
        {"1e3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"infinity", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"0x10", std::nullopt},
        {"1,5", std::nullopt},
        {"--1", std::nullopt},
        {"1-", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utility::ParseFloat(c.text), c.value) << "\"" << c.text << "\"";
}

TEST(Utility, ReadNamedInteger) {
    EXPECT_EQ(Utility::ReadNamedInteger("build maxcards:4", "maxcards"), 4);
    // Nothing is returned instead of 0, so a caller can tell an unreadable value from a zero that
    // was written out.
    EXPECT_EQ(Utility::ReadNamedInteger("build maxcards: 4", "maxcards"), std::nullopt);
    EXPECT_EQ(Utility::ReadNamedInteger("dealcount:3", "dealcount"), 3);
    EXPECT_EQ(Utility::ReadNamedInteger("", "dealcount"), std::nullopt);
}

TEST(Utility, FormatFloat) {
    EXPECT_EQ(Utility::FormatFloat(3.25f), "3.25");
    EXPECT_EQ(Utility::FormatFloat(7.0f), "7");
    // 0.1 has no exact float, yet the text must be the short form and not the digits of the
    // nearest binary value.
    EXPECT_EQ(Utility::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(Utility::FormatFloat(-0.75f), "-0.75");
}

TEST(Text, Helpers) {
    EXPECT_EQ(Text::Lower("Game KLONDIKE 7x"), "game klondike 7x");
    // In UTF-8 these bytes are an accented capital and small letter; lowering byte by byte must
    // leave every byte above 127 alone or the character would break.
    EXPECT_EQ(Text::Lower("\xC3\x89t\xC3\xA9"), "\xC3\x89t\xC3\xA9"); // only ASCII letters change
    EXPECT_EQ(Text::Trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(Text::Trim(" \t\r\n"), "");
    // Three spaces make four pieces, empty ones included, so a piece's place tells how many spaces
    // came before it. The pieces are views into the text, which has to outlive them.
    EXPECT_EQ(Text::SplitSpaces("a  b "), (std::vector<std::string_view>{"a", "", "b", ""}));
    EXPECT_EQ(Text::SplitSpaces(""), (std::vector<std::string_view>{""}));
    // Only the line feed separates, so a carriage return stays on the line until the caller trims
    // it.
    EXPECT_EQ(Text::SplitLines("a\r\nb\n\nc"),
              (std::vector<std::string_view>{"a\r", "b", "", "c"}));
    // A text ending in a line break yields one more, empty line.
    EXPECT_EQ(Text::SplitLines("a\n"), (std::vector<std::string_view>{"a", ""}));
    EXPECT_EQ(Text::Split("a\t\tb c", '\t'), (std::vector<std::string_view>{"a", "", "b c"}));
    EXPECT_TRUE(Text::StartsWith("foundation", "found"));
    EXPECT_FALSE(Text::StartsWith("found", "foundation"));
    EXPECT_TRUE(Text::Contains("hidden", "id"));
    EXPECT_EQ(Text::RemoveAll("game Royal game Row", "game "), "Royal Row");
    EXPECT_EQ(Text::RemoveAll("gamegame x", "game"), " x");
    // An empty pattern is found at every place without moving forward, so it needs its own way out
    // to avoid an endless loop.
    EXPECT_EQ(Text::RemoveAll("abc", ""), "abc");
    // Left in place, the three bytes of the UTF-8 mark would stick to the first word and keep it
    // from matching "game".
    EXPECT_EQ(Text::WithoutByteOrderMark("\xEF\xBB\xBFgame x"), "game x");
    EXPECT_EQ(Text::WithoutByteOrderMark("game x"), "game x");

    Text::Words w("deal 0  to 1");
    EXPECT_EQ(w.count, 5u);
    EXPECT_EQ(w[0], "deal");
    // The double space counts as an empty word at 2, which moves "to" on to 3 and "1" to 4.
    EXPECT_EQ(w[2], "");
    EXPECT_EQ(w[4], "1");
    // Reading past the last word gives empty text, so a short line can be read without checking
    // the count first.
    EXPECT_EQ(w[5], "");
    Text::Words many("a b c d e f g h i j");
    // The room for words is fixed and the count stops at it, so a long line can't write past the
    // end; the words that fit keep their order.
    EXPECT_EQ(many.count, Text::Words::capacity);
    EXPECT_EQ(many[7], "h");
}

} // namespace
