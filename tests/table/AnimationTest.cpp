// The frame loop: gliding, snapping, delays, following a drag, the win and the counters.
#include "TableFixture.h"

#include "platform/Widget.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

using namespace Felt;
using namespace SolitaireEngine;
using Platform::SceneObject;
using Platform::SpriteRenderer;

// Lays out the small game and lets it come to rest, so that a test can push single sprites away
// from their places and watch them return. Most tests call _animateSprites directly, where one
// call is exactly one step; those that need input, counters or the win run whole frames instead.
class AnimationTest : public TableTest {
protected:
    // A half height of 5 makes orthoScale 1, so tests can state distances in plain units. For such
    // a small view the banner height is changed too, and the layout has to be recalculated before
    // the cards settle.
    void SetUpTable(float halfHeight = 540) {
        Build(smallGame, QSizeF(1920, 1080), halfHeight);
        if (halfHeight < 100) {
            table->bannerHeight = 2;
            table->Recalculate();
        }
        Settle();
    }
    QVector3D Target(const CardRef& c) const { return QVector3D(c->x, c->y, 0); }
    // The distance is taken in all three axes, so a card lifted off z 0 counts as away even when
    // it is right above its place.
    float Away(const CardRef& c) const { return (SpriteOf(c)->Position() - Target(c)).length(); }
};

TEST_F(AnimationTest, FarCardCoversFifteenPercentPerStep) {
    SetUpTable(5);
    CardRef c = Pile(4)->TopCard();
    SpriteOf(c)->SetPosition(Target(c) + QVector3D(10, 0, 0));
    // The test moved the sprite itself, so it also has to mark the table as animating.
    table->isAnimating = true;
    table->_animateSprites();
    // Each step leaves 85 percent of the distance: 10 becomes 8.5, then 7.225 after the second
    // step.
    EXPECT_NEAR(Away(c), 8.5, 1e-3);
    EXPECT_TRUE(table->isAnimating);
    // While it travels, a card is drawn 7000 above its usual order, counted from the pile's
    // placeholder. That is higher than the 6000 of a dragged card.
    EXPECT_EQ(RendererOf(SpriteOf(c))->sortingOrder,
              RendererOf(PlaceholderOf(Pile(4)))->sortingOrder + 1 + 7000);
    table->_animateSprites();
    EXPECT_NEAR(Away(c), 8.5 * 0.85, 1e-3);
}

TEST_F(AnimationTest, NearCardSnapsAndRests) {
    SetUpTable();
    CardRef c = Pile(4)->TopCard();
    // The snapping distance is relative to the view, so the offset is scaled by orthoScale. At
    // 0.15 one step closes the whole gap and the table comes to rest.
    SpriteOf(c)->SetPosition(Target(c) + QVector3D(0.15f * SolitaireComponent::orthoScale(), 0, 0));
    table->isAnimating = true;
    table->_animateSprites();
    EXPECT_FLOAT_EQ(Away(c), 0);
    EXPECT_FALSE(table->isAnimating);
}

TEST_F(AnimationTest, SpeedCarriesFromCardToCard) {
    SetUpTable(5);
    ASSERT_FLOAT_EQ(SolitaireComponent::orthoScale(), 1);
    CardRef first = Pile(5)->CardAt(0), second = Pile(5)->CardAt(1);
    SpriteOf(first)->SetPosition(Target(first) + QVector3D(0.5f, 0, 0));
    SpriteOf(second)->SetPosition(Target(second) + QVector3D(0.5f, 0, 0));
    table->isAnimating = true;
    table->_animateSprites();
    // Both cards start 0.5 away, where 15 percent would be only 0.075. The first moves 0.2 and the
    // second 0.1, so the length of a step also depends on the cards handled before it in the same
    // pass. Changing the order of the cards would change these numbers.
    EXPECT_NEAR(Away(first), 0.3, 1e-4);
    EXPECT_NEAR(Away(second), 0.4, 1e-4);
}

