// The solver's compiled rules against the engine's own, on positions reached by random play of
// every listed game: every move the solver lists is one the engine accepts with the same
// result, and every move the engine accepts is one the solver lists.

#include "GameFixtures.h"
#include "engine/solver/DealSolver.h"
#include "engine/solver/SolverReplay.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace SolitaireEngine;
using namespace FeltGameTests;
using FeltTest::LogSilence;

namespace {

std::string Describe(const SolverPosition& p) {
    std::ostringstream out;
    out << "reshuffles " << p.reshuffles << " base " << int(p.baseRank) << " won " << p.won;
    for (int i = 0; i < p.piles; ++i) {
        out << "\n  " << i << ":";
        for (uint8_t c : p.Pile(i))
            out << ' ' << std::hex << int(c) << std::dec;
    }
    return out.str();
}

bool SamePosition(const SolverPosition& a, const SolverPosition& b) {
    if (a.piles != b.piles || a.reshuffles != b.reshuffles || a.baseRank != b.baseRank)
        return false;
    for (int i = 0; i < a.piles; ++i)
        if (a.Count(i) != b.Count(i) ||
            !std::equal(a.Pile(i).begin(), a.Pile(i).end(), b.Pile(i).begin()))
            return false;
    return true;
}

// A live game that can be put back to a saved position again and again.
class EngineSide {
public:
    EngineSide(const std::string& file, int32_t seed) : file(file), seed(seed) { _fresh(); }

    SolGame& Game() { return *game; }
    void Save() {
        state = game->history.Encode();
        Talon* talon = game->FindStack<Talon>();
        reshuffles = talon ? talon->reshuffleCount : 0;
        Foundation* f = game->FindStack<Foundation>();
        baseRank = f ? f->baseRank : Rank::Unknown;
        wonAtSave = game->IsWon();
    }
    void Restore() {
        // A win is latched by the game; only a new game forgets it.
        if (game->IsWon() && !wonAtSave) _fresh();
        game->history.Apply(state);
        if (Talon* talon = game->FindStack<Talon>()) talon->reshuffleCount = reshuffles;
        for (Foundation* f : game->FindStacks<Foundation>())
            f->baseRank = baseRank;
    }
    SolverPosition Read() const {
        SolverPosition p;
        EXPECT_TRUE(SolverPlay::Read(*game, p));
        p.won = game->IsWon();
        return p;
    }

private:
    void _fresh() {
        LogSilence quiet;
        game = LoadListedGame(file);
        game->NewGame(seed);
        SolverReplay::Settle(*game);
    }

    std::string file;
    int32_t seed;
    std::unique_ptr<SolGame> game;
    History::State state;
    int32_t reshuffles = 0;
    Rank baseRank = Rank::Unknown;
    bool wonAtSave = false;
};

// Both directions at one position; gives the number of disagreements it reported.
int CompareAt(EngineSide& engine, const SolverPlay& play, const std::string& where) {
    engine.Save();
    const SolverPosition here = engine.Read();
    std::vector<SolverMove> moves;
    play.Moves(here, moves);
    std::vector<SolverPosition> results;
    int faults = 0;
    for (const SolverMove& m : moves) {
        SolverPosition next = here;
        play.Play(next, m);
        results.push_back(next);
        engine.Restore();
        if (!SolverReplay::PlayMove(engine.Game(), m)) {
            ADD_FAILURE() << where << ": the engine refuses " << m.Command();
            ++faults;
            continue;
        }
        SolverReplay::Settle(engine.Game());
        SolverPosition actual = engine.Read();
        if (!SamePosition(actual, next) || actual.won != next.won) {
            ADD_FAILURE() << where << ": " << m.Command() << " gives\n"
                          << Describe(actual) << "\nbut the solver has\n"
                          << Describe(next);
            ++faults;
        }
    }
    auto listed = [&](const SolverPosition& r) {
        for (const SolverPosition& s : results)
            if (SamePosition(s, r)) return true;
        return false;
    };
    for (int from = 0; from < here.piles; ++from)
        for (int index = 0; index < here.Count(from); ++index)
            for (int to = 0; to < here.piles; ++to) {
                if (to == from) continue;
                engine.Restore();
                SolverMove m{SolverMove::Kind::Move, static_cast<uint8_t>(from),
                             static_cast<uint8_t>(index), static_cast<uint8_t>(to), false};
                if (!SolverReplay::PlayMove(engine.Game(), m)) continue;
                SolverReplay::Settle(engine.Game());
                SolverPosition after = engine.Read();
                if (SamePosition(after, here) || listed(after)) continue;
                ADD_FAILURE() << where << ": the engine accepts " << m.Command()
                              << ", which the solver does not list";
                ++faults;
            }
    engine.Restore();
    bool solverDeals = !moves.empty() && moves.back().kind == SolverMove::Kind::Deal;
    if (engine.Game().CanDeal() != solverDeals) {
        ADD_FAILURE() << where << ": the engine " << (solverDeals ? "refuses" : "allows")
                      << " a deal";
        ++faults;
    }
    engine.Restore();
    return faults;
}

class SolverRulesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SolverRulesTest, MovesMatchTheEngineOnRandomPlay) {
    LogSilence quiet;
    const std::string file = GetParam();
    for (int32_t seed : {3, 11, 28}) {
        EngineSide engine(file, seed);
        DealSolver solver(engine.Game());
        ASSERT_EQ(solver.Rules().unsupported, "") << file;
        SolverPlay play(solver.Rules());
        SolverPosition tracked = solver.Start();
        std::mt19937 rng(static_cast<uint32_t>(seed) * 7919u);
        std::vector<SolverMove> moves;
        for (int step = 0; step < 80; ++step) {
            std::string where =
                file + " seed " + std::to_string(seed) + " step " + std::to_string(step);
            ASSERT_EQ(CompareAt(engine, play, where), 0);
            play.Moves(tracked, moves);
            if (moves.empty()) break;
            // Half the steps play a card out when one can go, to reach the later positions of a
            // game: emptied piles, the stock's further passes, completed runs.
            std::vector<SolverMove> out;
            for (const SolverMove& c : moves)
                if (c.kind == SolverMove::Kind::Move &&
                    (solver.Rules().piles[c.to].kind == CompiledPile::Kind::Foundation ||
                     solver.Rules().piles[c.to].kind == CompiledPile::Kind::Discard))
                    out.push_back(c);
            const std::vector<SolverMove>& pool = !out.empty() && rng() % 2 ? out : moves;
            const SolverMove m = pool[rng() % pool.size()];
            ASSERT_TRUE(SolverReplay::PlayMove(engine.Game(), m)) << where << " " << m.Command();
            SolverReplay::Settle(engine.Game());
            play.Play(tracked, m);
            ASSERT_TRUE(SamePosition(engine.Read(), tracked))
                << where << " after " << m.Command() << "\n"
                << Describe(engine.Read()) << "\nsolver:\n"
                << Describe(tracked);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryListedGame, SolverRulesTest, ::testing::ValuesIn(ListedFiles()),
                         [](const auto& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             for (char& c : name)
                                 if (c == '_') c = 'X';
                             return name;
                         });

} // namespace
