// Card input through the platform's pointer events: presses, selections, drags and drops.
#include "TableFixture.h"

using namespace Felt;
using namespace SolitaireEngine;
using Platform::SceneObject;

// Sends pointer events to the runtime's input and checks what they do to the selection, the
// dragged card, the sprites and the piles. A test sets the cards, lays them out and only then
// looks up the sprites to press, because the sprites are made from the piles. Many checks read a
// pile before the table has settled: the game changes at once, while the sprites still have to
// travel. The selected and the dragged card are static, so the tests read them from the class and
// not from the table.
class InputTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        Build(smallGame);
        // Building the game deals it, so the piles are emptied and a test sees only the cards it
        // sets itself.
        for (int p = 0; p < int(game->stacks.size()); ++p)
            SetCards(p, "");
    }
    // Must follow the last SetCards, and sprites have to be looked up after it, since laying out
    // makes new ones.
    void Lay() {
        table->CreateSprites();
        Settle();
    }
    Platform::Input& In() { return runtime.GetInput(); }
};

TEST_F(InputTest, FaceDownCardTakesNoPressButDragsTheLowestMovableCard) {
    // A minus lays a card face down. S8 on D9 is a run in descending, alternating colours, so the
    // lowest card that can be taken is the one at index 2.
    SetCards(6, "-C2 -C3 D9 S8");
    Lay();
    SceneObject* hidden = SpriteOf(Pile(6)->CardAt(0));
    QPointF p = PressPoint(hidden);
    In().PointerPressed(p);
    EXPECT_EQ(CardComponent::SelectedInstance, nullptr);
    EXPECT_FALSE(log.contains("stack: 6"));
    In().PointerMoved(p + QPointF(60, 0));
    EXPECT_EQ(DragDropCardsComponent::DraggedInstance, SpriteOf(Pile(6)->CardAt(2)));
    In().PointerReleased(p + QPointF(60, 0));
    Settle();
    EXPECT_EQ(Pile(6)->Count(), 4);
}

TEST_F(InputTest, StockDealsAndItsEmptyPlaceholderRecycles) {
    // Cards are listed from the bottom up, so H3 is on top and is dealt first.
    SetCards(0, "-H2 -H3");
    Lay();
    Tap(SpriteOf(Pile(0)->TopCard()));
    EXPECT_EQ(Pile(1)->Print(), "H3");
    Settle();
    Tap(SpriteOf(Pile(0)->TopCard()));
    Settle();
    ASSERT_EQ(Pile(0)->Count(), 0);
    // With the stock empty its placeholder is all that is left to tap, and the tap brings both
    // waste cards back.
    Tap(PlaceholderOf(Pile(0)));
    Settle();
    EXPECT_EQ(Pile(0)->Count(), 2);
    EXPECT_EQ(Pile(1)->Count(), 0);
}

TEST_F(InputTest, EmptyPileTakesAPressOnlyAsATarget) {
    SetCards(4, "-D5 SK");
    Lay();
    // Nothing is selected yet, so the empty pile has no card to receive and none to select.
    Tap(PlaceholderOf(Pile(6)));
    EXPECT_EQ(CardComponent::SelectedInstance, nullptr);
    Tap(SpriteOf(Pile(4)->TopCard()));
    EXPECT_EQ(CardComponent::SelectedInstance, SpriteOf(Pile(4)->TopCard()));
    EXPECT_TRUE(log.contains("stack: 4"));
    Tap(PlaceholderOf(Pile(6)));
    EXPECT_EQ(CardComponent::SelectedInstance, nullptr);
    EXPECT_EQ(Pile(6)->Print(), "SK");
    Settle();
    // D5 was laid face down and is turned up once the king has left it.
    EXPECT_TRUE(Pile(4)->TopCard()->open);
}

