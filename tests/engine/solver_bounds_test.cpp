// The solver's proofs of loss on small random deals, against a plain search of every reachable
// position that knows no shortcut: a position the bounds call lost can never be won, and the
// solver's verdict on the whole deal is the plain search's.

#include "GameFixtures.h"
#include "SolverFixtures.h"
#include "engine/solver/ChainBound.h"
#include "engine/solver/DealSolver.h"
#include "engine/solver/PairingBound.h"
#include "engine/solver/SolverReplay.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace SolitaireEngine;
using namespace FeltGameTests;
using FeltTest::LogSilence;
using Verdict = DealSolver::Verdict;

namespace {

// Every reachable position with whether it can still be won, by trying every move: the positions
// first, then the wins spread back along the moves, since a stock gone through without end leads
// round in circles.
class PlainSearch {
public:
    PlainSearch(const SolverPlay& play, const SolverPosition& start) {
        index.emplace(_key(start), 0);
        positions.push_back(start);
        std::vector<SolverMove> moves;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            won.push_back(false);
            next.emplace_back();
            play.Moves(positions[i], moves);
            for (const SolverMove& m : moves) {
                SolverPosition after = positions[i];
                play.Play(after, m);
                if (after.won) {
                    won[i] = true;
                    continue;
                }
                auto [it, fresh] = index.emplace(_key(after), positions.size());
                if (fresh) positions.push_back(after);
                next[i].push_back(it->second);
            }
        }
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < positions.size(); ++i)
                for (std::size_t j : next[i])
                    if (!won[i] && won[j]) won[i] = grew = true;
        }
    }

    // `p` must be reachable, or won already.
    bool Winnable(const SolverPosition& p) const { return p.won || won[index.at(_key(p))]; }
    template <class Visit> void ForEach(Visit visit) const {
        for (std::size_t i = 0; i < positions.size(); ++i)
            visit(positions[i], static_cast<bool>(won[i]));
    }

private:
    static std::string _key(const SolverPosition& p) {
        uint8_t bytes[SolverPosition::packedMax];
        int n = p.Pack(bytes);
        return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
    }

    std::map<std::string, std::size_t> index;
    std::vector<SolverPosition> positions;
    std::vector<std::vector<std::size_t>> next;
    std::vector<char> won;
};

const char* const suits[] = {"spades", "hearts", "clubs", "diamonds"};

// `count` different cards of the ranks given, in a random order.
std::vector<std::pair<int, int>> Draw(std::mt19937& rng, const std::vector<int>& ranks, int count) {
    std::vector<std::pair<int, int>> deck;
    for (int r : ranks)
        for (int s = 0; s < 4; ++s)
            deck.emplace_back(s, r);
    std::shuffle(deck.begin(), deck.end(), rng);
    deck.resize(static_cast<std::size_t>(count));
    return deck;
}

std::string AddCard(int pile, std::pair<int, int> card, bool open) {
    return "addcard " + std::to_string(pile) + " " + suits[card.first] + " " +
           std::to_string(card.second) + (open ? " open\n" : " closed\n");
}

// Three columns of three, a stock of five dealt once onto the foundation, which takes a card one
// rank above or below its top.
std::string ColumnsDeal(std::mt19937& rng) {
    std::string text = "game Columns\nbuild allownone\nmove topcardonly\nwin totalcards:0\n"
                       "tableau 0 0\ntableau 1 0\ntableau 2 0\n\n"
                       "build allownone\nmove allownone\nstock 0 2 maxredeals:0\n\n"
                       "build ascendingordescending\nmove allownone\nfoundation 1 2\n\n"
                       "attach 4 to 3\n\n";
    auto cards = Draw(rng, {1, 2, 3, 4, 5, 6, 7}, 15);
    for (int i = 0; i < 9; ++i)
        text += AddCard(i / 3, cards[i], true);
    for (int i = 9; i < 14; ++i)
        text += AddCard(3, cards[i], false);
    return text + AddCard(4, cards[14], true);
}

