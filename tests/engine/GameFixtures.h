#pragma once

// Helpers shared by the game tests: the shipped definitions and the game list, small games built
// from definition texts, tables laid out card by card, the player's move by pile ids, the census
// of the cards on the table, and random play with the checks made after every step.

#include "LogCapture.h"
#include "engine/game/SolGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace FeltGameTests {

using namespace SolitaireEngine;
using FeltTest::LogCapture;
using QuietLog = FeltTest::LogSilence;

// The shipped collection.

inline std::filesystem::path GamesDir() {
    return std::filesystem::path(FELT_SOURCE_DIR) / "resources" / "games";
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One line of the game list, split at its tabs.
struct ListLine {
    std::vector<std::string> fields;

    const std::string& file() const { return fields.at(0); }
    const std::string& title() const { return fields.at(1); }
    const std::string& type() const { return fields.at(2); }
};

inline std::vector<ListLine> ReadListLines() {
    std::vector<ListLine> lines;
    std::istringstream in(ReadText(GamesDir() / "list"));
    std::string line;
    while (std::getline(in, line)) {
        ListLine parsed;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            parsed.fields.push_back(line.substr(start, tab - start));
        parsed.fields.push_back(line.substr(start));
        lines.push_back(std::move(parsed));
    }
    return lines;
}

// The file names of the listed games, in list order; lines that are not entries are left out.
inline std::vector<std::string> ListedFiles() {
    std::vector<std::string> files;
    for (const ListLine& line : ReadListLines())
        if (line.fields.size() == 3) files.push_back(line.file());
    return files;
}

// A shipped game, loaded the way the table loads it: class by file name, then the text.
inline std::unique_ptr<SolGame> LoadListedGame(const std::string& file) {
    auto game = SolGame::InstantiateGame(file);
    game->LoadText(ReadText(GamesDir() / file));
    return game;
}

// A shipped game dealt with `seed`.
inline std::unique_ptr<SolGame> ShippedGame(const std::string& file, int32_t seed = 1) {
    QuietLog quiet;
    auto game = LoadListedGame(file);
    game->NewGame(seed);
    return game;
}

// Small games.

// A plain game loaded from `text` and dealt with `seed`.
inline std::unique_ptr<SolGame> DealGame(std::string_view text, int32_t seed = 1) {
    QuietLog quiet;
    auto game = std::make_unique<SolGame>();
    game->LoadText(text);
    game->NewGame(seed);
    return game;
}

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

// Card notations of a pile, bottom to top, "??" for a face-down card.
inline std::string Cards(const SolGame& game, int pile) {
    return game.StackAt(pile)->Print();
}

// Plays the queue to its end, as the table does between animations; gives the number of
// records played, or -1 when the queue never ran dry.
inline int Settle(SolGame& game) {
    int played = game.PlayQueuedMoves();
    return game.QueuedMoves().empty() ? played : -1;
}

// The player's move between the piles with these ids.
inline bool PlayerMove(SolGame& game, int from, int index, int to) {
    QuietLog quiet;
    return game.PlayerMove(game.StackAt(from), index, game.StackAt(to));
}

// The census of the table.

// Suit and rank of every card on the table, sorted; face and pile do not matter.
inline std::vector<int> CardCensus(const SolGame& game) {
    std::vector<int> census;
    for (const auto& pile : game.stacks)
        for (const CardRef& c : pile->cards)
            census.push_back(static_cast<int>(c->suit) * 20 + static_cast<int>(c->rank));
    std::sort(census.begin(), census.end());
    return census;
}

// Empty when no pile holds a blank card and no card object lies in two places, else what is
// wrong.
inline std::string CardObjectProblem(const SolGame& game) {
    std::vector<const Card*> seen;
    for (const auto& pile : game.stacks)
        for (const CardRef& c : pile->cards) {
            if (!c->IsValid()) return "blank card on pile " + std::to_string(pile->id);
            seen.push_back(c.get());
        }
    std::sort(seen.begin(), seen.end());
    auto twice = std::adjacent_find(seen.begin(), seen.end());
    if (twice != seen.end()) return "one card object twice: " + (*twice)->GetNotation();
    return {};
}

// Empty when every pile that gives up cards only while the piles lying on it are empty (a card of
// a pyramid or a peak) still holds its card while any of them holds one, else which pile lost it.
inline std::string CoveredCardProblem(const SolGame& game) {
    for (const auto& pile : game.stacks) {
        if (!pile->moveRule.emptyLinks || pile->Count() > 0) continue;
        for (const Stack* cover : pile->attachments)
            if (cover->Count() > 0)
                return "pile " + std::to_string(pile->id) + " left while covered";
    }
    return {};
}

// Empty when the game's own check of the table logs nothing, else its first finding.
inline std::string VerifyProblem(const SolGame& game) {
    LogCapture log;
    game.VerifyGame("");
    return log.entries.empty() ? std::string() : log.entries.front();
}

// Random play.

// The order in which a player's actions reach the game: as felt-cli takes them, each on its own
// with the queue left to `step` and `settle`; or as the table takes them, the queue played after
// every action, undo and redo only with nothing queued, a second tap followed by the short
// auto-play window.
enum class PlayOrder { Protocol, Table };

struct MoveChoice {
    SolStack* from = nullptr;
    int index = 0;
    SolStack* to = nullptr;
};

// A seeded random player of one game.
class RandomPlayer {
public:
    RandomPlayer(SolGame& g, uint32_t seed, PlayOrder order = PlayOrder::Table)
        : game(g), order(order), rng(seed) {}

    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // Every move the player may make now.
    std::vector<MoveChoice> LegalMoves() {
        std::vector<MoveChoice> legal;
        for (const auto& from : game.stacks)
            for (int index = 0; index < from->Count(); ++index) {
                if (!game.CanMove(from.get(), index)) continue;
                for (const auto& to : game.stacks)
                    if (game.CanPlayerMove(from.get(), index, to.get()))
                        legal.push_back({from.get(), index, to.get()});
            }
        return legal;
    }

    // One random action; gives its name, for failure messages.
    std::string Step() {
        std::string name = _act();
        if (order == PlayOrder::Table && Settle(game) < 0)
            ADD_FAILURE() << "the queue never ran dry after " << name;
        return name;
    }

    SolGame& game;
    const PlayOrder order;

private:
    std::string _act() {
        int action = Roll(100);
        if (action < 55) return _move();
        if (action < 63) return game.ReshuffleAndDeal() ? "deal" : "refused deal";
        if (action < 70) return _click();
        if (action < 74) return game.AutoPlay() ? "auto-play" : "idle auto-play";
        if (action < 78) return _moveOfNothing();
        if (order == PlayOrder::Protocol && action < 86)
            return Roll(2) ? (game.HasQueuedMoves() ? "step" : "idle step")
                           : "settle " + std::to_string(game.PlayQueuedMoves());
        if (action < 94) return _undo();
        return _redo();
    }

    std::string _move() {
        std::vector<MoveChoice> legal = LegalMoves();
        if (legal.empty()) return game.ReshuffleAndDeal() ? "deal, no move left" : "stuck";
        MoveChoice m = legal[Roll(static_cast<int>(legal.size()))];
        std::string name = "move " + std::to_string(m.from->id) + " " + std::to_string(m.index) +
                           " " + std::to_string(m.to->id);
        int moves = game.Moves();
        bool waiting = !game.QueuedMoves().empty();
        bool made = game.PlayerMove(m.from, m.index, m.to);
        // With records waiting, the move is judged once they are played, and they count too.
        if (!waiting) {
            EXPECT_TRUE(made) << name;
            // A plain move counts at once; the steps through the free cells count as played.
            bool counted = game.Moves() == moves + 1;
            bool queued = game.Moves() == moves && game.QueuedMoves().size() > 1;
            EXPECT_TRUE(counted || queued) << name << ": " << game.Moves() - moves << " moves";
        }
        return name;
    }

    // A drop that moves nothing: a position past the top or below the bottom, or a run onto its
    // own pile. Refused, and with nothing waiting nothing changes.
    std::string _moveOfNothing() {
        SolStack* pile = game.StackAt(Roll(static_cast<int>(game.stacks.size())));
        SolStack* other = game.StackAt(Roll(static_cast<int>(game.stacks.size())));
        int index = 0;
        switch (Roll(3)) {
        case 0:
            index = pile->Count() + Roll(3);
            break;
        case 1:
            index = -1 - Roll(3);
            break;
        default:
            other = pile;
            index = pile->Count() > 0 ? Roll(pile->Count()) : 0;
        }
        std::string name = "move of nothing " + std::to_string(pile->id) + " " +
                           std::to_string(index) + " " + std::to_string(other->id);
        bool waiting = !game.QueuedMoves().empty();
        const History::State before = game.history.Encode();
        int moves = game.Moves(), states = game.history.Count();
        EXPECT_FALSE(game.PlayerMove(pile, index, other)) << name;
        if (!waiting) {
            EXPECT_EQ(game.history.Encode(), before) << name;
            EXPECT_EQ(game.Moves(), moves) << name;
            EXPECT_EQ(game.history.Count(), states) << name;
        }
        return name;
    }

    // A second tap on a pile's top card; at the table the short auto-play window follows.
    std::string _click() {
        std::vector<SolStack*> candidates;
        for (const auto& pile : game.stacks)
            if (pile->Count() > 0 && game.CanMove(pile.get(), pile->Count() - 1))
                candidates.push_back(pile.get());
        if (candidates.empty()) return "no second tap";
        SolStack* pile = candidates[Roll(static_cast<int>(candidates.size()))];
        bool moved = game.PlayerClick(pile);
        if (order == PlayOrder::Table)
            for (int frame = 0; frame < 4; ++frame) {
                if (Settle(game) < 0) return "second tap that never settles";
                if (game.CanAutoPlay()) game.AutoPlay();
            }
        return "second tap on " + std::to_string(pile->id) + (moved ? "" : " (refused)");
    }

    std::string _undo() {
        const History::State before = game.history.Encode();
        int moves = game.Moves();
        std::size_t waiting = game.QueuedMoves().size();
        bool undone = game.Undo();
        EXPECT_EQ(game.Moves(), moves) << "undo";
        if (!undone) {
            EXPECT_EQ(game.history.Encode(), before) << "refused undo";
            EXPECT_EQ(game.QueuedMoves().size(), waiting) << "refused undo";
            return "refused undo";
        }
        EXPECT_TRUE(game.QueuedMoves().empty()) << "undo";
        if (waiting == 0 && Roll(3) == 0) {
            EXPECT_TRUE(game.Redo()) << "undo then redo";
            EXPECT_EQ(game.history.Encode(), before) << "undo then redo";
            return "undo, redo";
        }
        return "undo";
    }

    std::string _redo() {
        const History::State before = game.history.Encode();
        std::size_t waiting = game.QueuedMoves().size();
        bool redone = game.Redo();
        if (!redone) {
            EXPECT_EQ(game.history.Encode(), before) << "refused redo";
            EXPECT_EQ(game.QueuedMoves().size(), waiting) << "refused redo";
            return "refused redo";
        }
        EXPECT_TRUE(game.QueuedMoves().empty()) << "redo";
        return "redo";
    }

    std::mt19937 rng;
};

// Undoes everything and redoes everything: the start is the settled deal and the end the last
// position. Then goes back to where the game was, undone moves included.
inline void ExpectHistoryRoundTrip(SolGame& game, const History::State& settled,
                                   const std::vector<int>& census, const std::string& where) {
    const int moves = game.Moves();
    const History::State present = game.history.Encode();
    int ahead = 0;
    while (game.Redo()) {
        ASSERT_EQ(CardCensus(game), census) << where << ": redo to the end";
        ASSERT_LT(++ahead, 100000) << where;
    }
    const History::State last = game.history.Encode();
    int undos = 0;
    while (game.Undo()) {
        ASSERT_EQ(CardCensus(game), census) << where << ": undo " << undos;
        ASSERT_LT(++undos, 100000) << where;
    }
    ASSERT_EQ(game.history.Encode(), settled) << where << ": undoing everything misses the deal";
    int redos = 0;
    while (game.Redo())
        ++redos;
    ASSERT_EQ(redos, undos) << where;
    ASSERT_EQ(game.history.Encode(), last) << where << ": redoing everything misses the end";
    for (int i = 0; i < ahead; ++i)
        ASSERT_TRUE(game.Undo()) << where << ": back to the present";
    ASSERT_EQ(game.history.Encode(), present) << where << ": back to the present";
    ASSERT_EQ(game.Moves(), moves) << where << ": undo and redo count no move";
}

using Invariant = std::function<void(const SolGame&, const std::string&)>;

struct PlayOptions {
    PlayOptions(uint32_t seed, int steps, PlayOrder order, Invariant invariant = {})
        : seed(seed), steps(steps), order(order), invariant(std::move(invariant)) {}

    uint32_t seed;
    int steps;
    PlayOrder order;
    // A check of the game's own, made with the others after every step.
    Invariant invariant;
};

inline constexpr int roundTripEvery = 10;

// Random play of the deal in progress. After every step: every card of the deal lies on the
// table once, no covered card has left, the game's own check finds nothing, the invariant holds
// and the history starts at the settled deal; every few steps, and at the end, undoing
// everything leads back to the settled deal and redoing everything forward to the last position.
inline void PlayAndCheck(SolGame& game, const PlayOptions& options) {
    QuietLog quiet;
    ASSERT_TRUE(game.QueuedMoves().empty()) << "the deal left records to play";
    ASSERT_EQ(game.Moves(), 0) << "the deal counted moves";
    const History::State settled = game.history.Encode();
    const std::vector<int> census = CardCensus(game);
    RandomPlayer player(game, options.seed, options.order);
    for (int step = 0; step < options.steps; ++step) {
        // The table takes no move once the game is won; felt-cli goes on answering.
        if (options.order == PlayOrder::Table && game.IsWon()) break;
        std::string where = "step " + std::to_string(step) + ": " + player.Step();
        ASSERT_EQ(CardObjectProblem(game), "") << where;
        ASSERT_EQ(CardCensus(game), census) << where;
        ASSERT_EQ(CoveredCardProblem(game), "") << where;
        ASSERT_EQ(VerifyProblem(game), "") << where;
        if (options.invariant) options.invariant(game, where);
        if (::testing::Test::HasFailure()) FAIL() << where;
        // Undo to the start restores the first state; it must be the settled deal.
        if (game.history.Count() > 0) {
            ASSERT_EQ(game.history.states.front(), settled) << where << ": the history's start";
        }
        // The whole round trip restores every state twice; under the sanitizers that is too slow
        // for every step. With records waiting (felt-cli's order) the first undo would complete
        // the position, so the round trip waits for a whole one.
        if ((step + 1) % roundTripEvery == 0 && game.QueuedMoves().empty())
            ExpectHistoryRoundTrip(game, settled, census, where);
        if (::testing::Test::HasFatalFailure()) return;
    }
    // At the end any waiting records belong to the last position.
    ASSERT_GE(Settle(game), 0);
    ExpectHistoryRoundTrip(game, settled, census, "end");
}

} // namespace FeltGameTests
