// The log descriptions of a game and of a move.

#include "GameFixtures.h"

#include <gtest/gtest.h>

using namespace SolitaireEngine;
using namespace FeltGameTests;

namespace {

using Entries = std::vector<std::string>;

// VerifyGame puts these arrows between the caller's prefix and each finding. The expected entries
// are compared whole, so the length has to match exactly.
const std::string arrows = ">>>>>>>>>>>>>>";

TEST(Print, ListsEveryPileWithItsHeadAndCards) {
    auto game = DealGame(R"(game T
size 4 2
foundation 3 0
tableau 0 1.5
stock 6 -1
addcard 1 clubs 3 closed
addcard 1 diamonds 10 closed
addcard 1 hearts 1 open
)");
    LogCapture log;
    std::string text = game->Print();
    EXPECT_EQ(text, "0. SolitaireEngine.Foundation(3.25,0.25)\n"
                    "\n"
                    "1. SolitaireEngine.Tableau(0.25,1.75)\n"
                    "?? ?? HA\n"
                    "2. SolitaireEngine.Talon(6.25,-0.75)\n"
                    "\n");
    EXPECT_EQ(log.entries, Entries{text});

    // A game without piles still logs one entry, an empty one.
    SolGame empty;
    log.Clear();
    EXPECT_EQ(empty.Print(), "");
    EXPECT_EQ(log.entries, Entries{""});
}

// "stock" and "talon" both make a Talon, so the log does not show which word the definition used.
TEST(Print, KindNamesOfEveryPileKind) {
    auto game = DealGame(R"(game T
stock 0 0
talon 1 0
foundation 2 0
waste 3 0
reserve 4 0
tableau 5 0
cell 6 0
freecell 7 0
discard 8 0
)");
    const char* kinds[] = {"Talon",   "Talon", "Foundation", "Waste",  "Reserve",
                           "Tableau", "Cell",  "Freecell",   "Discard"};
    // Pile i stands at x = i, and the quarter added on loading gives heads such as "3.
    // SolitaireEngine.Waste(3.25,0.25)".
    std::string expected;
    for (int i = 0; i < 9; ++i)
        expected += std::to_string(i) + ". SolitaireEngine." + kinds[i] + "(" + std::to_string(i) +
                    ".25,0.25)\n\n";
    QuietLog quiet;
    EXPECT_EQ(game->Print(), expected);
}

// Each pile logs four entries: head, build, move and win rules, with an empty string for a set
// without rules. The blank line in the definition ends the rules above it, so the tableau has
// none. The deal rule is not printed.
TEST(PrintRules, HeadThenBuildMoveAndWinRulesOfEachPile) {
    auto game = DealGame(R"(game T
build ascending samesuit startace
move topcardonly
win ascending samesuit totalcards:13
dealrule noemptylinks
foundation 3 0

tableau 0 1
)");
    LogCapture log;
    game->PrintRules();
    EXPECT_EQ(log.entries, (Entries{"0. SolitaireEngine.Foundation(3.25,0.25)",
                                    "ascending\nsamesuit\nstartace\n", "topcardonly\n",
                                    "ascending\nsamesuit\ntotalcards=13\n",
                                    "1. SolitaireEngine.Tableau(0.25,1.25)", "", "", ""}));
}

// A pile exactly on the edge counts as outside: 2.25 + 0.25 = 2.5 equals the width and is
// reported. Findings follow pile order, x before y, and the card count comes last; 52 + 1 = 53 is
// no whole number of decks.
TEST(VerifyGame, ReportsPilesOutsideTheTableAndPartDecks) {
    // The table is 2.5 by 1.5 wide.
    auto game = DealGame(R"(game T
size 2 1
tableau 0 0
tableau 2.25 0
tableau 0 1.25
tableau 3 5
tableau 1.5 1
adddeck 0
addcard 4 hearts 1 open
)");
    LogCapture log;
    game->VerifyGame("M");
    EXPECT_EQ(log.entries, (Entries{
                               "M" + arrows + " x2.5,0.25 -- 2.5 ... 1.5",
                               "M" + arrows + " y0.25,1.5 -- 2.5 ... 1.5",
                               "M" + arrows + " x3.25,5.25 -- 2.5 ... 1.5",
                               "M" + arrows + " y3.25,5.25 -- 2.5 ... 1.5",
                               "M" + arrows + " cards:53",
                           }));
}

// Two decks make 104 cards, a multiple of 52, and so does a table with no cards at all, so neither
// is reported.
TEST(VerifyGame, SilentForWholeDecksInsideTheTable) {
    auto game = DealGame(R"(game T
size 2 1
tableau 0 0
tableau 1 0
adddeck 0
adddeck 1
)");
    LogCapture log;
    game->VerifyGame("");
    EXPECT_TRUE(log.entries.empty());

    auto empty = DealGame("game T\nsize 1 1\ntableau 0 0\n");
    empty->VerifyGame("x");
    EXPECT_TRUE(log.entries.empty());
}

// The source side lists the cards from cardIndex upwards, the target side its whole pile. A null
// side is left out of both the card entries and the type line.
TEST(MovePrint, ListsTheCardsAndPileIdsOfEachSideThatIsSet) {
    auto game = DealGame(R"(game T
tableau 0 0
tableau 1 0
tableau 2 0
tableau 3 0
addcard 0 clubs 5 closed
addcard 0 spades 4 open
addcard 0 hearts 3 open
addcard 1 diamonds 6 open
addcard 3 spades 12 closed
addcard 3 hearts 13 open
)");
    struct Case {
        Move move;
        Entries entries;
    };
    auto pile = [&](int i) { return game->StackAt(i); };
    // Index 1 skips the closed C5 and lists S4 H3. An empty target still logs "to:" followed by an
    // empty entry, which tells it apart from a side that is not set.
    const Case cases[] = {
        {{pile(0), 1, pile(1), Move::MoveType::Move},
         {"from:", "S4 H3", "to:", "D6", "type:Move >from: 0 >to: 1"}},
        {{pile(3), 0, nullptr, Move::MoveType::OpenTop},
         {"from:", "?? HK", "type:OpenTop >from: 3"}},
        {{nullptr, 0, pile(2), Move::MoveType::Deal}, {"to:", "", "type:Deal >to: 2"}},
        {{nullptr, 0, nullptr, Move::MoveType::Move}, {"type:Move"}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.move.Print();
        EXPECT_EQ(log.entries, c.entries) << c.entries.back();
    }
}

} // namespace
