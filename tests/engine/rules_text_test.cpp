/*
 * Loads small game definitions written as text, deals them and compares the help text that
 * RulesText builds with the exact wording expected. Definition assembles the text, RulesOf turns
 * it into a dealt game and its rules text, and Lines splits that where a line-by-line comparison
 * reads better. RuleToText is also tested alone, on rule sets filled from keywords without a game.
 * Most tests are tables of cases run in a loop, with the case's name or input streamed into the
 * failure message. No state is shared between cases, as every one builds its own game or rule set.
 */
#include "GameFixtures.h"

#include "engine/rules/RulesText.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace FeltGameTests;

namespace {

// The rules text of `definition`, read as the help screen reads it: a plain game, dealt.
std::string RulesOf(std::string_view definition) {
    // LoadText must come before NewGame, and the deal before RulesText: the Talon section depends
    // on the cards left in the stock, so an undealt game would read differently. The returned
    // string is built before the local game goes away.
    QuietLog quiet;
    SolGame game;
    game.LoadText(definition);
    game.NewGame(0);
    return RulesText(game);
}

// getline drops the newline, so a text ending in "allowed.\n\n" gives "allowed." and then one
// empty string. An empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A game of one group of piles per entry of `groups` (rule lines, then pile lines), followed by
// `tail` (links and deal commands).
std::string Definition(std::initializer_list<std::string_view> groups, std::string_view tail = {}) {
    // Every group ends with a blank line, which keeps the rule lines of one group from running
    // into the next. Piles are numbered through all groups in the order written, from 0, and the
    // link and deal commands in the tail use those numbers. With no groups only the header is
    // left, a game without piles.
    std::string text = "game Test\ntype test\nsize 8 4\n\n";
    for (std::string_view g : groups) {
        text += g;
        text += "\n\n";
    }
    text += tail;
    return text;
}

// The blank line that closes the section is part of the constant, so an expected text can append
// the next heading directly.
constexpr std::string_view objectiveToFoundations =
    "<b>Objective</b>\nThe objective is to move all the cards to the foundations.\n\n";
constexpr std::string_view objectiveToWaste =
    "<b>Objective</b>\nThe objective is to move all the cards to the waste pile.\n\n";

// The stock is pile 0, the waste 1, the foundations 2 to 5 and the tableaus 6 to 8. The waste is
// the stock's only link, which gives "deals 1 card" without naming tableaus, and maxredeals:2
// gives the redeal sentence. The waste's own rules, allownone and topcardonly, add no words.
TEST(RulesText, HelpExampleLineByLine) {
    const std::string klondike = Definition(
        {
            "build allownone\nmove allownone\nstock 0 0 maxredeals:2\n"
            "build allownone\nmove topcardonly\nwaste 1 0 horizontal showcards:3",
            "build ascending samesuit startace\nmove topcardonly\n"
            "win ascending samesuit totalcards:13\n"
            "foundation 3 0\nfoundation 4 0\nfoundation 5 0\nfoundation 6 0",
            "build descending alternatecolor startking\nmove descending alternatecolor\n"
            "tableau 0 1\ntableau 1 1\ntableau 2 1",
        },
        "attach 1 to 0\nadddeck 0 closed\nshuffle 0\ndeal 0 to 6 1 open\n"
        "deal 0 to 7 1\ndeal 0 to 7 1 open\ndeal 0 to 8 2\ndeal 0 to 8 1 open\n");
    // The last empty entry stands for the second newline after "allowed.", so the closing blank
    // line is compared as well.
    const std::vector<std::string> expected = {
        "<b>Objective</b>",
        "The objective is to move all the cards to the foundations.",
        "",
        "<b>Foundations</b>",
        "Foundations are built in ascending order, and in the same suits. An empty pile must be "
        "started with an ace.",
        "",
        "<b>Tableau</b>",
        "Tableau are built in descending order, and in alternating color. An empty pile must be "
        "started with a king.",
        "Cards may be played when they are in descending order, and in alternating color.",
        "",
        "<b>Talon</b>",
        "The talon deals 1 card. 2 redeals are allowed.",
        "",
    };
    const std::string text = RulesOf(klondike);
    EXPECT_EQ(Lines(text), expected);
    EXPECT_TRUE(text.ends_with("allowed.\n\n"));
}

TEST(RulesText, RuleInWords) {
    struct Case {
        std::string_view keywords;
        std::string_view text;
    };
    // Clauses are joined by commas with "and" before the last one, and a single clause has
    // neither. One suit or colour clause is written at most: samesuit goes before alternatecolor,
    // and that before samecolor. Likewise one start sentence is written, king before ace before
    // base card. Only a total of 13 gives the complete-column sentence; 12 gives nothing. Each
    // text starts with a blank because it continues an opener such as "Tableau are built".
    const Case cases[] = {
        {"", ""},
        {"allownone topcardonly maxcards:1 totalvalue:13 wrapkingace", ""},
        {"descending", " in descending order."},
        {"ascending samesuit", " in ascending order, and in the same suits."},
        {"descending alternatecolor samerank",
         " in descending order, in alternating color, and in the same rank."},
        {"samerank", " in the same rank."},
        {"samecolor samerank", " in the same color, and in the same rank."},
        // The longer keyword sets both one-way flags too; the rule still reads as either way.
        {"ascendingordescending", " in ascending or descending order."},
        {"descending samesuit alternatecolor samecolor",
         " in descending order, and in the same suits."},
        {"alternatecolor samecolor", " in alternating color."},
        {"totalcards:13", " A pile must be built as one complete column."},
        {"totalcards:12", ""},
        {"entirecolumn", " A pile must be moved as one complete column."},
        {"startace startking", " An empty pile must be started with a king."},
        {"startace startbasecard", " An empty pile must be started with an ace."},
        {"startbasecard", " The pile is started with a base card."},
        {"startany", ""},
        {"descending samesuit startking firstcardonly",
         " in descending order, and in the same suits. Any group of cards may be moved there: "
         "only its bottom card must fit, the cards on it need not. An empty pile must be started "
         "with a king."},
        {"descending totalcards:13 entirecolumn startace",
         " in descending order. A pile must be built as one complete column. A pile must be moved "
         "as one complete column. An empty pile must be started with an ace."},
    };
    for (const Case& c : cases) {
        // A new rule set for each case, so that no keyword of one case is still set in the next.
        Ruleset rule;
        Utility::ReflectObject(rule, std::optional<std::string>(std::string(c.keywords)));
        EXPECT_EQ(RuleToText(rule), c.text) << c.keywords;
    }
    // Set by hand, the flag stands without the two one-way flags that the keyword would add, so
    // the wording is shown to hang on this flag alone.
    Ruleset either;
    either.ascendingOrDescending = true;
    EXPECT_EQ(RuleToText(either), " in ascending or descending order.");
}

TEST(RulesText, ObjectiveFollowsTheFirstFoundationsWinRule) {
    struct Case {
        std::string_view piles;
        std::string_view objective;
    };
    // A positive totalcards in the first foundation's win rule selects the foundations, whether it
    // is 1 or 13. Without a total, or with 0, the text names the waste pile. In the fifth case the
    // second foundation has a total of 13, but the first has none, so the waste is named; a total
    // on a tableau does not count either.
    const Case cases[] = {
        {"win totalcards:13\nfoundation 0 0", objectiveToFoundations},
        {"win totalcards:1\nfoundation 0 0", objectiveToFoundations},
        {"win ascending samesuit\nfoundation 0 0", objectiveToWaste},
        {"win totalcards:0\nfoundation 0 0", objectiveToWaste},
        {"win samesuit\nfoundation 0 0\n\nwin totalcards:13\nfoundation 1 0", objectiveToWaste},
        {"win totalcards:13\ntableau 0 0", objectiveToWaste},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(RulesOf(Definition({c.piles})).starts_with(c.objective)) << c.piles;
}

TEST(RulesText, SectionsOnlyForThePilesTheGameHas) {
    struct Case {
        std::string_view name;
        std::string definition;
        std::string text;
    };
    // Copied into std::string because the cases join them to literals with +, which a string_view
    // does not offer.
    const std::string waste(objectiveToWaste);
    const std::string foundations(objectiveToFoundations);
    // A heading whose pile has no rule sentence is followed by an empty line and the closing blank
    // line, hence three newlines. Sections keep a fixed order whatever the order of the piles: the
    // reserve is defined before the free cell, yet its section comes after. Of several foundations
    // or tableaus only the first one's rules are described.
    const Case cases[] = {
        {"no piles", Definition({}), waste},
        {"bare tableau", Definition({"tableau 0 0"}), waste + "<b>Tableau</b>\n\n\n"},
        {"bare foundation", Definition({"foundation 0 0"}), waste + "<b>Foundations</b>\n\n\n"},
        {"plain cells and a waste", Definition({"cell 0 0\ncell 1 0\nwaste 2 0"}), waste},
        {"free cell and reserve", Definition({"reserve 0 0\nfreecell 1 0"}),
         waste + "<b>Freecell</b>\nA card may be played in a free cell.\n\n" +
             "<b>Reserve</b>\nCards at the reserved pile may be played.\n\n"},
        {"only the first foundation and tableau",
         Definition({"build ascending\nwin totalcards:13\nfoundation 0 0",
                     "build descending samesuit\nwin totalcards:13\nfoundation 1 0",
                     "build samecolor\nmove samecolor\ntableau 0 1",
                     "build ascending\nmove ascending\ntableau 1 1"}),
         foundations + "<b>Foundations</b>\nFoundations are built in ascending order.\n\n" +
             "<b>Tableau</b>\nTableau are built in the same color.\n" +
             "Cards may be played when they are in the same color.\n\n"},
        {"tableau whose cards turn up when uncovered",
         Definition({"build descending\ntableau 0 0 openwhenuncovered\ntableau 1 0"}),
         waste + "<b>Tableau</b>\nTableau are built in descending order.\n" +
             "A face-down card is turned face up once no card covers it.\n\n"},
        {"every section, in order",
         Definition({"freecell 0 0", "reserve 1 0", "tableau 2 0",
                     "win totalcards:13\nfoundation 3 0", "stock 4 0\nwaste 5 0"},
                    "attach 5 to 4\nadddeck 4\n"),
         foundations + "<b>Foundations</b>\n\n\n<b>Tableau</b>\n\n\n" +
             "<b>Freecell</b>\nA card may be played in a free cell.\n\n" +
             "<b>Reserve</b>\nCards at the reserved pile may be played.\n\n" +
             "<b>Talon</b>\nThe talon deals 1 card.\n\n"},
    };
    // The whole text is compared, so a section too many fails as surely as a missing one.
    for (const Case& c : cases)
        EXPECT_EQ(RulesOf(c.definition), c.text) << c.name;
}

// A rule with nothing for the opener to lead into is written as its own sentences.
TEST(RulesText, RuleWithOnlyColumnOrStartSentences) {
    // "Tableau are built" would have nothing to continue here, so the opener is left out, and with
    // it the blank that starts the rule's text.
    EXPECT_EQ(RulesOf(Definition({"build startking\nmove entirecolumn\ntableau 0 0"})),
              std::string(objectiveToWaste) +
                  "<b>Tableau</b>\nAn empty pile must be started with a king.\n"
                  "A pile must be moved as one complete column.\n\n");
    EXPECT_EQ(RulesOf(Definition({"build totalcards:13\nfoundation 0 0"})),
              std::string(objectiveToWaste) +
                  "<b>Foundations</b>\nA pile must be built as one complete column.\n\n");
    // With no build sentence the move sentence still starts on a line of its own.
    EXPECT_EQ(RulesOf(Definition({"move descending\ntableau 0 0"})),
              std::string(objectiveToWaste) +
                  "<b>Tableau</b>\n\nCards may be played when they are in descending order.\n\n");
}

TEST(RulesText, TalonSentences) {
    struct Case {
        std::string_view name;
        std::string_view stock;
        int attached;
        std::string_view deal;
        std::string_view talon; // empty: no Talon section
    };
    // Without dealcount one card is dealt, and the tableaus are named only when more than one pile
    // is attached. maxredeals gives a sentence from 1 upwards; 0 and an unset limit both give
    // none. The section needs cards in the stock after the deal: dealing all 52 away, or never
    // adding a deck, leaves it out.
    const Case cases[] = {
        {"one card", "stock 0 0", 1, "adddeck 0", "The talon deals 1 card."},
        {"three to seven", "stock 0 0 dealcount:3", 7, "adddeck 0",
         "The talon deals 3 cards to each the tableaus."},
        {"two to one", "stock 0 0 dealcount:2", 1, "adddeck 0", "The talon deals 2 cards."},
        {"one to two", "stock 0 0", 2, "adddeck 0", "The talon deals 1 card to each the tableaus."},
        {"no redeals", "stock 0 0 maxredeals:0", 1, "adddeck 0", "The talon deals 1 card."},
        {"one redeal", "stock 0 0 maxredeals:1", 1, "adddeck 0",
         "The talon deals 1 card. 1 redeals are allowed."},
        {"no empty piles", "dealrule noemptylinks\nstock 0 0 maxredeals:3", 1, "adddeck 0",
         "The talon deals 1 card. A deal is only allowed when there are no empty piles on the "
         "table. 3 redeals are allowed."},
        {"dealt out", "stock 0 0", 1, "adddeck 0\ndeal 0 to 1 52", ""},
        {"never filled", "stock 0 0", 1, "", ""},
    };
    for (const Case& c : cases) {
        // The tableaus join the stock's group and so its rule lines. The stock is pile 0, so the
        // loop counter is both the tableau's column and its pile number: with attached 2 the links
        // are "attach 1 to 0" and "attach 2 to 0".
        std::string piles(c.stock);
        std::string links;
        for (int i = 1; i <= c.attached; ++i) {
            piles += "\ntableau " + std::to_string(i) + " 0";
            links += "attach " + std::to_string(i) + " to 0\n";
        }
        std::string text = RulesOf(Definition({piles}, links + std::string(c.deal) + "\n"));
        // The tableaus have no build or move sentences, so their section stays bare in every case
        // and only the talon part varies.
        std::string expected = std::string(objectiveToWaste) + "<b>Tableau</b>\n\n\n";
        if (!c.talon.empty()) expected += "<b>Talon</b>\n" + std::string(c.talon) + "\n\n";
        EXPECT_EQ(text, expected) << c.name;
    }
}

} // namespace