TEST_F(AnimationTest, CardsOfHugePilesTravelAtTheDepthTheyRestAt) {
    SetUpTable(5);
    std::string twoDecks;
    for (int deck = 0; deck < 2; ++deck)
        for (char suit : std::string("HDSC"))
            for (char rank : std::string("A23456789XJQK"))
                twoDecks += std::string(1, suit) + rank + " ";
    SetCards(4, twoDecks);
    table->CreateSprites();
    Settle();
    // The pile holds 2 x 4 x 13 = 104 cards, so index 101 is the third from the top. Its sprite
    // must be enabled for the check to mean anything.
    CardRef c = Pile(4)->CardAt(101);
    ASSERT_TRUE(RendererOf(SpriteOf(c))->Enabled());
    SpriteOf(c)->SetPosition(Target(c) + QVector3D(10, 0, 0));
    table->isAnimating = true;
    table->_animateSprites();
    EXPECT_TRUE(table->isAnimating);
    EXPECT_EQ(SpriteOf(c)->Position().z(), 0);
}

TEST_F(AnimationTest, DealDelaysCountOnlyWithFancyDragging) {
    for (bool fancy : {true, false}) {
        // Each round builds a new table, so delays and positions left by the fancy round cannot
        // reach the plain one.
        SetUpTable();
        table->fancyDragging = fancy;
        CardRef cards[] = {Pile(6)->CardAt(0), Pile(6)->CardAt(1), Pile(6)->CardAt(2)};
        int delays[] = {0, 10, 20};
        for (int i = 0; i < 3; ++i) {
            cards[i]->delayAnimation = delays[i];
            SpriteOf(cards[i])->SetPosition(Target(cards[i]) + QVector3D(500, 0, 0));
        }
        table->isAnimating = true;
        // Holds the first step in which each card moved; -1 means not yet. The 40 steps leave room
        // for the longest delay of 20.
        int started[3] = {-1, -1, -1};
        for (int step = 0; step < 40; ++step) {
            table->_animateSprites();
            for (int i = 0; i < 3; ++i)
                if (started[i] < 0 && Away(cards[i]) < 499) started[i] = step;
        }
        if (fancy) {
            EXPECT_EQ(started[0], 0);
            EXPECT_EQ(started[1], 10);
            EXPECT_EQ(started[2], 20);
        } else {
            EXPECT_EQ(started[0], 0);
            EXPECT_EQ(started[1], 0);
            EXPECT_EQ(started[2], 0);
            // Without fancy dragging the delay is ignored, not counted down, so it still has its
            // first value.
            EXPECT_EQ(cards[2]->delayAnimation, 20);
        }
    }
}

TEST_F(AnimationTest, DraggedRunTrailsBehindTheLead) {
    SetUpTable();
    SetCards(4, "SK HQ CJ");
    table->CreateSprites();
    table->fancyDragging = true;
    Settle();
    Platform::Input& input = runtime.GetInput();
    QPointF p = PressPoint(SpriteOf(Pile(4)->CardAt(0)));
    input.PointerPressed(p);
    // The press alone does not show a drag; the test moves the pointer and then makes sure the
    // drag began before it looks at the followers.
    input.PointerMoved(p + QPointF(40, -30));
    ASSERT_EQ(DragDropCardsComponent::DraggedInstance, SpriteOf(Pile(4)->CardAt(0)));
    Frames(1);
    // Each card waits two steps more than the one before it in the run: 0, 2, 4.
    EXPECT_EQ(Pile(4)->CardAt(0)->delayAnimation, 0);
    EXPECT_EQ(Pile(4)->CardAt(1)->delayAnimation, 2);
    EXPECT_EQ(Pile(4)->CardAt(2)->delayAnimation, 4);
    EXPECT_TRUE(table->isAnimating);
    // Dragged cards are drawn above the table, their shadows below them.
    int phOrder = RendererOf(PlaceholderOf(Pile(4)))->sortingOrder;
    EXPECT_EQ(RendererOf(SpriteOf(Pile(4)->CardAt(2)))->sortingOrder, phOrder + 6000 + 4);
    EXPECT_TRUE(
        SpriteOf(Pile(4)->CardAt(1))->Children()[1]->GetComponent<SpriteRenderer>()->Enabled());
    // The followers hang below the lead and close in on it.
    for (int i = 0; i < 20; ++i) {
        input.PointerMoved(p + QPointF(40 + i, -30));
        Frames(1);
    }
    QVector3D lead = SpriteOf(Pile(4)->CardAt(0))->Position();
    QVector3D next = SpriteOf(Pile(4)->CardAt(1))->Position();
    // The tolerances allow for the followers still trailing, because the pointer moves one pixel
    // further in each of the 20 frames.
    EXPECT_NEAR(next.y(), lead.y() - 0.645f * SolitaireComponent::orthoScale(), 2.0);
    EXPECT_NEAR(next.x(), lead.x(), 5.0);
    // Released where the last move left the pointer, 40 + 19 = 59. The drop changes nothing: the
    // run goes back to its pile.
    input.PointerReleased(p + QPointF(59, -30));
    EXPECT_EQ(DragDropCardsComponent::DraggedInstance, nullptr);
    Settle();
    EXPECT_EQ(Pile(4)->Count(), 3);
    EXPECT_FLOAT_EQ(Away(Pile(4)->CardAt(2)), 0);
}

