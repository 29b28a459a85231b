// A card laid on the table from the stock or back off a foundation, or sent home from the stock,
// is left out of the search only when nothing could use it next: small positions where it
// could, where it could not, and where the rule must not apply at all.

#include "GameFixtures.h"
#include "SolverFixtures.h"
#include "engine/solver/DealSolver.h"
#include "engine/solver/SolverReplay.h"

#include <gtest/gtest.h>

using namespace SolitaireEngine;
using namespace FeltGameTests;
using FeltTest::LogSilence;

namespace {

// Four foundations (piles 0-3) and three columns (4-6) that must be emptied.
std::string FoundationGame(const std::string& cards) {
    return "game Back\nbuild ascending samesuit startace\nmove topcardonly\nfoundation 0 0\n"
           "foundation 1 0\nfoundation 2 0\nfoundation 3 0\n\n"
           "build descending alternatecolor startking\nmove descending alternatecolor\n"
           "win totalcards:0\ntableau 0 1\ntableau 1 1\ntableau 2 1\n\n"
           "addcard 0 hearts 1 open\naddcard 0 hearts 2 open\naddcard 0 hearts 3 open\n"
           "addcard 0 hearts 4 open\naddcard 0 hearts 5 open\n" +
           cards;
}

// A stock (pile 0) dealt onto the waste (1), four foundations (2-5) and two columns (6, 7) that
// must be emptied.
std::string StockGame(const std::string& stock, const std::string& cards) {
    return "game Stock\nbuild allownone\nmove allownone\nstock 0 0" + stock +
           "\n\nbuild allownone\nmove topcardonly\nwaste 1 0\n\n"
           "build ascending samesuit startace\nmove topcardonly\nfoundation 2 0\n"
           "foundation 3 0\nfoundation 4 0\nfoundation 5 0\n\n"
           "build descending alternatecolor startking\nmove descending alternatecolor\n"
           "win totalcards:0\ntableau 0 1\ntableau 1 1\n\nattach 1 to 0\n\n" +
           cards;
}

struct PurposeCase {
    const char* name;
    std::string text;
    SolverMove move;
    bool pointless;
};

const SolverMove heartFiveDown{SolverMove::Kind::Move, 0, 4, 5, false};
// The waste's top card onto the second column, after two deals.
const SolverMove wasteAfterTwoDeals{SolverMove::Kind::Move, 1, 1, 7, false, 2};

// The stock's top card, dealt, onto the first foundation.
const SolverMove stockAceHome{SolverMove::Kind::Move, 1, 0, 2, false, 1};

// The seven of diamonds off the eight of spades onto the eight of clubs.
const SolverMove runOffTheEight{SolverMove::Kind::Move, 6, 2, 7, false};

const PurposeCase purposeCases[] = {
    {"a foundation card that takes the card above a hidden one",
     FoundationGame("addcard 4 clubs 1 closed\naddcard 4 clubs 4 open\n"
                    "addcard 5 clubs 6 open\n"),
     heartFiveDown, false},
    {"a foundation card nothing can take to",
     FoundationGame("addcard 4 clubs 1 closed\naddcard 4 diamonds 9 open\n"
                    "addcard 5 clubs 6 open\n"),
     heartFiveDown, true},
    {"a foundation card whose going lets the one below it leave",
     FoundationGame("addcard 4 clubs 1 closed\naddcard 4 spades 5 open\n"
                    "addcard 5 clubs 6 open\n"),
     heartFiveDown, false},
    {"a foundation card that takes one back off another foundation",
     FoundationGame("addcard 1 spades 1 open\naddcard 1 spades 2 open\n"
                    "addcard 1 spades 3 open\naddcard 1 spades 4 open\n"
                    "addcard 5 clubs 6 open\n"),
     heartFiveDown, false},
    {"a stock card another card deep in the stock can take to",
     StockGame("", "addcard 0 clubs 8 closed\naddcard 0 spades 2 closed\n"
                   "addcard 0 diamonds 9 closed\naddcard 0 hearts 3 closed\n"
                   "addcard 7 spades 10 open\n"),
     wasteAfterTwoDeals, false},
    {"a stock card nothing can take to",
     StockGame("", "addcard 0 hearts 8 closed\naddcard 0 spades 2 closed\n"
                   "addcard 0 diamonds 9 closed\naddcard 0 hearts 3 closed\n"
                   "addcard 7 spades 10 open\n"),
     wasteAfterTwoDeals, true},
    {"a stock card a column card can take to",
     StockGame("", "addcard 0 spades 2 closed\naddcard 0 diamonds 9 closed\n"
                   "addcard 0 hearts 3 closed\naddcard 6 clubs 8 open\n"
                   "addcard 7 spades 10 open\n"),
     wasteAfterTwoDeals, false},
    {"a run off an open card that another card can take the place of",
     StockGame("", "addcard 0 hearts 7 closed\naddcard 6 hearts 13 closed\n"
                   "addcard 6 spades 8 open\naddcard 6 diamonds 7 open\naddcard 7 clubs 8 open\n"),
     runOffTheEight, false},
    {"a run off an open card that is then free to go home",
     StockGame("", "addcard 0 hearts 2 closed\naddcard 2 spades 1 open\naddcard 2 spades 2 open\n"
                   "addcard 2 spades 3 open\naddcard 2 spades 4 open\naddcard 2 spades 5 open\n"
                   "addcard 2 spades 6 open\naddcard 2 spades 7 open\naddcard 6 hearts 13 closed\n"
                   "addcard 6 spades 8 open\naddcard 6 diamonds 7 open\naddcard 7 clubs 8 open\n"),
     runOffTheEight, false},
    // Only the run itself could go back onto the eight.
    {"a run off an open card nothing else can use",
     StockGame("", "addcard 0 hearts 2 closed\naddcard 6 hearts 13 closed\n"
                   "addcard 6 spades 8 open\naddcard 6 diamonds 7 open\naddcard 7 clubs 8 open\n"),
     runOffTheEight, true},
    // A stock card sent home helps only the next card of its suit to follow it.
    {"a stock card sent home that a table card of its suit follows",
     StockGame("", "addcard 0 clubs 8 closed\naddcard 0 hearts 1 closed\n"
                   "addcard 6 spades 13 closed\naddcard 6 hearts 2 open\n"),
     stockAceHome, false},
    {"a stock card sent home while the next of its suit is hidden",
     StockGame("", "addcard 0 clubs 8 closed\naddcard 0 hearts 1 closed\n"
                   "addcard 6 hearts 2 closed\naddcard 6 spades 13 open\n"),
     stockAceHome, true},
    {"a stock card sent home ahead of a stock card a table card follows",
     StockGame("", "addcard 0 hearts 2 closed\naddcard 0 hearts 1 closed\n"
                   "addcard 6 spades 13 closed\naddcard 6 hearts 3 open\n"),
     stockAceHome, false},
    {"a stock card sent home ahead of a stock card whose follower is hidden",
     StockGame("", "addcard 0 hearts 2 closed\naddcard 0 hearts 1 closed\n"
                   "addcard 6 hearts 3 closed\naddcard 6 spades 13 open\n"),
     stockAceHome, true},
    // Dealt three at a time, or with a count of passes, the card may not be there to be had
    // again later.
    {"a stock card of a stock dealt in threes",
     StockGame(" dealcount:3", "addcard 0 hearts 8 closed\n"
                               "addcard 0 diamonds 9 closed\n"
                               "addcard 0 spades 2 closed\n"
                               "addcard 0 hearts 3 closed\n"
                               "addcard 7 spades 10 open\n"),
     {SolverMove::Kind::Move, 1, 2, 7, false, 1},
     false},
    {"a stock card of a stock with a count of passes",
     StockGame(" maxredeals:2", "addcard 0 hearts 8 closed\naddcard 0 spades 2 closed\n"
                                "addcard 0 diamonds 9 closed\naddcard 0 hearts 3 closed\n"
                                "addcard 7 spades 10 open\n"),
     wasteAfterTwoDeals, false},
};

TEST(SolverPurpose, LeavesOutACardLaidDownOnlyWhenNothingCouldUseItNext) {
    for (const PurposeCase& c : purposeCases) {
        SCOPED_TRACE(c.name);
        auto game = LoadSettled("purpose.txt", c.text);
        DealSolver solver(*game);
        ASSERT_EQ(solver.Rules().unsupported, "");
        const SolverPlay play(solver.Rules());
        const SolverTalon talon(play);
        const SolverPurpose purpose(play, talon);
        const SolverPosition& before = solver.Start();
        // The move must be one the player can make: deals first, then the card.
        SolverPosition dealt = before;
        for (int i = 0; i < c.move.deals; ++i)
            play.Play(dealt, {SolverMove::Kind::Deal, 0, 0, 0, false});
        ASSERT_TRUE(play.CanMove(dealt, c.move.from, c.move.index));
        const uint8_t* card = dealt.Cards(c.move.from) + c.move.index;
        ASSERT_TRUE(play.CanBuild(dealt, c.move.to, card, 1, c.move.from));
        SolverPosition after = before;
        play.Play(after, c.move);
        ASSERT_FALSE(after.won);
        EXPECT_EQ(purpose.Pointless(before, c.move, after), c.pointless);
    }
}

// The foundation's five must come back down to take the club that hides the ace: left out, the
// deal would be lost.
TEST(SolverPurpose, ACardBroughtBackToTakeAnotherWinsTheDeal) {
    const std::string text = FoundationGame("addcard 4 clubs 1 closed\naddcard 4 clubs 4 open\n"
                                            "addcard 5 clubs 6 open\naddcard 6 clubs 5 closed\n"
                                            "addcard 6 clubs 3 open\naddcard 6 clubs 2 open\n");
    auto game = LoadSettled("purpose.txt", text);
    DealSolver solver(*game);
    DealSolver::Result result = solver.Solve();
    ASSERT_EQ(result.verdict, DealSolver::Verdict::Won);
    auto replay = LoadSettled("purpose.txt", text);
    EXPECT_TRUE(SolverReplay::PlayLine(*replay, result.line));
}

} // namespace