// A peak of three rows, each card held down by the two on it until they leave, and a stock of
// five; the foundation goes round from king to ace.
std::string PeakDeal(std::mt19937& rng) {
    std::string text = "game Peak\nbuild allownone\nmove emptylinks topcardonly\nwin totalcards:0\n"
                       "tableau 2 0 openwhenuncovered\ntableau 1 1 openwhenuncovered\n"
                       "tableau 3 1 openwhenuncovered\ntableau 0 2\ntableau 2 2\ntableau 4 2\n\n"
                       "build allownone\nmove allownone\nstock 0 3 maxredeals:0\n\n"
                       "build ascendingordescending wrapkingace\nmove allownone\n"
                       "foundation 1 3\n\n"
                       "attach 7 to 6\nattach 1 to 0\nattach 2 to 0\nattach 3 to 1\n"
                       "attach 4 to 1\nattach 4 to 2\nattach 5 to 2\n\n";
    auto cards = Draw(rng, {1, 2, 3, 4, 11, 12, 13}, 12);
    for (int i = 0; i < 6; ++i)
        text += AddCard(i, cards[i], i >= 3);
    for (int i = 6; i < 11; ++i)
        text += AddCard(6, cards[i], false);
    return text + AddCard(7, cards[11], true);
}

struct RandomCase {
    const char* name;
    std::string (*deal)(std::mt19937&);
};

const RandomCase chainCases[] = {
    {"columns", ColumnsDeal},
    {"peak", PeakDeal},
};

TEST(SolverChainBound, NeverCallsAWinnablePositionLost) {
    for (const RandomCase& c : chainCases) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(11);
        int proofs = 0;
        for (int deal = 0; deal < 150; ++deal) {
            const std::string text = c.deal(rng);
            SCOPED_TRACE(text);
            auto game = LoadSettled("chain_tiny.txt", text);
            DealSolver solver(*game);
            ChainBound bound(solver.Rules());
            ASSERT_TRUE(bound.Applies());
            SolverPlay play(solver.Rules());
            const PlainSearch plain(play, solver.Start());
            const bool winnable = plain.Winnable(solver.Start());
            plain.ForEach([&](const SolverPosition& p, bool won) {
                if (!bound.Lost(p)) return;
                ++proofs;
                EXPECT_FALSE(won);
            });
            DealSolver::Result result = solver.Solve();
            EXPECT_EQ(DealSolver::VerdictName(result.verdict),
                      DealSolver::VerdictName(winnable ? Verdict::Won : Verdict::Lost));
        }
        // Deals whose loss the bound proves early, or the table above shows nothing.
        EXPECT_GT(proofs, 100);
    }
}

// A pyramid of three rows over a stock of six: with a second pass (`passes` 1) or as many as the
// player likes (-1).
std::string PyramidDeal(std::mt19937& rng, int passes, int dealCount = 1) {
    std::string text = "game Pair\nbuild allownone\nmove allownone\nstock 0 0" +
                       (passes >= 0 ? " maxredeals:" + std::to_string(passes) : std::string()) +
                       (dealCount > 1 ? " dealcount:" + std::to_string(dealCount) : std::string()) +
                       "\n\nbuild allownone\nmove topcardonly\nwaste 1 0\n\n"
                       "build allownone\nmove allownone\ndiscard 2 0\n\n"
                       "build totalvalue:13 maxcards:2 startking startace\n"
                       "move emptylinks topcardonly\nwin totalcards:0\n"
                       "cell 1 0\ncell 0.5 0.5\ncell 1.5 0.5\ncell 0 1\ncell 1 1\ncell 2 1\n\n"
                       "attach 1 to 0\nattach 4 to 3\nattach 5 to 3\nattach 6 to 4\n"
                       "attach 7 to 4\nattach 7 to 5\nattach 8 to 5\n\n";
    auto cards = Draw(rng, {2, 3, 4, 9, 10, 11, 13}, 12);
    for (int i = 0; i < 6; ++i)
        text += AddCard(3 + i, cards[i], true);
    for (int i = 6; i < 12; ++i)
        text += AddCard(0, cards[i], false);
    return text;
}

std::string PyramidTwoPasses(std::mt19937& rng) {
    return PyramidDeal(rng, 1);
}

std::string PyramidEndless(std::mt19937& rng) {
    return PyramidDeal(rng, -1);
}

std::string PyramidThreeAtATime(std::mt19937& rng) {
    return PyramidDeal(rng, 1, 3);
}

struct PairingCase {
    const char* name;
    std::string (*deal)(std::mt19937&);
    // A stock gone through without end brings every card round: the cells alone decide.
    bool exact;
    int deals = 200;
};

