// The stock dealt round as one move with the waste card it lays open: on positions reached by
// random play of the games with such a stock, what the search offers must be exactly what
// dealing by hand reaches, and positions the search treats as one must reach one another.

#include "GameFixtures.h"
#include "engine/solver/DealSolver.h"
#include "engine/solver/SolverReplay.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

using namespace SolitaireEngine;
using namespace FeltGameTests;
using FeltTest::LogSilence;

namespace {

std::vector<uint8_t> Packed(const SolverPosition& p) {
    std::vector<uint8_t> out(SolverPosition::packedMax);
    out.resize(static_cast<std::size_t>(p.Pack(out.data())));
    return out;
}

// The position with the stock's passes set aside, and those passes.
std::pair<std::vector<uint8_t>, int> WithoutPasses(SolverPosition p) {
    int passes = p.reshuffles;
    p.reshuffles = 0;
    return {Packed(p), passes};
}

// Every position the player reaches by dealing alone and then one move of the waste's top card,
// by the fewest passes used.
std::map<std::vector<uint8_t>, int> ByHand(const SolverPlay& play, const SolverPosition& p) {
    std::map<std::vector<uint8_t>, int> reached;
    std::vector<SolverMove> moves;
    SolverPosition q = p;
    // Two whole rounds of the stock reach every arrangement dealing can make.
    const int deals = 2 * (p.Total() + 2);
    for (int k = 0; k <= deals; ++k) {
        if (k > 0) {
            if (!play.CanDeal(q)) break;
            play.Play(q, {SolverMove::Kind::Deal, 0, 0, 0, false});
        }
        play.Moves(q, moves);
        for (const SolverMove& m : moves) {
            if (m.kind != SolverMove::Kind::Move || m.from != play.rules.talon + 1) continue;
            SolverPosition next = q;
            play.Play(next, m);
            auto [key, passes] = WithoutPasses(next);
            auto it = reached.find(key);
            if (it == reached.end() || it->second > passes) reached[key] = passes;
        }
    }
    return reached;
}

const char* const talonGames[] = {"klondike.txt", "klondike_draw3.txt", "thoughtful.txt",
                                  "canfield.txt", "canfield_draw1.txt"};

// Positions met in random play, the stock turned to every point of its round on the way.
std::vector<SolverPosition> Playout(const SolverPlay& play, SolverPosition p, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<SolverPosition> met;
    std::vector<SolverMove> moves;
    for (int step = 0; step < 150 && !p.won; ++step) {
        met.push_back(p);
        play.Moves(p, moves);
        if (moves.empty()) break;
        play.Play(p, moves[rng() % moves.size()]);
    }
    return met;
}

TEST(SolverTalon, OnlyAStockTurnedOverForEverOntoAPlainWaste) {
    LogSilence quiet;
    const std::pair<const char*, bool> cases[] = {
        {"klondike.txt", true},
        {"canfield.txt", true},
        // A count of passes, or none at all.
        {"klondike_vegas.txt", false},
        {"gargantua.txt", false},
        {"fortythieves.txt", false},
        {"whitehead.txt", false},
        // Its waste's kings leave at once for the discard.
        {"pyramid_relaxed.txt", false},
        {"freecell.txt", false},
    };
    for (auto [file, active] : cases) {
        auto game = LoadListedGame(file);
        game->NewGame(1);
        DealSolver solver(*game);
        EXPECT_EQ(SolverTalon::Cycles(solver.Rules()), active) << file;
    }
}

TEST(SolverTalon, OffersWhatDealingByHandReaches) {
    LogSilence quiet;
    for (const char* file : talonGames) {
        for (int32_t seed : {1, 2}) {
            SCOPED_TRACE(std::string(file) + " seed " + std::to_string(seed));
            auto game = LoadListedGame(file);
            game->NewGame(seed);
            SolverReplay::Settle(*game);
            DealSolver solver(*game);
            const SolverPlay play(solver.Rules());
            const SolverTalon talon(play);
            ASSERT_TRUE(talon.Active());
            ASSERT_EQ(solver.Rules().piles[solver.Rules().talon].attachments.front(),
                      solver.Rules().talon + 1);
            for (const SolverPosition& p : Playout(play, solver.Start(), seed)) {
                std::vector<SolverMove> moves;
                play.Moves(p, moves);
                std::vector<SolverMove> offered = moves;
                talon.Expand(p, offered);
                auto hand = ByHand(play, p);
                std::map<std::vector<uint8_t>, int> search;
                for (const SolverMove& m : offered) {
                    ASSERT_EQ(m.kind, SolverMove::Kind::Move) << "a deal on its own";
                    if (m.from != solver.Rules().talon + 1) continue;
                    SolverPosition next = p;
                    play.Play(next, m);
                    auto [key, passes] = WithoutPasses(next);
                    // Every offered move is one the player can make by dealing.
                    auto it = hand.find(key);
                    ASSERT_NE(it, hand.end()) << m.Command() << " after " << int(m.deals);
                    search[key] = passes;
                }
                // And every one the player can make is offered with no fewer passes left.
                for (const auto& [key, passes] : hand) {
                    auto it = search.find(key);
                    ASSERT_NE(it, search.end()) << "a waste card dealing reaches is left out";
                    EXPECT_LE(it->second, passes);
                }
            }
        }
    }
}

TEST(SolverTalon, PositionsTakenAsOneReachOneAnother) {
    LogSilence quiet;
    for (const char* file : talonGames) {
        SCOPED_TRACE(file);
        auto game = LoadListedGame(file);
        game->NewGame(3);
        SolverReplay::Settle(*game);
        DealSolver solver(*game);
        const SolverPlay play(solver.Rules());
        int merged = 0;
        for (const SolverPosition& p : Playout(play, solver.Start(), 3)) {
            // Dealing is the only thing done here, so the positions form one chain.
            std::vector<SolverPosition> chain{p};
            while (chain.size() < static_cast<std::size_t>(3 * (p.Total() + 2)) &&
                   play.CanDeal(chain.back())) {
                chain.push_back(chain.back());
                play.Play(chain.back(), {SolverMove::Kind::Deal, 0, 0, 0, false});
            }
            // A round takes at most a deal a card and the redeal; the chain holds three.
            const std::size_t round = static_cast<std::size_t>(p.Total() + 2);
            std::vector<uint64_t> keys;
            std::vector<std::vector<uint8_t>> packed;
            for (const SolverPosition& q : chain) {
                keys.push_back(solver.Key(q));
                packed.push_back(Packed(q));
            }
            for (std::size_t i = 0; i < std::min(round, chain.size()); ++i)
                for (std::size_t j = i + 1; j < std::min(2 * round, chain.size()); ++j) {
                    if (keys[i] != keys[j] || packed[i] == packed[j]) continue;
                    ++merged;
                    // The later one must lead back to the earlier one.
                    bool back = false;
                    for (std::size_t m = j + 1; m < chain.size() && !back; ++m)
                        back = packed[m] == packed[i];
                    ASSERT_TRUE(back) << "deal " << i << " and deal " << j << " taken as one";
                }
        }
        EXPECT_GT(merged, 0);
    }
}

} // namespace
