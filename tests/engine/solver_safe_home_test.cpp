// Cards the solver sends home without trying anything else: only once every card that could come
// to rest on them is home, by the columns' suit rule and with both copies of a two-deck game.

#include "GameFixtures.h"
#include "engine/solver/DealSolver.h"
#include "engine/solver/SolverSafeHome.h"

#include <gtest/gtest.h>

using namespace SolitaireEngine;
using namespace FeltGameTests;
using FeltTest::LogSilence;
namespace C = SolverCard;

namespace {

// Suits as the compact cards number them: 1 and 2 red, 3 and 4 black.
struct Home {
    int suit;
    int height;
};

struct SafeCase {
    const char* name;
    const char* file;
    std::vector<Home> homes;
    int suit;
    int rank;
    bool safe;
};

const SafeCase safeCases[] = {
    // Columns build down in any suit.
    {"an ace with nothing home", "streets.txt", {}, 3, 1, true},
    {"a three with every two home", "streets.txt", {{1, 2}, {2, 2}, {3, 3}, {4, 2}}, 1, 3, true},
    {"a three with a two of another suit out",
     "streets.txt",
     {{1, 2}, {2, 2}, {3, 2}, {4, 1}},
     1,
     3,
     false},
    // Down in suit, two decks: both copies of the card below must be home.
    {"a five with both fours of its suit home", "fortythieves.txt", {{1, 4}, {1, 4}}, 1, 5, true},
    {"a five onto the lower of its suit's piles", "fortythieves.txt", {{1, 4}, {1, 7}}, 1, 5, true},
    {"a five with the other four out", "fortythieves.txt", {{1, 4}, {1, 3}}, 1, 5, false},
    {"a five whose suit has one pile started", "fortythieves.txt", {{1, 4}}, 1, 5, false},
    // Alternate colours: the other colour one rank down, this colour two down.
    {"a red five with black fours and red threes home",
     "maria.txt",
     {{3, 4}, {3, 4}, {4, 4}, {4, 4}, {1, 4}, {1, 3}, {2, 3}, {2, 3}},
     1,
     5,
     true},
    {"a red five with a red three out",
     "maria.txt",
     {{3, 4}, {3, 4}, {4, 4}, {4, 4}, {1, 4}, {1, 3}, {2, 3}, {2, 2}},
     1,
     5,
     false},
    {"a red five with a black four out",
     "maria.txt",
     {{3, 4}, {3, 3}, {4, 4}, {4, 4}, {1, 4}, {1, 3}, {2, 3}, {2, 3}},
     1,
     5,
     false},
};

// The deal's cards laid out again: the given foundations, the card on top of the first column,
// every other card beneath it.
SolverPosition Arrange(const SolverRules& rules, const SolverPosition& deal, const SafeCase& c,
                       SolverMove& home) {
    std::vector<uint8_t> rest;
    for (int i = 0; i < deal.Total(); ++i)
        rest.push_back(deal.cards[i] & static_cast<uint8_t>(~C::faceDown));
    auto take = [&](int suit, int rank) {
        auto at = std::find(rest.begin(), rest.end(), C::Make(suit, rank, true));
        EXPECT_NE(at, rest.end());
        uint8_t card = *at;
        rest.erase(at);
        return card;
    };
    SolverPosition p = deal;
    for (int i = 0; i < p.piles; ++i) {
        uint8_t scratch[SolverPosition::maxCards];
        p.Take(i, 0, scratch);
    }
    std::vector<int> foundations, columns;
    for (int i = 0; i < p.piles; ++i) {
        if (rules.piles[i].kind == CompiledPile::Kind::Foundation) foundations.push_back(i);
        if (rules.piles[i].kind == CompiledPile::Kind::Tableau) columns.push_back(i);
    }
    home = {SolverMove::Kind::Move, static_cast<uint8_t>(columns[0]), 0,
            static_cast<uint8_t>(foundations.back()), false};
    for (std::size_t f = 0; f < c.homes.size(); ++f)
        for (int r = 1; r <= c.homes[f].height; ++r) {
            uint8_t card = take(c.homes[f].suit, r);
            p.Put(foundations[f], &card, 1);
            if (c.homes[f].suit == c.suit && c.homes[f].height == c.rank - 1 &&
                home.to == foundations.back())
                home.to = static_cast<uint8_t>(foundations[f]);
        }
    uint8_t card = take(c.suit, c.rank);
    p.Put(columns[0], rest.data(), static_cast<int>(rest.size()));
    p.Put(columns[0], &card, 1);
    home.index = static_cast<uint8_t>(p.Count(columns[0]) - 1);
    return p;
}

TEST(SolverSafeHome, ACardGoesHomeAloneOnlyWhenNothingCouldRestOnItAnyMore) {
    LogSilence quiet;
    for (const SafeCase& c : safeCases) {
        SCOPED_TRACE(c.name);
        auto game = LoadListedGame(c.file);
        game->NewGame(1);
        DealSolver solver(*game);
        ASSERT_TRUE(SolverSafeHome::Fits(solver.Rules(), solver.Start()));
        SolverSafeHome rule(solver.Rules());
        SolverMove home;
        SolverPosition p = Arrange(solver.Rules(), solver.Start(), c, home);
        EXPECT_EQ(rule.Safe(p, home), c.safe);
    }
}

TEST(SolverSafeHome, FitsOnlyWholeDecksWithNothingThatWatchesTheColumns) {
    LogSilence quiet;
    const std::pair<const char*, bool> games[] = {
        {"streets.txt", true},   {"fortythieves.txt", true}, {"lucas.txt", true},
        {"gypsy.txt", true},     {"gargantua.txt", true},    {"freecell.txt", false},
        {"klondike.txt", false}, {"whitehead.txt", false},   {"spider_1suit.txt", false},
        {"canfield.txt", false}, {"fortress.txt", false},
    };
    for (auto [file, fits] : games) {
        auto game = LoadListedGame(file);
        game->NewGame(1);
        DealSolver solver(*game);
        EXPECT_EQ(SolverSafeHome::Fits(solver.Rules(), solver.Start()), fits) << file;
    }
    // A deal short of a card is not a whole deck.
    auto game = LoadListedGame("streets.txt");
    game->NewGame(1);
    DealSolver solver(*game);
    SolverPosition shorter = solver.Start();
    shorter.TakeOne(4, 0);
    EXPECT_FALSE(SolverSafeHome::Fits(solver.Rules(), shorter));
}

} // namespace