const PairingCase pairingCases[] = {
    {"two passes", PyramidTwoPasses, false},
    {"endless passes", PyramidEndless, true},
    // A waste card taken early regroups the threes of the next pass.
    // Few of its deals offer such a move: more of them.
    {"three at a time, two passes", PyramidThreeAtATime, false, 1500},
};

// A lost position is never winnable (and with endless passes every other one is), a move played
// alone keeps a winnable position winnable, and the verdicts (with positions after more passes
// dropped for fewer) are the plain search's.
TEST(SolverPairingBound, ProofsAndLoneMovesKeepEveryWin) {
    for (const PairingCase& c : pairingCases) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(5);
        int proofs = 0;
        int lone = 0;
        for (int deal = 0; deal < c.deals; ++deal) {
            const std::string text = c.deal(rng);
            SCOPED_TRACE(text);
            auto game = LoadSettled("pyramid_tiny.txt", text);
            DealSolver solver(*game);
            PairingBound bound(solver.Rules(), std::size_t{1} << 20);
            ASSERT_TRUE(bound.Applies());
            SolverPlay play(solver.Rules());
            const PlainSearch plain(play, solver.Start());
            const bool winnable = plain.Winnable(solver.Start());
            std::vector<SolverMove> moves;
            plain.ForEach([&](const SolverPosition& p, bool won) {
                const bool lost = bound.Lost(p);
                if (lost) ++proofs;
                if (lost || c.exact) {
                    EXPECT_EQ(lost, !won);
                }
                play.Moves(p, moves);
                const SolverMove* forced = bound.Forced(p, moves);
                if (!forced || !won) return;
                ++lone;
                SolverPosition next = p;
                play.Play(next, *forced);
                EXPECT_TRUE(plain.Winnable(next));
            });
            DealSolver::Result result = solver.Solve();
            EXPECT_EQ(DealSolver::VerdictName(result.verdict),
                      DealSolver::VerdictName(winnable ? Verdict::Won : Verdict::Lost));
        }
        EXPECT_GT(proofs, 100);
        EXPECT_GT(lone, 100);
    }
}

// Positions the bound must judge exactly: each table card needs a card of its own to land on.
TEST(SolverChainBound, EachCardNeedsALandingOfItsOwn) {
    struct Case {
        const char* name;
        std::string cards;
        bool lost;
    };
    // Two columns, the stock and the foundation (pile 3).
    const std::string game = "game Rank\nbuild allownone\nmove topcardonly\nwin totalcards:0\n"
                             "tableau 0 0\ntableau 1 0\n\n"
                             "build allownone\nmove allownone\nstock 0 2 maxredeals:0\n\n"
                             "build ascendingordescending\nmove allownone\nfoundation 1 2\n\n"
                             "attach 3 to 2\n\n";
    const Case cases[] = {
        {"two kings and one queen to land on",
         "addcard 0 spades 13 open\n"
         "addcard 1 hearts 13 open\naddcard 3 clubs 12 open\n",
         true},
        {"the second king lands on a queen of the stock",
         "addcard 0 spades 13 open\naddcard 1 hearts 13 open\naddcard 2 diamonds 12 closed\n"
         "addcard 3 clubs 12 open\n",
         false},
        {"a king on the queen beneath the other king",
         "addcard 0 spades 12 open\naddcard 0 hearts 13 open\naddcard 1 clubs 13 open\n"
         "addcard 3 diamonds 12 open\n",
         false},
        {"only the queen beneath it",
         "addcard 0 spades 12 open\naddcard 0 hearts 13 open\n"
         "addcard 3 diamonds 5 open\n",
         true},
        {"a card two above it in its own column",
         "addcard 0 spades 5 open\n"
         "addcard 0 hearts 3 open\naddcard 0 clubs 4 open\n"
         "addcard 3 diamonds 5 open\n",
         true},
        {"a card deep in the other column",
         "addcard 0 spades 5 open\naddcard 0 hearts 6 open\n"
         "addcard 1 clubs 4 open\naddcard 3 diamonds 7 open\n",
         false},
        {"the foundation's top under a card",
         "addcard 0 spades 5 open\n"
         "addcard 0 hearts 9 open\naddcard 3 diamonds 4 open\n"
         "addcard 2 clubs 10 closed\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = LoadSettled("chain_tiny.txt", game + c.cards);
        DealSolver solver(*loaded);
        ChainBound bound(solver.Rules());
        ASSERT_TRUE(bound.Applies());
        EXPECT_EQ(bound.Lost(solver.Start()), c.lost);
    }
}

} // namespace