TEST_F(AnimationTest, SingleCardPilesDragOnlyTheCard) {
    SetUpTable();
    SetCards(4, "SK HQ CJ");
    Pile(4)->moveRule.singleCardOnly = true;
    table->CreateSprites();
    Settle();
    QVector3D above = SpriteOf(Pile(4)->CardAt(2))->Position();
    // The drag is set by hand, without any input. The field is static, so it has to be cleared at
    // the end or it would reach into the next test.
    DragDropCardsComponent::DraggedInstance = SpriteOf(Pile(4)->CardAt(1));
    SpriteOf(Pile(4)->CardAt(1))->SetPosition(above + QVector3D(300, 0, 0));
    for (int i = 0; i < 5; ++i)
        table->_animateSprites();
    // In a pile that moves runs this card would follow the dragged one below it; here it must not
    // move at all.
    EXPECT_EQ(SpriteOf(Pile(4)->CardAt(2))->Position(), above);
    DragDropCardsComponent::DraggedInstance = nullptr;
}

TEST_F(AnimationTest, WinCountedOnceTheLastCardSettles) {
    SetUpTable();
    for (int p : {1, 5, 6})
        SetCards(p, "");
    // The closed card gives the first deal something to turn over, which makes the move that
    // counts the game as played.
    SetCards(0, "-D2");
    std::string hearts, spades;
    for (char r : std::string("A23456789XJQ")) {
        hearts += std::string("H") + r + " ";
        spades += std::string("S") + r + " ";
    }
    SetCards(2, hearts);
    SetCards(3, spades + "SK");
    SetCards(4, "HK");
    table->CreateSprites();
    int winCalls = 0;
    table->onWin = [&winCalls] { ++winCalls; };
    // A first move, counted as played once it has settled.
    ASSERT_TRUE(table->ReshuffleAndDeal());
    Settle();
    EXPECT_EQ(Store().GetInt("no-such-game.played", 0), 1);
    ASSERT_FALSE(game->IsWon());
    // The king completes the hearts: twelve cards are there already and this is the thirteenth.
    ASSERT_TRUE(table->MoveAndBuild(Pile(4), 0, Pile(2)));
    Frames(1);
    // The engine finds the win with the next queued step; here it is found while the king
    // still travels.
    game->CheckWin();
    ASSERT_TRUE(game->IsWon());
    EXPECT_TRUE(table->isAnimating);
    // The engine already knows of the win, but neither the counter nor onWin may react before the
    // king has landed.
    EXPECT_EQ(Store().GetInt("no-such-game.won", 0), 0);
    EXPECT_EQ(winCalls, 0);
    Settle();
    EXPECT_EQ(Store().GetInt("no-such-game.played", 0), 1);
    EXPECT_EQ(Store().GetInt("no-such-game.won", 0), 1);
    EXPECT_TRUE(log.contains("you won!"));
    // Settling may run more than one step after the win, so the number of calls is noted here and
    // only the difference is checked later.
    int settledCalls = winCalls;
    EXPECT_GE(settledCalls, 1);
    Frames(5);
    EXPECT_EQ(Store().GetInt("no-such-game.won", 0), 1);
    EXPECT_GE(log.count("you won!"), 5);
    // Told in every step while won: the scene decides what a repeated call means.
    EXPECT_EQ(winCalls, settledCalls + 5);
}

