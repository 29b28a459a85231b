#include "TableFixture.h"

#include "platform/DrawState.h"
#include "platform/Widget.h"
#include "table/AutoPlayer.h"
#include "table/CardComponent.h"
#include "widgets/FadeInComponent.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <cmath>
#include <memory>

using namespace Felt;
using Platform::Component;
using Platform::Runtime;

namespace {

const QSizeF screen(1920, 1080);

} // namespace

// A table left alone costs no steps and no drawing; what moves still gets both.
class TableRestTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        Build(smallGame, screen);
        Settle();
        Calm();
        Drawn();
    }
    void Calm() { Frames(Runtime::wakeFrames + 1); }
    bool Drawn() { return drawn.Changed(scene, screen); }
    // Steps until the runtime rests; counts the frames that changed the picture.
    int StepUntilRest(int& redrawn, int limit = 1000) {
        int frames = 0;
        redrawn = 0;
        while (!runtime.AtRest() && frames < limit) {
            Frames(1);
            ++frames;
            if (Drawn()) ++redrawn;
        }
        return frames;
    }

    Platform::DrawState drawn;
};

TEST_F(TableRestTest, ASettledTableAsksForNothing) {
    EXPECT_TRUE(runtime.AtRest());
    EXPECT_EQ(runtime.NextChangeTime(), Component::never) << "no clock before the first move";
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        ASSERT_FALSE(Drawn()) << "frame " << i;
        ASSERT_TRUE(runtime.AtRest()) << "frame " << i;
    }
}

TEST_F(TableRestTest, ADealGlidesWithAStepAndAPictureEveryFrameThenRests) {
    // A command from code, not from input: the pending redraw alone must keep the steps going.
    ASSERT_TRUE(table->ReshuffleAndDeal());
    EXPECT_FALSE(runtime.AtRest());
    int redrawn = 0;
    int frames = StepUntilRest(redrawn);
    EXPECT_GT(frames, 5);
    EXPECT_LT(frames, 1000);
    // Every frame of the glide shows the card somewhere new; the last one shows it placed.
    EXPECT_GE(redrawn, frames - 1 - Runtime::wakeFrames);
    EXPECT_FALSE(table->IsBusy());
    for (const auto& pile : game->stacks)
        for (const auto& card : pile->cards)
            EXPECT_EQ(SpriteOf(card)->Position().toVector2D(), QVector2D(card->x, card->y));
    Frames(1);
    EXPECT_FALSE(Drawn());
}

TEST_F(TableRestTest, AFadeStepsItsFramesAndDrawsEachOne) {
    auto* fade = cameraObject->AddComponent<FadeInComponent>();
    Frames(1);
    int frames = 0;
    while (fade->Fading() && frames < 100) {
        EXPECT_FALSE(runtime.AtRest()) << "frame " << frames;
        Frames(1);
        EXPECT_TRUE(Drawn()) << "frame " << frames;
        ++frames;
    }
    EXPECT_GE(frames, 16) << "the fade keeps its length";
    Calm();
    EXPECT_TRUE(runtime.AtRest());
}

TEST_F(TableRestTest, TheRunningClockWakesTheTableOnceASecond) {
    QQmlEngine engine;
    QQmlComponent label(&engine);
    label.setData("import QtQuick\nText {}", QUrl());
    std::unique_ptr<QObject> item(label.create());
    ASSERT_TRUE(item);
    auto* text = qobject_cast<QQuickItem*>(item.get());
    table->timeText = scene->CreateObject("time")->AddComponent<Platform::Widget>(text);
    Frames(1);
    EXPECT_EQ(runtime.NextChangeTime(), Component::never) << "the clock waits for a move";

    ASSERT_TRUE(table->ReshuffleAndDeal());
    Settle();
    Calm();
    ASSERT_TRUE(runtime.AtRest());
    for (int second = 0; second < 3; ++second) {
        SCOPED_TRACE(second);
        double now = runtime.GetTime().time;
        double next = runtime.NextChangeTime();
        ASSERT_GT(next, now);
        ASSERT_LE(next, now + 1.01);
        QString before = text->property("text").toString();
        // The frame driver sleeps until then: one frame as long as the sleep.
        clock.StepFrames(1, next - now);
        // The whole sleep counts as play, and the text shows the next second.
        EXPECT_NEAR(game->Time(), std::trunc(before.chopped(1).toFloat()) + 1, 0.02);
        EXPECT_EQ(text->property("text").toString(),
                  QString::number(before.chopped(1).toInt() + 1) + "s");
        EXPECT_TRUE(runtime.AtRest());
    }
}

TEST_F(TableRestTest, ASelectedCardHangsStillWithoutSteps) {
    const auto& card = Pile(4)->TopCard();
    Platform::SceneObject* sprite = SpriteOf(card);
    Tap(sprite);
    ASSERT_EQ(CardComponent::SelectedInstance, sprite);
    int redrawn = 0;
    int frames = StepUntilRest(redrawn);
    EXPECT_GT(redrawn, 3) << "the card lifts";
    ASSERT_LT(frames, 1000) << "a selection kept the loop stepping";
    // Still selected, still lifted, and nothing more to step or draw.
    EXPECT_EQ(CardComponent::SelectedInstance, sprite);
    EXPECT_NE(sprite->Position().toVector2D(), QVector2D(card->x, card->y));
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        ASSERT_FALSE(Drawn()) << "frame " << i;
        ASSERT_TRUE(runtime.AtRest()) << "frame " << i;
    }
    // Tapped again it lets go: the card glides back and the table rests once more.
    Tap(sprite);
    EXPECT_EQ(CardComponent::SelectedInstance, nullptr);
    EXPECT_FALSE(runtime.AtRest());
    StepUntilRest(redrawn);
    EXPECT_GT(redrawn, 3);
    EXPECT_EQ(sprite->Position().toVector2D(), QVector2D(card->x, card->y));
}

TEST_F(TableRestTest, AnAutoPlayerKeepsTheStepsGoingWhileItPlays) {
    auto* player = tableObject->AddComponent<AutoPlayer>();
    // This game always has a move or a redeal: the player never lets the loop sleep.
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        ASSERT_FALSE(runtime.AtRest()) << "frame " << i;
    }
    EXPECT_GT(game->Moves(), 0);

    // Without a game (a table between two) it waits, and the loop may sleep.
    table->game.reset();
    int frames = 0;
    while (!runtime.AtRest() && frames < 1000) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(runtime.AtRest());
    EXPECT_FALSE(player->NeedsSteps());
}
