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
    // A listed game, or the game `text` defines under the file name `file`.
    EngineSide(const std::string& file, int32_t seed, const std::string& text = {})
        : file(file), seed(seed), text(text) {
        _fresh();
    }

    SolGame& Game() { return *game; }
    // Puts the piles into `cards` (the history's state format), keeping the stock's passes and
    // the base rank.
    void Apply(const History::State& cards) {
        Save();
        state = cards;
        Restore();
    }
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
        if (text.empty()) {
            game = LoadListedGame(file);
        } else {
            game = SolGame::InstantiateGame(file);
            game->LoadText(text);
        }
        game->NewGame(seed);
        SolverReplay::Settle(*game);
    }

    std::string file;
    int32_t seed;
    std::string text;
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
    engine.Restore();
    // A refused move leaves the game as it was: only an accepted one needs the position back.
    bool changed = false;
    for (int from = 0; from < here.piles; ++from)
        for (int index = 0; index < here.Count(from); ++index)
            for (int to = 0; to < here.piles; ++to) {
                if (to == from) continue;
                if (changed) engine.Restore();
                changed = false;
                SolverMove m{SolverMove::Kind::Move, static_cast<uint8_t>(from),
                             static_cast<uint8_t>(index), static_cast<uint8_t>(to), false};
                if (!SolverReplay::PlayMove(engine.Game(), m)) continue;
                changed = true;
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

// The position with the cards of a few piles dropped onto other piles: empty piles, odd stacks
// and cards out of order that play seldom reaches.
History::State Scrambled(const SolGame& game, std::mt19937& rng) {
    std::vector<std::vector<int32_t>> piles;
    for (const auto& pile : game.stacks) {
        auto& cards = piles.emplace_back();
        for (const CardRef& c : pile->cards)
            cards.push_back(c->GetHash());
    }
    const int n = static_cast<int>(piles.size());
    for (int k = 0; k < 3; ++k) {
        int from = static_cast<int>(rng() % n);
        int to = static_cast<int>(rng() % n);
        if (from == to || PileAs<Talon>(game.StackAt(from)) || PileAs<Talon>(game.StackAt(to)))
            continue;
        // Any face-down card turns up, so that the moved cards may play.
        for (int32_t c : piles[from])
            piles[to].push_back(c % 1000);
        piles[from].clear();
    }
    History::State state;
    for (int i = 0; i < n; ++i) {
        state.push_back(History::pileMarker + i);
        state.insert(state.end(), piles[i].begin(), piles[i].end());
    }
    return state;
}

TEST_P(SolverRulesTest, MovesMatchTheEngineOnScrambledPositions) {
    LogSilence quiet;
    const std::string file = GetParam();
    EngineSide engine(file, 5);
    DealSolver solver(engine.Game());
    ASSERT_EQ(solver.Rules().unsupported, "") << file;
    SolverPlay play(solver.Rules());
    std::mt19937 rng(12345);
    const History::State dealt = engine.Game().history.Encode();
    for (int round = 0; round < 12; ++round) {
        engine.Apply(dealt);
        engine.Apply(Scrambled(engine.Game(), rng));
        ASSERT_EQ(CompareAt(engine, play, file + " scramble " + std::to_string(round)), 0);
    }
}

// Free cell runs that only the doubled capacity of empty columns can carry, lifted by their
// lowest card or by the top card.
TEST(SolverRulesFreecell, CarriedRunsMatchTheEngine) {
    LogSilence quiet;
    std::string text = ReadText(GamesDir() / "freecell.txt");
    text = text.substr(0, text.find("adddeck"));
    text += "addcard 0 hearts 2 open\naddcard 1 clubs 2 open\naddcard 2 diamonds 2 open\n"
            "addcard 8 clubs 13 open\naddcard 8 hearts 12 open\naddcard 8 spades 11 open\n"
            "addcard 8 hearts 10 open\naddcard 8 spades 9 open\naddcard 8 hearts 8 open\n"
            "addcard 8 spades 7 open\naddcard 9 spades 13 open\naddcard 10 diamonds 8 open\n"
            "addcard 11 hearts 5 open\naddcard 12 clubs 9 open\n";
    EngineSide engine("freecell_carry.txt", 1, text);
    DealSolver solver(engine.Game());
    SolverPlay play(solver.Rules());
    std::vector<SolverMove> moves;
    play.Moves(solver.Start(), moves);
    bool lifted = false;
    for (const SolverMove& m : moves)
        lifted = lifted || (m.throughCells && m.from == 8 && m.index == 1 && m.to == 9);
    EXPECT_TRUE(lifted) << "the six-card run onto the King";
    EXPECT_EQ(CompareAt(engine, play, "carried runs"), 0);
}

// The common free cell shape lists and plays its moves from a closed count of the empty places
// instead of the engine's card-by-card plan: every count of empty cells and columns, with
// columns that take any card, only kings, or build in suit, against the engine. The fixture has
// a long run to lift onto a king and onto a single card, a whole foundation that could be carried
// onto an empty one, and two cards in a column that go up to their foundation together.
TEST(SolverRulesFreecell, CarriesByTheEmptyPlacesMatchTheEngine) {
    LogSilence quiet;
    struct Variant {
        const char* name;
        const char* columns;
        bool suited;
    };
    const Variant variants[] = {
        {"any card", "build descending alternatecolor", false},
        {"kings only", "build descending alternatecolor startking", false},
        {"in suit", "build descending samesuit", true},
    };
    std::string base = ReadText(GamesDir() / "freecell.txt");
    base = base.substr(0, base.find("adddeck"));
    auto card = [](int pile, const char* suit, int rank) {
        return "addcard " + std::to_string(pile) + " " + suit + " " + std::to_string(rank) +
               " open\n";
    };
    for (const Variant& v : variants) {
        std::string rules = base;
        const std::string plain = "build descending alternatecolor";
        rules.replace(rules.rfind(plain), plain.size(), v.columns);
        for (int cells : {0, 1, 2, 4})
            for (int columns : {0, 1, 2, 4}) {
                std::string text = rules;
                const char* filler[4][2] = {
                    {"diamonds", "12"}, {"diamonds", "13"}, {"spades", "7"}, {"spades", "8"}};
                for (int c = 0; c < 4 - cells; ++c)
                    text += card(c, filler[c][0], std::stoi(filler[c][1]));
                for (int r = 1; r <= 3; ++r)
                    text += card(4, "diamonds", r);
                for (int r = 1; r <= 4; ++r)
                    text += card(5, "spades", r);
                if (v.suited) {
                    for (int r = 12; r >= 2; --r)
                        text += card(8, "hearts", r);
                    text += card(9, "hearts", 13);
                } else {
                    text += card(8, "clubs", 13);
                    for (int r = 12; r >= 2; --r)
                        text += card(8, r % 2 ? "clubs" : "hearts", r);
                    text += card(9, "spades", 13);
                }
                text += card(10, "spades", 5) + card(10, "spades", 6);
                for (int c = 0; c < 5 - columns; ++c)
                    text += card(11 + c, "diamonds", 7 + c);
                const std::string where = std::string(v.name) + ", " + std::to_string(cells) +
                                          " cells and " + std::to_string(columns) + " columns";
                EngineSide engine("freecell_carry.txt", 1, text);
                DealSolver solver(engine.Game());
                ASSERT_TRUE(FreecellShape::Of(solver.Rules()).fits) << where;
                SolverPlay play(solver.Rules());
                EXPECT_EQ(CompareAt(engine, play, where), 0);
            }
    }
}

// The search looks for a move to play alone among the moves home before it lists the others:
// where they are listed by themselves they must be exactly the top cards' plain moves onto a
// foundation among all the moves, in the same order, or the search would play another move alone.
TEST(SolverRulesFreecell, MovesHomeAreTheMovesListsOwn) {
    LogSilence quiet;
    for (const char* file : {"freecell.txt", "freecell_bakersgame.txt", "freecell_eightoff.txt",
                             "freecell_seahaven.txt", "freecell_forecell.txt"}) {
        EngineSide engine(file, 17);
        DealSolver solver(engine.Game());
        SolverPlay play(solver.Rules());
        SolverPosition p = solver.Start();
        std::mt19937 rng(99);
        std::vector<SolverMove> moves;
        std::vector<SolverMove> home;
        for (int step = 0; step < 200; ++step) {
            play.Moves(p, moves);
            if (moves.empty()) break;
            ASSERT_TRUE(play.HomeMoves(p, home)) << file;
            std::vector<SolverMove> expected;
            for (const SolverMove& m : moves)
                if (!m.throughCells &&
                    solver.Rules().piles[m.to].kind == CompiledPile::Kind::Foundation &&
                    solver.Rules().piles[m.from].kind != CompiledPile::Kind::Foundation)
                    expected.push_back(m);
            ASSERT_EQ(home, expected) << file << " step " << step << "\n" << Describe(p);
            // Home first half of the time, to reach positions with most cards out.
            const std::vector<SolverMove>& pool = !home.empty() && rng() % 2 ? home : moves;
            play.Play(p, pool[rng() % pool.size()]);
        }
    }
}

// Which dealt games may play a card to its foundation without branching, and which build by
// suit alone, so that cards never need to come back down: a game wrongly counted among the
// latter would have its lost verdicts rest on a pruning that is not sound for it.
TEST(SolverRulesSafeMoves, FoundOnTheGamesWhereTheyHold) {
    struct Case {
        const char* file;
        bool safe;
        bool suits;
    };
    const Case cases[] = {
        {"freecell.txt", true, false},           {"freecell_forecell.txt", true, false},
        {"freecell_bakersgame.txt", true, true}, {"freecell_eightoff.txt", true, true},
        {"freecell_seahaven.txt", true, true},   {"klondike.txt", true, false},
        {"spider_1suit.txt", false, false},      {"beleaguered.txt", false, false},
    };
    LogSilence quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto game = LoadListedGame(c.file);
        game->NewGame(7);
        SolverRules rules = SolverRules::Compile(*game);
        EXPECT_EQ(rules.safeFoundationMoves, c.safe);
        EXPECT_EQ(rules.suitBuilds, c.suits);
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