TEST_F(InputTest, SelectedCardLiftsAndAPressElsewhereMovesIt) {
    SetCards(4, "HQ");
    SetCards(5, "CK");
    SetCards(6, "DK");
    Lay();
    CardRef queen = Pile(4)->TopCard();
    Tap(SpriteOf(queen));
    Frames(30);
    const float os = SolitaireComponent::orthoScale();
    QVector3D lifted = SpriteOf(queen)->Position();
    // The lift is a fifth of the scale to the left and up: 21.6 units at a scale of 108.
    EXPECT_NEAR(lifted.x(), queen->x - 0.2f * os, 0.5);
    EXPECT_NEAR(lifted.y(), queen->y + 0.2f * os, 0.5);
    // A refused target clears the selection and the card goes back.
    Tap(SpriteOf(Pile(6)->TopCard()));
    EXPECT_EQ(CardComponent::SelectedInstance, nullptr);
    EXPECT_EQ(Pile(4)->Count(), 1);
    Settle();
    Tap(SpriteOf(queen));
    Tap(SpriteOf(Pile(5)->TopCard()));
    EXPECT_EQ(Pile(5)->Print(), "CK HQ");
}

TEST_F(InputTest, SecondPressWithinFourSecondsIsTheQuickMove) {
    SetCards(4, "HA");
    SetCards(5, "DA");
    Lay();
    // Too late: the second press only clears the selection.
    SceneObject* late = SpriteOf(Pile(5)->TopCard());
    Tap(late);
    // Sets the clock forward without running frames. 4.5 seconds is past the limit, while the 3.5
    // used below is within it.
    runtime.GetTime().time += 4.5;
    Tap(late);
    EXPECT_EQ(CardComponent::SelectedInstance, nullptr);
    EXPECT_EQ(Pile(5)->Count(), 1);
    Settle();

    SceneObject* ace = SpriteOf(Pile(4)->TopCard());
    Tap(ace);
    runtime.GetTime().time += 3.5;
    Tap(ace);
    EXPECT_EQ(Pile(4)->Count(), 0);
    EXPECT_EQ(Pile(2)->Print(), "HA");
    // Read before any frame has run, so the counter still has its full value.
    EXPECT_EQ(table->autoPlayFrames, 4);
    EXPECT_EQ(CardComponent::SelectedInstance, nullptr);
    // The auto-play window sends the other ace home as well.
    Settle();
    EXPECT_EQ(Pile(3)->Print(), "DA");
}

TEST_F(InputTest, DropGoesToTheNearestPileWithinReach) {
    SetCards(4, "HQ");
    SetCards(5, "CK");
    SetCards(6, "SK");
    Lay();
    SceneObject* queen = SpriteOf(Pile(4)->TopCard());
    const float os = SolitaireComponent::orthoScale();
    // Places the cards by hand and ends the drag directly, so that distance decides. Both black
    // kings accept the queen, but SK is 0.4 of the scale away and CK 0.6, so SK gets her.
    queen->SetPosition(QVector3D(0, 0, 0));
    SpriteOf(Pile(5)->TopCard())->SetPosition(QVector3D(0.6f * os, 0, 0));
    SpriteOf(Pile(6)->TopCard())->SetPosition(QVector3D(-0.4f * os, 0, 0));
    queen->GetComponent<CardComponent>()->OnEndDrag();
    EXPECT_EQ(Pile(6)->Print(), "SK HQ");
}

TEST_F(InputTest, DropFarFromEveryPileGlidesBack) {
    SetCards(4, "HQ");
    SetCards(5, "CK");
    Lay();
    CardRef queen = Pile(4)->TopCard();
    Drag(SpriteOf(queen), QVector3D(0, -420, 0));
    EXPECT_EQ(Pile(4)->Count(), 1);
    EXPECT_EQ(DragDropCardsComponent::DraggedInstance, nullptr);
    Settle();
    // Compared exactly, because the glide has to end on the card's own place and not just near it.
    EXPECT_EQ(SpriteOf(queen)->Position(), QVector3D(queen->x, queen->y, 0));
}

