// The solver on small definitions whose answers are known by hand, on dealt games of the
// collection (every won line is replayed through the player's move), and on a worker thread
// while the engine plays on this one.

#include "GameFixtures.h"
#include "SolverFixtures.h"
#include "engine/solver/DealSolver.h"
#include "engine/solver/SolverReplay.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

using namespace SolitaireEngine;
using namespace FeltGameTests;
using FeltTest::LogSilence;
using Verdict = DealSolver::Verdict;

namespace {

const std::string foundationOfSpades = "build ascending samesuit startace\n"
                                       "win ascending samesuit totalcards:2\n"
                                       "foundation 0 0\n\n";

const std::string stockAndWaste = "build allownone\nmove allownone\nstock 0 0 maxredeals:1\n\n"
                                  "build allownone\nmove topcardonly\nwaste 1 0\n\n";

// Two columns, a stock dealt once onto the foundation, which builds up or down by one.
std::string OneFoundationGame(const std::string& cards) {
    return "game Rank\nbuild allownone\nmove topcardonly\nwin totalcards:0\ntableau 0 0\n"
           "tableau 1 0\n\nbuild allownone\nmove allownone\nstock 0 2 maxredeals:0\n\n"
           "build ascendingordescending\nmove allownone\nfoundation 1 2\n\nattach 3 to 2\n\n" +
           cards;
}

// A spider game of a few columns and a stock dealt one card to each; the first column holds
// the spades from the king down to the seven, `rest` the other cards.
std::string SpiderGame(int columns, const std::string& rest) {
    std::string text = "game Web\nbuild allownone\nmove allownone\nstock 0 0 maxredeals:0\n\n"
                       "build allownone\nmove allownone\nwin descending samesuit totalcards:13\n"
                       "foundation 1 0\n\nbuild descending\nmove descending samesuit\n";
    for (int i = 0; i < columns; ++i)
        text += "tableau " + std::to_string(i + 2) + " 0\n";
    text += "\n";
    for (int i = 0; i < columns; ++i)
        text += "attach " + std::to_string(i + 2) + " to 0\n";
    text += "\n";
    for (int rank = 13; rank >= 7; --rank)
        text += "addcard 2 spades " + std::to_string(rank) + " open\n";
    return text + rest;
}

struct TinyCase {
    const char* name;
    const char* file;
    std::string text;
    Verdict verdict;
    // Moves of the line for a won game; the fewest positions searched for a lost one (a card
    // that can never leave proves the loss at once).
    std::size_t expected;
};

const TinyCase tinyCases[] = {
    {"two cards to the foundation", "two.txt",
     "game Two\n" + foundationOfSpades +
         "build descending\nmove topcardonly\ntableau 1 0\n\n"
         "addcard 1 spades 2 open\naddcard 1 spades 1 open\n",
     Verdict::Won, 2},
    {"one move, then stuck", "stuck.txt",
     "game Stuck\n" + foundationOfSpades +
         "build descending\nmove topcardonly\ntableau 1 0\n\n"
         "addcard 1 spades 3 open\naddcard 1 spades 1 open\n",
     Verdict::Lost, 2},
    {"lost only after the stock's second pass", "pass.txt",
     "game Pass\n" + stockAndWaste +
         "build ascending samesuit startace\nwin totalcards:2\nfoundation 2 0\n\n"
         "attach 1 to 0\n\naddcard 0 hearts 5 closed\naddcard 0 hearts 4 closed\n",
     // The second pass starts where the first did with a pass fewer left, so it is dropped.
     Verdict::Lost, 3},
    {"won only on the stock's second pass", "pass.txt",
     "game Pass\n" + stockAndWaste +
         "build ascending samesuit startace\nwin totalcards:3\nfoundation 2 0\n\n"
         "attach 1 to 0\n\naddcard 0 spades 1 closed\naddcard 0 spades 3 closed\n"
         "addcard 0 spades 2 closed\n",
     Verdict::Won, 9},
    // Dealt three at a time, the two only lies open once the ace has left and the stock has
    // been turned over: the next pass deals it in another group of three.
    {"won only in the stock's next pass", "pass.txt",
     "game Pass\nbuild allownone\nmove allownone\nstock 0 0 dealcount:3\n\n"
     "build allownone\nmove topcardonly\nwaste 1 0\n\n"
     "build ascending samesuit startace\nwin totalcards:2\nfoundation 2 0\n\n"
     "attach 1 to 0\n\naddcard 0 hearts 1 closed\naddcard 0 spades 9 closed\n"
     "addcard 0 spades 8 closed\naddcard 0 hearts 2 closed\naddcard 0 spades 7 closed\n"
     "addcard 0 spades 6 closed\n",
     Verdict::Won, 6},
    {"a pair made with the waste", "pyramid_tiny.txt",
     "game Pair\n" + stockAndWaste +
         "build allownone\nmove allownone\ndiscard 2 0\n\n"
         "build totalvalue:13 maxcards:2 startking startace\nmove emptylinks topcardonly\n"
         "win totalcards:0\ncell 3 0\n\nattach 1 to 0\n\n"
         "addcard 0 hearts 7 closed\naddcard 3 spades 6 open\n",
     Verdict::Won, 2},
    {"no pair to make", "pyramid_tiny.txt",
     "game Pair\n" + stockAndWaste +
         "build allownone\nmove allownone\ndiscard 2 0\n\n"
         "build totalvalue:13 maxcards:2 startking startace\nmove emptylinks topcardonly\n"
         "win totalcards:0\ncell 3 0\n\nattach 1 to 0\n\n"
         "addcard 0 hearts 8 closed\naddcard 3 spades 6 open\n",
     Verdict::Lost, 1},
    {"a pair that waits for its cover to go", "pyramid_tiny.txt",
     "game Pair\n" + stockAndWaste +
         "build allownone\nmove allownone\ndiscard 2 0\n\n"
         "build totalvalue:13 maxcards:2 startking startace\nmove emptylinks topcardonly\n"
         "win totalcards:0\ncell 3 0\ncell 4 0\ncell 4 1\n\nattach 1 to 0\nattach 5 to 4\n\n"
         "addcard 0 hearts 9 closed\naddcard 3 spades 6 open\naddcard 4 spades 7 open\n"
         "addcard 5 clubs 4 open\n",
     Verdict::Won, 3},
    {"a pair under its own partner", "pyramid_tiny.txt",
     "game Pair\n" + stockAndWaste +
         "build allownone\nmove allownone\ndiscard 2 0\n\n"
         "build totalvalue:13 maxcards:2 startking startace\nmove emptylinks topcardonly\n"
         "win totalcards:0\ncell 3 0\ncell 3 1\n\nattach 1 to 0\nattach 4 to 3\n\n"
         "addcard 0 hearts 1 closed\naddcard 3 spades 6 open\naddcard 4 spades 7 open\n",
     Verdict::Lost, 1},
    {"a run carried through the free cell", "freecell_tiny.txt",
     "game Carry\nbuild maxcards:1\nmove topcardonly\nfreecell 0 0\n\n" + foundationOfSpades +
         "build descending alternatecolor\nmove topcardonly\ntableau 2 0\ntableau 3 0\n\n"
         "addcard 2 spades 1 open\naddcard 2 hearts 3 open\naddcard 3 diamonds 13 open\n"
         "addcard 3 spades 4 open\naddcard 3 spades 2 open\n",
     Verdict::Won, 0},
    // A card whose only neighbour in rank is the one card above it, the foundation's top, a
    // card of the stock or a card of the other column still has a way off the table.
    {"the one card above it", "golf_tiny.txt",
     OneFoundationGame("addcard 0 spades 5 open\naddcard 0 hearts 4 open\n"
                       "addcard 0 clubs 3 open\naddcard 3 spades 2 open\n"),
     Verdict::Won, 3},
    {"the foundation's top", "golf_tiny.txt",
     OneFoundationGame("addcard 0 spades 9 open\naddcard 0 hearts 8 open\n"
                       "addcard 3 clubs 7 open\n"),
     Verdict::Won, 2},
    {"a card of the stock", "golf_tiny.txt",
     OneFoundationGame("addcard 0 spades 4 open\naddcard 0 hearts 10 open\n"
                       "addcard 2 clubs 5 closed\naddcard 3 clubs 9 open\n"),
     Verdict::Won, 3},
    {"a card of the other column", "golf_tiny.txt",
     OneFoundationGame("addcard 0 spades 6 open\naddcard 0 hearts 10 open\n"
                       "addcard 1 clubs 5 open\naddcard 2 clubs 4 closed\n"
                       "addcard 3 diamonds 9 open\n"),
     Verdict::Won, 4},
    // The run of five leaves for the empty column and comes back once the deals brought the
    // cards below it; dealing first wins too.
    {"a suit built with the stock's cards", "spider_tiny.txt",
     SpiderGame(2, "addcard 0 spades 1 closed\naddcard 0 spades 3 closed\n"
                   "addcard 0 spades 2 closed\naddcard 0 spades 4 closed\n"
                   "addcard 2 spades 6 open\naddcard 3 spades 5 open\n"),
     Verdict::Won, 0},
    // The six lies face down under the five, and only a six or an empty column could take
    // the five: neither column can ever be emptied.
    {"a six buried under its own five", "spider_tiny.txt",
     SpiderGame(2, "addcard 0 spades 3 closed\naddcard 0 spades 2 closed\n"
                   "addcard 0 spades 1 closed\naddcard 0 spades 4 closed\n"
                   "addcard 3 spades 6 closed\naddcard 3 spades 5 open\n"),
     Verdict::Lost, 1},
    // The two of diamonds can only go on a black three, and the one black three is on its
    // foundation: it must come back down to hold it while the aces below go up.
    {"a card taken back from its foundation", "freecell_tiny.txt",
     "game Back\n"
     "build ascending samesuit startace\nmove topcardonly\nwin totalcards:3\nfoundation 0 0\n\n"
     "build ascending samesuit startace\nmove topcardonly\nwin totalcards:1\nfoundation 1 0\n\n"
     "build ascending samesuit startace\nmove topcardonly\nwin totalcards:2\nfoundation 2 0\n\n"
     "build descending alternatecolor\nmove topcardonly\ntableau 0 1\ntableau 1 1\n\n"
     "addcard 0 spades 1 open\naddcard 0 spades 2 open\naddcard 0 spades 3 open\n"
     "addcard 3 diamonds 1 open\naddcard 3 hearts 1 open\naddcard 3 diamonds 2 open\n"
     "addcard 4 hearts 4 open\n",
     Verdict::Won, 6},
    // Empty columns take only kings, so the free cell game searches every move from the start:
    // its end must still be a proof.
    {"a three with no two, and columns only for kings", "freecell_tiny.txt",
     "game Kings\n" + foundationOfSpades +
         "build descending alternatecolor startking\nmove topcardonly\ntableau 1 0\n"
         "tableau 2 0\n\naddcard 1 spades 3 open\naddcard 1 spades 1 open\n",
     Verdict::Lost, 2},
    // The five of hearts must first trade the six of spades for the six of clubs, a move that
    // joins nothing and turns nothing up, and the quick pass leaves such moves out.
    {"a run that must first trade one loose link for another", "spider_tiny.txt",
     SpiderGame(3, "addcard 3 spades 5 open\naddcard 3 spades 4 open\naddcard 3 spades 3 open\n"
                   "addcard 3 spades 2 open\naddcard 3 spades 1 open\naddcard 3 spades 6 open\n"
                   "addcard 3 hearts 5 open\naddcard 4 clubs 6 open\n"),
     Verdict::Won, 0},
    {"only a card beneath it", "golf_tiny.txt",
     OneFoundationGame("addcard 0 spades 4 open\naddcard 0 hearts 9 open\n"
                       "addcard 0 clubs 3 open\naddcard 1 clubs 10 open\n"
                       "addcard 3 diamonds 2 open\n"),
     Verdict::Lost, 1},
};

TEST(SolverTinyGames, KnownAnswersAndLinesTheEngineWins) {
    for (const TinyCase& c : tinyCases) {
        SCOPED_TRACE(c.name);
        auto game = LoadSettled(c.file, c.text, 1);
        DealSolver solver(*game);
        ASSERT_EQ(solver.Rules().unsupported, "");
        DealSolver::Result result = solver.Solve();
        EXPECT_EQ(DealSolver::VerdictName(result.verdict), DealSolver::VerdictName(c.verdict));
        if (c.verdict == Verdict::Lost) {
            EXPECT_GE(result.nodes, c.expected);
            EXPECT_TRUE(result.line.empty());
            continue;
        }
        if (c.expected > 0) {
            EXPECT_EQ(result.line.size(), c.expected);
        }
        auto replay = LoadSettled(c.file, c.text, 1);
        int refused = 0;
        EXPECT_TRUE(SolverReplay::PlayLine(*replay, result.line, &refused));
        EXPECT_EQ(refused, -1);
    }
}

TEST(SolverLimits, BudgetAndMemoryGiveUnknownNeverLost) {
    LogSilence quiet;
    // A deal whose search needs more than a megabyte.
    auto game = LoadListedGame("golf.txt");
    game->NewGame(862);
    for (auto [budget, megabytes] : {std::pair<uint64_t, std::size_t>{5, 256}, {100000000, 1}}) {
        DealSolver::Settings settings;
        settings.nodeBudget = budget;
        settings.memoryCap = megabytes << 20;
        DealSolver solver(*game, settings);
        DealSolver::Result result = solver.Solve();
        EXPECT_EQ(result.verdict, Verdict::Unknown) << budget << " nodes, " << megabytes << " MB";
        EXPECT_LE(result.nodes, budget);
        EXPECT_LE(result.peakBytes, settings.memoryCap + (settings.memoryCap >> 2));
    }
}

TEST(SolverKey, PilesThatMayTradePlacesShareAKey) {
    LogSilence quiet;
    auto game = LoadListedGame("freecell.txt");
    game->NewGame(5);
    DealSolver solver(*game);
    const SolverPosition start = solver.Start();
    auto swapped = [&](int a, int b) {
        SolverPosition p = start;
        uint8_t first[SolverPosition::maxCards], second[SolverPosition::maxCards];
        int n = p.Count(a), m = p.Count(b);
        std::copy(p.Cards(a), p.Cards(a) + n, first);
        std::copy(p.Cards(b), p.Cards(b) + m, second);
        p.Take(a, 0, first);
        p.Take(b, 0, second);
        p.Put(a, second, m);
        p.Put(b, first, n);
        return p;
    };
    // Piles 8-15 are the tableau piles; 4-7 the foundations, empty at the deal.
    EXPECT_EQ(solver.Key(swapped(8, 13)), solver.Key(start));
    EXPECT_NE(solver.Key(swapped(8, 4)), solver.Key(start));
    SolverPosition moved = start;
    uint8_t card = moved.TakeOne(8, moved.Count(8) - 1);
    moved.Put(0, &card, 1);
    EXPECT_NE(solver.Key(moved), solver.Key(start));
}

struct DealtCase {
    const char* file;
    int32_t seed;
};

// Deals the solver wins within a small budget, across the game classes and the stock's kinds.
const DealtCase wonDeals[] = {
    {"freecell.txt", 1},     {"freecell_bakersgame.txt", 3},
    {"klondike.txt", 1},     {"klondike_draw3.txt", 3},
    {"spider_1suit.txt", 3}, {"tripeaks.txt", 6},
    {"pyramid.txt", 3},      {"canfield.txt", 3},
    {"yukon.txt", 2},        {"fortythieves.txt", 2},
    {"gypsy.txt", 10},
};

TEST(SolverDealtGames, EveryWonLineIsWonByThePlayersMoves) {
    LogSilence quiet;
    for (const DealtCase& c : wonDeals) {
        SCOPED_TRACE(std::string(c.file) + " seed " + std::to_string(c.seed));
        auto game = LoadListedGame(c.file);
        game->NewGame(c.seed);
        SolverReplay::Settle(*game);
        DealSolver::Settings settings;
        settings.nodeBudget = 300000;
        DealSolver solver(*game, settings);
        DealSolver::Result result = solver.Solve();
        ASSERT_EQ(result.verdict, Verdict::Won);
        int refused = 0;
        EXPECT_TRUE(SolverReplay::PlayLine(*game, result.line, &refused));
        EXPECT_EQ(refused, -1);
    }
}

// The solver's thread touches only its own copy: the engine keeps playing here meanwhile, and a
// race would show under ThreadSanitizer.
TEST(SolverThreads, SolvesOnAWorkerWhileTheEnginePlays) {
    LogSilence quiet;
    auto game = LoadListedGame("tripeaks.txt");
    game->NewGame(1);
    DealSolver::Settings settings;
    settings.nodeBudget = 20000;
    DealSolver solver(*game, settings);
    DealSolver::Result result;
    std::thread worker([&] { result = solver.Solve(); });
    std::mt19937 rng(7);
    for (int step = 0; step < 200; ++step) {
        std::vector<std::pair<int, int>> moves;
        for (int from = 0; from < static_cast<int>(game->stacks.size()); ++from)
            for (int to = 0; to < static_cast<int>(game->stacks.size()); ++to) {
                SolStack* f = game->StackAt(from);
                if (from != to && f->Count() > 0 && game->CanMove(f, f->Count() - 1))
                    moves.emplace_back(from, to);
            }
        bool moved = false;
        for (int tries = 0; tries < 4 && !moved && !moves.empty(); ++tries) {
            auto [from, to] = moves[rng() % moves.size()];
            SolverMove m{SolverMove::Kind::Move, static_cast<uint8_t>(from),
                         static_cast<uint8_t>(game->StackAt(from)->Count() - 1),
                         static_cast<uint8_t>(to), false};
            moved = SolverReplay::PlayMove(*game, m);
        }
        if (!moved) game->ReshuffleAndDeal();
        SolverReplay::Settle(*game);
    }
    worker.join();
    EXPECT_GT(result.nodes, 0u);
    if (result.verdict == Verdict::Won) {
        game->NewGame(1);
        EXPECT_TRUE(SolverReplay::PlayLine(*game, result.line));
    }
}

} // namespace
