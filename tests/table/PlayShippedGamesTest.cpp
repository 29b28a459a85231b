/*
 * Plays games loaded from the resources through pointer input and checks the result in the game
 * itself. The fixture deals a game on a screen of a given size. The tests then take a move from
 * the solver or search the piles for a pair, turn it into a drag or two taps on the sprites, and
 * let the table settle before reading the move count. With no move to make they tap the stock, and
 * they stop when that no longer adds a move.
 */
#include "TableFixture.h"

#include "engine/game/Move.h"

using namespace SolitaireEngine;

namespace {

struct Shipped {
    const char* file;
    QSizeF screen;
};

const Shipped shippedGames[] = {
    {"klondike", {1920, 1080}}, {"klondike", {1080, 1920}},      {"freecell", {1366, 768}},
    {"freecell", {768, 1024}},  {"spider_2suits", {1920, 1080}}, {"spider_2suits", {1080, 1920}},
    {"golf", {1366, 768}},      {"yukon", {1080, 1920}},
};

} // namespace

class PlayShippedGamesTest : public TableTest {
protected:
    void BuildShipped(const Shipped& s) {
        QString text = Platform::Resources::LoadText(QStringLiteral("games/") + s.file);
        ASSERT_FALSE(text.isNull()) << s.file;
        // Half the screen height as the camera's half height makes one world unit one pixel:
        // 1920x1080 gives 540. The fixed seed keeps the deal the same from run to run.
        Build(text.toUtf8().constData(), s.screen, float(s.screen.height() / 2), s.file, 7);
        Settle();
    }

    // Every hint is a move the player can make; the hints are taken in turn from `from` on.
    bool PlayableHint(size_t from, Move& found) {
        // `from` wraps around the list, so with 3 moves a `from` of 7 picks index 1. An empty list
        // has to leave first, because the remainder by zero is undefined.
        const std::vector<Move>& moves = game->solver.FindMoves();
        if (moves.empty()) return false;
        found = moves[from % moves.size()];
        EXPECT_TRUE(game->CanPlayerMove(found.fromStack, found.cardIndex, found.toStack))
            << "hint " << found.fromStack->id << " " << found.cardIndex << " " << found.toStack->id;
        return true;
    }

    // The top card lies over the placeholder, and a press needs the topmost sprite, so the
    // placeholder serves only for an empty pile.
    Platform::SceneObject* TargetOf(const SolStack* pile) {
        return pile->Count() > 0 ? SpriteOf(pile->TopCard()) : PlaceholderOf(pile);
    }

    // Writes the cards pile by pile, with '-' before a closed one. The bar after each pile keeps
    // empty piles visible, so a card that changes piles always changes the text.
    std::string Position() const {
        std::string all;
        for (const auto& pile : game->stacks) {
            for (const CardRef& c : pile->cards)
                all += (c->open ? "" : "-") + c->GetNotation() + " ";
            all += "| ";
        }
        return all;
    }

    // Null for a game without a stock, such as freecell; the hint loop then ends.
    SolStack* Stock() {
        for (const auto& pile : game->stacks)
            if (pile->Kind() == SolStack::PileKind::Talon) return pile.get();
        return nullptr;
    }
};

// Drags and presses alternate; each playable hint must be made either way, wherever the layout
// puts the piles, and undo and redo must step the table back and forth.
TEST_F(PlayShippedGamesTest, HintedMovesWorkByDragAndByPress) {
    for (const Shipped& s : shippedGames) {
        SCOPED_TRACE(std::string(s.file) + " " + std::to_string(int(s.screen.width())) + "x" +
                     std::to_string(int(s.screen.height())));
        BuildShipped(s);
        int made = 0;
        std::string beforeLast;
        // Stock taps use up steps too but do not add to `made`.
        for (int k = 0; k < 12; ++k) {
            Move m;
            int before = game->Moves();
            std::string position = Position();
            if (!PlayableHint(size_t(k), m)) {
                SolStack* stock = Stock();
                if (!stock) break;
                Tap(TargetOf(stock));
                Settle();
                // A tap that adds no move leaves `beforeLast` alone, so it still holds the
                // position before the last counted step, which the undo below must restore.
                if (game->Moves() == before) break;
                beforeLast = position;
                continue;
            }
            // Taken before the move, since afterwards the index in the old pile no longer leads to
            // this card.
            CardRef card = m.fromStack->CardAt(m.cardIndex);
            bool byDrag = made % 2 == 0;
            if (byDrag) {
                Drag(SpriteOf(card), TargetOf(m.toStack)->Position());
            } else {
                Tap(SpriteOf(card));
                Frames(1);
                Tap(TargetOf(m.toStack));
            }
            Settle();
            EXPECT_GT(game->Moves(), before)
                << card->GetNotation() << (byDrag ? " dragged" : " pressed") << " from pile "
                << m.fromStack->id << " to pile " << m.toStack->id;
            EXPECT_EQ(Felt::CardComponent::SelectedInstance, nullptr);
            beforeLast = position;
            ++made;
        }
        // Four moves mean two drags and two presses, as even values of `made` drag and odd ones
        // press.
        EXPECT_GE(made, 4);
        std::string afterLast = Position();
        table->Undo();
        Settle();
        EXPECT_EQ(Position(), beforeLast);
        table->Redo();
        Settle();
        EXPECT_EQ(Position(), afterLast);
    }
}

// The pairing family moves a card onto another card anywhere in the pyramid: pairs adding up to
// thirteen go by drag and by presses.
TEST_F(PlayShippedGamesTest, PyramidPairsGoByDragAndByPress) {
    for (QSizeF screen : {QSizeF(1920, 1080), QSizeF(1080, 1920)}) {
        BuildShipped({"pyramid", screen});
        int pairs = 0;
        for (int round = 0; round < 40 && pairs < 4; ++round) {
            // Piles whose top card the game lets go. Stock and discard are left out, while a waste
            // can still supply half of a pair.
            std::vector<SolStack*> free;
            for (const auto& pile : game->stacks)
                if (pile->Count() > 0 && pile->Kind() != SolStack::PileKind::Talon &&
                    pile->Kind() != SolStack::PileKind::Discard &&
                    game->CanMove(pile.get(), pile->Count() - 1))
                    free.push_back(pile.get());
            SolStack* a = nullptr;
            SolStack* b = nullptr;
            // Ranks count from Ace 1 to King 13, so a Queen and an Ace make 12 + 1 = 13 and a King
            // never finds a partner. `!a` keeps the first pair found.
            for (SolStack* x : free)
                for (SolStack* y : free)
                    if (x != y && int(x->TopCard()->rank) + int(y->TopCard()->rank) == 13 && !a) {
                        a = x;
                        b = y;
                    }
            int before = game->Moves();
            if (!a) {
                Tap(TargetOf(Stock()));
                Settle();
                if (game->Moves() == before) break;
                continue;
            }
            if (pairs % 2 == 0) {
                Drag(SpriteOf(a->TopCard()), SpriteOf(b->TopCard())->Position());
            } else {
                Tap(SpriteOf(a->TopCard()));
                Frames(1);
                Tap(SpriteOf(b->TopCard()));
            }
            Settle();
            EXPECT_GT(game->Moves(), before) << (pairs % 2 == 0 ? "drag" : "press");
            ++pairs;
        }
        EXPECT_EQ(pairs, 4);
    }
}