TEST_F(InputTest, DraggedCardFollowsOneFingerOnly) {
    SetCards(4, "HQ");
    Lay();
    SceneObject* queen = SpriteOf(Pile(4)->TopCard());
    QPointF p = PressPoint(queen);
    // The offset between the pointer and the card's position. It must stay the same during the
    // drag, or the card would jump to the pointer on the first move.
    QPointF grab = p - ScreenOf(queen->Position());
    In().PointerPressed(p);
    In().PointerMoved(p + QPointF(50, 0));
    ASSERT_EQ(DragDropCardsComponent::DraggedInstance, queen);
    EXPECT_NEAR(ScreenOf(queen->Position()).x(), (p + QPointF(50, 0) - grab).x(), 0.5);
    QVector3D held = queen->Position();
    // The second argument is another pointer's number, so this move must leave the held card
    // alone.
    In().PointerMoved(p + QPointF(120, 40), 2);
    EXPECT_EQ(queen->Position(), held);
    In().PointerReleased(p + QPointF(120, 40));
}

TEST_F(InputTest, PreviousPositionLagsOneStep) {
    SetCards(4, "HQ");
    Lay();
    SceneObject* queen = SpriteOf(Pile(4)->TopCard());
    auto* c = queen->GetComponent<CardComponent>();
    EXPECT_EQ(c->PreviousPosition(), queen->Position());
    c->AddPosition(QVector3D(1, 2, 0));
    // One recorded position is not enough to lag behind, so the answer is still where the card is
    // now.
    EXPECT_EQ(c->PreviousPosition(), queen->Position());
    c->AddPosition(QVector3D(3, 4, 0));
    c->AddPosition(QVector3D(5, 6, 0));
    EXPECT_EQ(c->PreviousPosition(), QVector3D(3, 4, 0));
    // Of the three positions added only the last two are kept, and the older of them, (3, 4), is
    // the previous one.
    EXPECT_EQ(c->previousPositions.size(), 2u);
}

TEST_F(InputTest, NoInputWhileCardsTravel) {
    SetCards(4, "HQ");
    SetCards(5, "CK");
    Lay();
    SceneObject* queen = SpriteOf(Pile(4)->TopCard());
    QPointF p = PressPoint(queen);
    // Puts the card off its place and sets the flag by hand, which gives a table in mid-travel.
    queen->SetPosition(queen->Position() + QVector3D(0, 300, 0));
    table->isAnimating = true;
    Frames(1);
    // Tested at a king that has not moved, so the empty result comes from input being off and not
    // from a missing card.
    EXPECT_TRUE(In().ObjectsAt(ScreenOf(SpriteOf(Pile(5)->TopCard())->Position())).empty());
    Settle();
    // The point was taken before the card was moved away, so a hit shows that it is back and takes
    // input again.
    EXPECT_FALSE(In().ObjectsAt(p).empty());
}

// Tapping a card and then another card of its own pile moves nothing, even where the pile's wrap
// build rule, which judges only the first card of a run, would take the run onto its own top.
TEST_F(TableTest, ATapOnTheSelectedCardsOwnPileMovesNothing) {
    Build(R"(game Wrap
type test
size 3 2
build descending samesuit wrapkingace
tableau 0 0
tableau 1 0
)");
    // By suit and rank H5 would fit on H6, although S9 between them breaks the run, so the move
    // has to be refused because both cards lie in one pile.
    SetCards(0, "H5 S9 H6");
    table->CreateSprites();
    Settle();
    Tap(SpriteOf(Pile(0)->CardAt(0)));
    ASSERT_EQ(CardComponent::SelectedInstance, SpriteOf(Pile(0)->CardAt(0)));
    Tap(SpriteOf(Pile(0)->TopCard()));
    Settle();
    EXPECT_EQ(CardComponent::SelectedInstance, nullptr);
    EXPECT_EQ(Pile(0)->Print(), "H5 S9 H6");
    EXPECT_EQ(game->Moves(), 0);
    // Nothing may be recorded either, or Undo would have an empty move to take back.
    EXPECT_EQ(game->history.Count(), 0);
}