TEST_F(AnimationTest, HeldKeyUndoesOnceAndOnlyWithTheDebugKeys) {
    SetUpTable();
    ASSERT_TRUE(table->ReshuffleAndDeal());
    ASSERT_TRUE(table->ReshuffleAndDeal());
    Settle();
    ASSERT_EQ(Pile(1)->Count(), 2);
    Platform::Input& input = runtime.GetInput();
    table->debugKeys = false;
    input.KeyPressed(Qt::Key_A);
    Frames(2);
    EXPECT_EQ(Pile(1)->Count(), 2);
    // The release needs a frame of its own so that the next press is seen as a new one.
    input.KeyReleased(Qt::Key_A);
    Frames(1);
    table->debugKeys = true;
    input.KeyPressed(Qt::Key_A);
    Frames(5);
    // Five frames with the key held undo one move only, 2 to 1. The next undo takes a release and
    // a new press.
    EXPECT_EQ(Pile(1)->Count(), 1);
    input.KeyReleased(Qt::Key_A);
    Frames(1);
    input.KeyPressed(Qt::Key_A);
    Frames(1);
    EXPECT_EQ(Pile(1)->Count(), 0);
    input.KeyReleased(Qt::Key_A);
    Frames(1);
    input.KeyPressed(Qt::Key_B);
    Frames(1);
    EXPECT_EQ(Pile(1)->Count(), 1);
    input.KeyReleased(Qt::Key_B);
}

TEST_F(AnimationTest, CountersAndPlayTime) {
    SetUpTable();
    QQmlEngine engine;
    QQmlComponent labels(&engine);
    labels.setData("import QtQuick\nItem { property alias moves: m; property alias time: t\n"
                   "Text { id: m } Text { id: t } }",
                   QUrl());
    // Declared after the engine, so it is destroyed before it. A mistake in the QML text gives a
    // null object, which the next line catches.
    std::unique_ptr<QObject> root(labels.create());
    ASSERT_TRUE(root);
    auto* moves = root->property("moves").value<QQuickItem*>();
    auto* time = root->property("time").value<QQuickItem*>();
    table->movesText = tableObject->AddComponent<Platform::Widget>(moves);
    table->timeText = scene->CreateObject("time")->AddComponent<Platform::Widget>(time);
    Frames(1);
    EXPECT_EQ(moves->property("text").toString(), "0");
    EXPECT_EQ(time->property("text").toString(), "0s");

    ASSERT_TRUE(table->ReshuffleAndDeal());
    Frames(1);
    // The move label follows after one frame, without waiting for the cards to settle.
    EXPECT_EQ(moves->property("text").toString(), "1");
    Settle();
    float before = game->Time();
    // Five seconds between two steps are a pause, not play.
    runtime.GetTime().time += 5;
    Frames(1);
    EXPECT_FLOAT_EQ(game->Time(), before);
    Frames(1);
    // The frame after the pause counts its usual 0.02 seconds again, so the jump is left out once
    // and not made up later.
    EXPECT_NEAR(game->Time(), before + 0.02f, 1e-4);
    game->time = 12.9f;
    Frames(1);
    // Whole seconds are cut off, not rounded: 12.9 plus one frame is 12.92 and still shows 12s.
    EXPECT_EQ(time->property("text").toString(), "12s");
}
