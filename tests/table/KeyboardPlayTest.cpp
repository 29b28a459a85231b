// Play by keys alone: the focus moves between the piles, Up and Down choose how much of a run
// to take, Enter picks up and drops by the rules of a drag.
#include "TableFixture.h"

#include "table/KeyboardPlay.h"

using namespace Felt;
using namespace SolitaireEngine;

namespace {

// Two Aces and two Twos, one move from the foundations each.
const char* const fourCards = R"(game Keys
type test
size 3 2

build ascending samesuit startace
move topcardonly
win ascending samesuit totalcards:2
foundation 0 0
foundation 1 0

build descending alternatecolor startking
move descending alternatecolor
tableau 0 1
tableau 1 1
tableau 2 1

addcard 2 spades 2 open
addcard 3 hearts 2 open
addcard 3 spades 1 open
addcard 4 hearts 1 open
)";

class KeyboardPlayTest : public TableTest {
protected:
    KeyboardPlay* Keys() { return tableObject->GetComponent<KeyboardPlay>(); }
    void Key(int key) {
        runtime.GetInput().KeyPressed(key);
        Frames(1);
        runtime.GetInput().KeyReleased(key);
        Frames(1);
    }
    // Arrow keys, as a player looking at the table would press them, until `pile` has the focus.
    void FocusOn(int pile) {
        if (Keys()->focusPile < 0) Key(Qt::Key_Right);
        for (int i = 0; i < 30 && Keys()->focusPile != pile; ++i) {
            const SolStack* at = Pile(Keys()->focusPile);
            const SolStack* to = Pile(pile);
            if (std::abs(to->y - at->y) >= 0.25f)
                Key(to->y < at->y ? Qt::Key_Up : Qt::Key_Down);
            else
                Key(to->x < at->x ? Qt::Key_Left : Qt::Key_Right);
        }
        ASSERT_EQ(Keys()->focusPile, pile);
    }
    // Focus, Enter, focus, Enter: the move a drag would make.
    void Carry(int from, int to, int extraCards = 0) {
        FocusOn(from);
        for (int i = 0; i < extraCards; ++i)
            Key(Qt::Key_Up);
        Key(Qt::Key_Return);
        FocusOn(to);
        Key(Qt::Key_Space);
        Settle();
    }
};

} // namespace

TEST_F(KeyboardPlayTest, AWholeGameIsWonByKeysAlone) {
    Build(fourCards, QSizeF(1080, 1920));
    ASSERT_NE(Keys(), nullptr);
    EXPECT_EQ(Keys()->focusPile, -1); // no focus shown before the first key
    Carry(4, 0);                      // the Ace of hearts up
    Carry(3, 1);                      // the Ace of spades from over the Two of hearts
    Carry(2, 1);
    Carry(3, 0);
    EXPECT_TRUE(game->IsWon());
    EXPECT_EQ(Store().GetInt("no-such-game.played", 0), 1);
    EXPECT_EQ(Store().GetInt("no-such-game.won", 0), 1);
    // The focus frame is drawn over the focused pile.
    Platform::SceneObject* frame = scene->Find(QStringLiteral("KeyboardFocus"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetComponent<Platform::SpriteRenderer>()->Enabled());
    EXPECT_NEAR(frame->Position().x(), PlaceholderOf(Pile(0))->Position().x(), 1e-3);
}

TEST_F(KeyboardPlayTest, UpAndDownChooseHowMuchOfARunToCarry) {
    Build(smallGame);
    for (int p = 0; p < int(game->stacks.size()); ++p)
        SetCards(p, "");
    SetCards(4, "-C5 SK HQ");
    SetCards(6, "DK");
    table->CreateSprites();
    Settle();
    FocusOn(4);
    // Up takes the King too; the face-down card under it cannot be taken, so the next Up goes
    // on to the row above, and Down comes back to the top card.
    Key(Qt::Key_Up);
    EXPECT_EQ(Keys()->depth, 2);
    Key(Qt::Key_Up);
    EXPECT_NE(Keys()->focusPile, 4);
    FocusOn(4);
    EXPECT_EQ(Keys()->depth, 1);
    Key(Qt::Key_Up);
    Key(Qt::Key_Down);
    EXPECT_EQ(Keys()->depth, 1);
    Key(Qt::Key_Up);
    EXPECT_EQ(Keys()->depth, 2);
    EXPECT_TRUE(Keys()->Description().contains("king of spades and 1 above it"))
        << Keys()->Description().toStdString();
    Carry(4, 5, 0); // Enter on the run chosen, then the empty column
    EXPECT_EQ(Pile(5)->Print(), "SK HQ");
    EXPECT_EQ(Pile(4)->Print(), "C5"); // turned up once uncovered
    // A drop the rules refuse leaves the cards where they were; so does a drop on their own pile.
    FocusOn(5);
    Key(Qt::Key_Return);
    FocusOn(6);
    Key(Qt::Key_Return);
    Settle();
    EXPECT_EQ(Pile(6)->Print(), "DK");
    EXPECT_EQ(Pile(5)->Print(), "SK HQ");
    FocusOn(5);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Settle();
    EXPECT_EQ(Pile(5)->Print(), "SK HQ");
    EXPECT_EQ(Keys()->heldPile, -1);
}

TEST_F(KeyboardPlayTest, EnterOnTheStockDeals) {
    Build(smallGame);
    Settle();
    const int stock = Pile(0)->Count();
    ASSERT_GT(stock, 0);
    FocusOn(0);
    Key(Qt::Key_Return);
    Settle();
    EXPECT_EQ(Pile(0)->Count(), stock - 1);
    EXPECT_EQ(game->Moves(), 1);
}
