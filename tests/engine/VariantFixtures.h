#pragma once

// Helpers for the tests of the free cell, pairing and spider game classes: games built from
// definition texts, tables laid out card by card, and a random walk that checks no card is lost
// or doubled.

#include "engine/base/Utility.h"
#include "engine/game/SolGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace FeltVariantTests {

using namespace SolitaireEngine;

inline void StandardOutputSink(std::string_view entry) {
    std::fwrite(entry.data(), 1, entry.size(), stdout);
    std::fputc('\n', stdout);
}

// Collects the log while it lives; the log goes back to standard output afterwards.
class LogCapture {
public:
    LogCapture() {
        Utility::SetLogSink([this](std::string_view e) { entries.emplace_back(e); });
    }
    ~LogCapture() { Utility::SetLogSink(StandardOutputSink); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view entry) const {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }

    std::vector<std::string> entries;
};

// Switches the log off while it lives; nested ones leave it to the outermost.
class QuietLog {
public:
    QuietLog() {
        if (depth++ == 0) Utility::SetLogSink(nullptr);
    }
    ~QuietLog() {
        if (--depth == 0) Utility::SetLogSink(StandardOutputSink);
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    static inline int depth = 0;
};

// The game class chosen by `fileName`, loaded from `text` and dealt with `seed`.
inline std::unique_ptr<SolGame> DealVariant(std::string_view fileName, std::string_view text,
                                            int32_t seed = 1) {
    QuietLog quiet;
    auto game = SolGame::InstantiateGame(fileName);
    game->LoadText(text);
    game->NewGame(seed);
    return game;
}

// Replaces the cards of a pile; the cards are face up unless `open` is false.
inline void Lay(SolGame& game, int pile, std::string_view notation, bool open = true) {
    SolStack* s = game.StackAt(pile);
    s->Clear();
    if (notation.empty()) return;
    s->AddNotation(notation);
    for (CardRef& c : s->cards)
        c->open = open;
}

inline void ClearTable(SolGame& game) {
    for (auto& pile : game.stacks)
        pile->Clear();
}

inline std::string Cards(const SolGame& game, int pile) {
    return game.StackAt(pile)->Print();
}

// Plays the queue to its end; gives the number of records played.
inline int Settle(SolGame& game) {
    QuietLog quiet;
    int played = 0;
    while (played < 100000 && game.HasQueuedMoves())
        ++played;
    return played;
}

// The game's own move as the table makes it: the plain move when the target accepts the run,
// else, in a free cell game, the move through the free cells.
inline bool PlayerMove(SolGame& game, int from, int index, int to) {
    QuietLog quiet;
    SolStack* src = game.StackAt(from);
    SolStack* dst = game.StackAt(to);
    if (!game.CanMove(src, index)) return false;
    Stack run = src->CardsAt(index);
    if (game.CanBuild(dst, run, src)) return game.MoveAndBuild(src, index, dst);
    if (!game.CanBuildWithFreecells(dst, run, src)) return false;
    game.MoveAndBuildWithFreecells(src, index, dst);
    return true;
}

// Suit and rank of every card on the table, counted.
inline std::map<int, int> CardCounts(const SolGame& game) {
    std::map<int, int> counts;
    for (const auto& pile : game.stacks)
        for (const CardRef& c : pile->cards)
            ++counts[c->GetIndex()];
    return counts;
}

// Every card object lies on exactly one pile, and the table holds the cards it was dealt.
inline void ExpectConserved(const SolGame& game, const std::map<int, int>& dealt,
                            const std::string& where) {
    std::set<const Card*> seen;
    for (const auto& pile : game.stacks)
        for (const CardRef& c : pile->cards) {
            ASSERT_TRUE(c->IsValid()) << where << ": blank card on pile " << pile->id;
            ASSERT_TRUE(seen.insert(c.get()).second) << where << ": card object twice";
        }
    ASSERT_EQ(CardCounts(game), dealt) << where;
}

struct WalkOptions {
    unsigned seed = 1;
    int steps = 400;
    // Checked with the conservation after every played record and every step.
    std::function<void(const SolGame&, const std::string&)> invariant;
};

// Random legal moves, stock deals, second taps, auto-play, undo and redo, each followed by the
// queue played record by record. At the end everything is undone (the start comes back) and
// redone (the end comes back).
inline void RandomWalk(SolGame& game, const WalkOptions& options) {
    QuietLog quiet;
    std::mt19937 rng(options.seed);
    const History::State dealt = game.history.Encode();
    const std::map<int, int> cards = CardCounts(game);
    auto check = [&](const std::string& where) {
        ExpectConserved(game, cards, where);
        if (options.invariant) options.invariant(game, where);
    };
    auto settle = [&](const std::string& where) {
        for (int i = 0; i < 10000 && game.HasQueuedMoves(); ++i) {
            check(where + " record " + std::to_string(i));
            if (::testing::Test::HasFatalFailure()) return;
        }
        ASSERT_TRUE(game.QueuedMoves().empty()) << where;
        check(where);
    };
    settle("deal");
    if (::testing::Test::HasFatalFailure()) return;
    const History::State settled = game.history.Encode();

    struct Candidate {
        int from, index, to;
    };
    const int piles = static_cast<int>(game.stacks.size());
    for (int step = 0; step < options.steps; ++step) {
        std::string where = "step " + std::to_string(step);
        int action = std::uniform_int_distribution<int>(0, 19)(rng);
        if (action == 0) {
            game.ReshuffleAndDeal();
        } else if (action == 1) {
            game.Undo();
        } else if (action == 2) {
            game.Redo();
        } else if (action == 3) {
            game.OnClickCard(game.StackAt(std::uniform_int_distribution<int>(0, piles - 1)(rng)));
        } else if (action == 4) {
            game.AutoPlay();
        } else {
            std::vector<Candidate> legal;
            for (int f = 0; f < piles; ++f) {
                SolStack* src = game.StackAt(f);
                for (int i = 0; i < src->Count(); ++i) {
                    if (!game.CanMove(src, i)) continue;
                    for (int t = 0; t < piles; ++t) {
                        if (t == f) continue;
                        Stack run = src->CardsAt(i);
                        SolStack* dst = game.StackAt(t);
                        if (game.CanBuild(dst, run, src)) {
                            legal.push_back({f, i, t});
                        } else {
                            game.CanMove(src, i);
                            if (game.CanBuildWithFreecells(dst, run, src))
                                legal.push_back({f, i, t});
                        }
                    }
                }
            }
            if (legal.empty()) {
                game.ReshuffleAndDeal();
            } else {
                Candidate c =
                    legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(rng)];
                where += " move " + std::to_string(c.from) + " " + std::to_string(c.index) + " " +
                         std::to_string(c.to);
                PlayerMove(game, c.from, c.index, c.to);
            }
        }
        settle(where);
        if (::testing::Test::HasFatalFailure()) return;
    }

    const History::State end = game.history.Encode();
    int undone = 0;
    while (game.Undo())
        ++undone;
    check("undone");
    History::State start = game.history.Encode();
    // Records queued by the deal itself are undone with the first move when several were
    // queued, and saved on their own when there was only one.
    EXPECT_TRUE(start == settled || start == dealt) << "undo to the start";
    for (int i = 0; i < undone; ++i)
        ASSERT_TRUE(game.Redo()) << "redo " << i;
    EXPECT_EQ(game.history.Encode(), end) << "redo to the end";
}

} // namespace FeltVariantTests
