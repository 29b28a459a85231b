// Klondike played by random legal moves, deals from the stock, auto-play, undos and redos: no card
// is ever lost or doubled, and the history always leads back to the deal and forward again.

#include "GameFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>
#include <set>
#include <tuple>

using namespace SolitaireEngine;
using namespace FeltGameTests;

namespace {

using State = History::State;

// Empty when every card of the deck lies on the table exactly once, else what is wrong.
std::string DeckProblem(const SolGame& game) {
    std::array<int, 52> seen{};
    std::set<const Card*> objects;
    for (const auto& pile : game.stacks) {
        for (const CardRef& c : pile->cards) {
            if (!c->IsValid()) return "blank card on pile " + std::to_string(pile->id);
            if (!objects.insert(c.get()).second) return "card object twice: " + c->GetNotation();
            ++seen[c->GetIndex()];
        }
    }
    for (int i = 0; i < 52; ++i)
        if (seen[i] != 1)
            return "card index " + std::to_string(i) + " seen " + std::to_string(seen[i]) +
                   " times";
    return {};
}

class RandomPlayer {
public:
    RandomPlayer(SolGame& g, uint32_t seed) : game(g), rng(seed) {}

    // Every move the table would let the player make: a card that may be picked up onto any
    // other pile that accepts it.
    std::vector<std::tuple<SolStack*, int, SolStack*>> LegalMoves() {
        std::vector<std::tuple<SolStack*, int, SolStack*>> legal;
        for (const auto& from : game.stacks)
            for (int index = 0; index < from->Count(); ++index) {
                if (!game.CanMove(from.get(), index)) continue;
                for (const auto& to : game.stacks) {
                    if (to == from) continue;
                    Stack run = from->CardsAt(index);
                    if (game.CanBuild(to.get(), run, from.get()))
                        legal.emplace_back(from.get(), index, to.get());
                }
            }
        return legal;
    }

    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // One random action; gives its name for the failure message.
    std::string Step() {
        bool pending = !game.QueuedMoves().empty();
        int action = Roll(100);
        int movesBefore = game.Moves();
        if (pending && action < 40) {
            EXPECT_TRUE(game.HasQueuedMoves());
            return "queue step";
        }
        if (action < 60) {
            auto legal = LegalMoves();
            if (legal.empty()) return "no move";
            auto [from, index, to] = legal[Roll(static_cast<int>(legal.size()))];
            EXPECT_TRUE(game.MoveAndBuild(from, index, to));
            EXPECT_EQ(game.Moves(), movesBefore + 1);
            return "move " + std::to_string(from->id) + "/" + std::to_string(index) + " to " +
                   std::to_string(to->id);
        }
        if (action < 75) {
            // Waiting records are played first; the OpenTop steps among them count no move.
            bool dealt = game.ReshuffleAndDeal();
            EXPECT_TRUE(game.QueuedMoves().empty() || !dealt);
            EXPECT_EQ(game.Moves(), movesBefore + (dealt ? 1 : 0));
            return "deal";
        }
        if (action < 80) {
            game.AutoPlay();
            return "autoplay";
        }
        // The table takes undo and redo only when nothing is queued.
        Settle(game);
        movesBefore = game.Moves();
        State before = game.history.Encode();
        if (action < 93) {
            bool undone = game.Undo();
            if (undone && Roll(2) == 0) {
                EXPECT_TRUE(game.Redo());
                EXPECT_EQ(game.history.Encode(), before) << "undo then redo";
            }
            EXPECT_EQ(game.Moves(), movesBefore);
            return "undo";
        }
        if (!game.Redo()) {
            EXPECT_EQ(game.history.Encode(), before) << "refused redo";
        }
        EXPECT_EQ(game.Moves(), movesBefore);
        return "redo";
    }

    SolGame& game;
    std::mt19937 rng;
};

void PlayDeals(SolGame& game, int deals, int steps, uint32_t seed) {
    QuietLog quiet;
    RandomPlayer player(game, seed);
    for (int deal = 1; deal <= deals; ++deal) {
        game.NewGame(deal * 7919);
        ASSERT_EQ(DeckProblem(game), "") << "deal " << deal;
        ASSERT_TRUE(game.QueuedMoves().empty());
        State dealt = game.history.Encode();
        for (int step = 0; step < steps; ++step) {
            std::string action = player.Step();
            ASSERT_EQ(DeckProblem(game), "")
                << "deal " << deal << " step " << step << ": " << action;
            if (::testing::Test::HasFailure()) FAIL() << "deal " << deal << " step " << step;
        }
        Settle(game);
        ASSERT_EQ(DeckProblem(game), "");
        // A deal may end with moves undone: the last position is the end of the redo list.
        while (game.Redo())
            ASSERT_EQ(DeckProblem(game), "");
        State last = game.history.Encode();

        int undos = 0;
        while (game.Undo()) {
            ASSERT_EQ(DeckProblem(game), "") << "deal " << deal << " undo " << undos;
            ASSERT_LT(++undos, 100000);
        }
        EXPECT_EQ(game.history.Encode(), dealt) << "deal " << deal;
        int redos = 0;
        while (game.Redo()) {
            ASSERT_EQ(DeckProblem(game), "") << "deal " << deal << " redo " << redos;
            ++redos;
        }
        EXPECT_EQ(redos, undos);
        EXPECT_EQ(game.history.Encode(), last) << "deal " << deal;
    }
}

TEST(RandomPlay, KlondikeKeepsItsDeckAndItsHistory) {
    SolGame game;
    game.LoadText(klondikeText);
    PlayDeals(game, 40, 300, 20261222);
}

TEST(RandomPlay, TheShippedKlondikeDefinition) {
    auto path = std::filesystem::path(FELT_SOURCE_DIR) / "resources/games/klondike.txt";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
    auto game = SolGame::InstantiateGame(path.filename().string());
    ASSERT_TRUE(game->LoadFile(path.string()));
    PlayDeals(*game, 15, 300, 7);
}

} // namespace
