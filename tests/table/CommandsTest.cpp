// The player's commands: hints, undo and redo at rest, new game and restart, the free cell drop
// and the game kept across a reload of the scene.
#include "TableFixture.h"

#include "platform/Resources.h"

using namespace Felt;
using namespace SolitaireEngine;
using Platform::SceneObject;

class CommandsTest : public TableTest {
protected:
    // Nothing to deal and nothing on the piles but what a test lays out.
    void Empty() {
        for (int p = 0; p < int(game->stacks.size()); ++p)
            SetCards(p, "");
    }
    // The world rectangle a sprite object covers.
    static QRectF Cover(SceneObject* o) {
        QSizeF size = RendererOf(o)->BoundsSize();
        QVector3D c = o->Position();
        return QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(),
                      size.height());
    }
    // The arrow covers neither card and runs from the first towards the second.
    void ExpectClearArrow(SceneObject* from, SceneObject* to, const char* name) {
        std::vector<SceneObject*> parts = Arrow();
        ASSERT_GE(parts.size(), 2u) << name;
        for (SceneObject* part : parts) {
            EXPECT_FALSE(Cover(part).intersects(Cover(from))) << name;
            EXPECT_FALSE(Cover(part).intersects(Cover(to))) << name;
        }
        QVector3D way = to->Position() - from->Position();
        QVector3D along = parts.back()->Position() - parts.front()->Position();
        EXPECT_GT(QVector3D::dotProduct(way, along), 0) << name;
    }
    std::vector<SceneObject*> Arrow() const {
        std::vector<SceneObject*> parts;
        if (!table->hintLine) return parts;
        for (SceneObject* c : table->hintLine->Children())
            if (!c->IsDestroyed()) parts.push_back(c);
        return parts;
    }
};

TEST_F(CommandsTest, HintsCycleThroughTheSolversMoves) {
    Build(smallGame);
    Empty();
    SetCards(1, "CA");
    SetCards(4, "HQ");
    SetCards(5, "SK");
    table->CreateSprites();
    Settle();
    std::vector<Move> moves = game->solver.FindMoves();
    ASSERT_EQ(moves.size(), 2u);
    for (int k : {0, 1, 0}) {
        const Move& m = moves[size_t(k)];
        SceneObject* from = SpriteOf(m.fromStack->CardAt(m.cardIndex));
        SceneObject* to =
            m.toStack->Count() ? SpriteOf(m.toStack->TopCard()) : PlaceholderOf(m.toStack);
        table->Hint();
        ASSERT_NE(table->hintLine, nullptr);
        EXPECT_EQ(table->hintLine->name, "line");
        ExpectClearArrow(from, to, "hint");
        auto* r = RendererOf(Arrow().front());
        EXPECT_EQ(r->sortingOrder, 8000);
        EXPECT_EQ(r->color, (Platform::Color{1, 0.92156863f, 0.015686275f, 1}));
    }
    // The next step that settles the cards takes the arrow away.
    table->isAnimating = true;
    Frames(1);
    EXPECT_EQ(table->hintLine, nullptr);
}

TEST_F(CommandsTest, ArrowPartsByDistance) {
    Build(smallGame);
    Empty();
    SetCards(4, "HQ");
    SetCards(5, "SK");
    SetCards(6, "-C2");
    table->CreateSprites();
    Settle();
    const float os = SolitaireComponent::orthoScale();
    SceneObject* queen = SpriteOf(Pile(4)->TopCard());
    SceneObject* king = SpriteOf(Pile(5)->TopCard());
    // The parts fill the way left between the cards (a card is about 2.2 units wide here);
    // cards too close for that get two parts beside them.
    struct Case {
        float apart;
        size_t parts;
    };
    for (Case c : {Case{1.0f, 2}, Case{2.0f, 2}, Case{5.5f, 2}, Case{7.5f, 3}, Case{12.0f, 4}}) {
        queen->SetPosition(QVector3D(0, 0, 0));
        king->SetPosition(QVector3D(c.apart * os, 0, 0));
        table->Hint();
        EXPECT_EQ(Arrow().size(), c.parts) << c.apart;
        ExpectClearArrow(queen, king, "apart");
    }
    // Pointing right: the arrow's up direction turned a quarter clockwise.
    std::vector<SceneObject*> parts = Arrow();
    QVector3D up = parts[0]->localRotation.rotatedVector(QVector3D(0, 1, 0));
    EXPECT_NEAR(up.x(), 1, 1e-4);
    EXPECT_NEAR(parts[0]->localScale.x(), os, 1e-4);
}

TEST_F(CommandsTest, HintOntoAnEmptyPilePointsAtItsPlaceholder) {
    Build(smallGame);
    Empty();
    SetCards(4, "-D3 SK");
    SetCards(5, "-C4");
    table->CreateSprites();
    Settle();
    table->Hint();
    ExpectClearArrow(SpriteOf(Pile(4)->TopCard()), PlaceholderOf(Pile(6)), "empty pile");
}

// Upright, a card's target is often right below it: the arrow goes beside the two cards.
TEST_F(CommandsTest, TheHintArrowKeepsOffBothCardsInPortrait) {
    Build(smallGame, QSizeF(1080, 1920), 540);
    Empty();
    // The one move: a Queen onto a King, the Queen's card laid right above the King's.
    SetCards(4, "HQ");
    SetCards(5, "SK");
    SetCards(6, "DK");
    table->CreateSprites();
    Settle();
    ASSERT_EQ(game->solver.FindMoves().size(), 1u);
    SceneObject* queen = SpriteOf(Pile(4)->TopCard());
    SceneObject* king = SpriteOf(Pile(5)->TopCard());
    queen->SetPosition(king->Position() + QVector3D(0, float(Cover(king).height()) * 0.6f, 0));
    table->Hint();
    ExpectClearArrow(queen, king, "below");
}

TEST_F(CommandsTest, HintIgnoredWhileACardIsSelectedOrTheTableHasNoMove) {
    Build(smallGame);
    Empty();
    SetCards(4, "HQ");
    table->CreateSprites();
    table->Hint();
    EXPECT_EQ(table->hintLine, nullptr);
    SetCards(5, "SK");
    table->CreateSprites();
    CardComponent::SelectedInstance = SpriteOf(Pile(4)->TopCard());
    table->Hint();
    EXPECT_EQ(table->hintLine, nullptr);
    CardComponent::SelectedInstance = nullptr;
}

TEST_F(CommandsTest, UndoAndRedoOnlyAtRest) {
    Build(smallGame);
    Settle();
    ASSERT_TRUE(table->ReshuffleAndDeal());
    Settle();
    ASSERT_EQ(Pile(1)->Count(), 1);

    table->autoPlayFrames = 4;
    table->isAnimating = true;
    table->Undo();
    EXPECT_EQ(Pile(1)->Count(), 1);
    EXPECT_EQ(table->autoPlayFrames, 0);
    table->Redo();
    table->isAnimating = false;

    SceneObject* before = SpriteOf(Pile(4)->TopCard());
    table->Undo();
    EXPECT_EQ(Pile(1)->Count(), 0);
    // Undo rebuilds every sprite object and the cards stand at their places.
    EXPECT_NE(SpriteOf(Pile(4)->TopCard()), before);
    EXPECT_FALSE(table->IsBusy());
    table->autoPlayFrames = 4;
    table->Redo();
    EXPECT_EQ(Pile(1)->Count(), 1);
    EXPECT_EQ(table->autoPlayFrames, 4);
}

TEST_F(CommandsTest, UndoWithAQueuedStepPlaysItFirst) {
    Build(smallGame);
    SetCards(4, "SK");
    SetCards(5, "-D2 HQ");
    table->CreateSprites();
    Settle();
    ASSERT_TRUE(table->MoveAndBuild(Pile(5), 1, Pile(4)));
    ASSERT_FALSE(game->QueuedMoves().empty());
    table->isAnimating = false;
    table->Undo();
    EXPECT_TRUE(Pile(5)->TopCard()->open);
    EXPECT_EQ(Pile(4)->Count(), 2);
    Settle();
    table->Undo();
    EXPECT_EQ(Pile(4)->Count(), 1);
    EXPECT_EQ(Pile(5)->Count(), 2);
    EXPECT_FALSE(Pile(5)->CardAt(0)->open);
}

TEST_F(CommandsTest, NewGameAndRestartRebuildAndClearThePlayedFlag) {
    Build(smallGame);
    std::string deal = game->Print();
    ASSERT_TRUE(table->ReshuffleAndDeal());
    Settle();
    EXPECT_TRUE(table->didIncrementGamePlayed);
    table->Restart();
    EXPECT_FALSE(table->didIncrementGamePlayed);
    EXPECT_EQ(game->Print(), deal);
    EXPECT_EQ(Pile(1)->Count(), 0);
    table->autoPlayFrames = 3;
    table->NewGame(99);
    EXPECT_EQ(game->CurrentSeed(), 99);
    EXPECT_EQ(table->autoPlayFrames, 0);
    EXPECT_FALSE(table->IsBusy());
    std::string dealt = game->Print();
    table->NewGame(99);
    EXPECT_EQ(game->Print(), dealt);
}

TEST_F(CommandsTest, FreeCellDropCarriedThroughTheCells) {
    QString text = Platform::Resources::LoadText(QStringLiteral("games/freecell"));
    ASSERT_FALSE(text.isEmpty());
    std::string definition = text.toStdString();
    Build(definition.c_str(), QSizeF(1920, 1080), 540, "freecell");
    Empty();
    // Tableaus start at pile 8; the free cells (0 to 3) are empty.
    SetCards(8, "S9 H8");
    SetCards(9, "DX");
    for (int p = 10; p < 16; ++p)
        SetCards(p, "CK");
    table->CreateSprites();
    Settle();
    SceneObject* eight = SpriteOf(Pile(8)->CardAt(1));
    Drag(eight, SpriteOf(Pile(9)->TopCard())->Position());
    Settle();
    EXPECT_EQ(Pile(9)->Print(), "DX S9 H8");
    EXPECT_EQ(Pile(8)->Count(), 0);
}

TEST_F(CommandsTest, KeptGameContinuesOnTheNextTable) {
    Build(smallGame);
    ASSERT_TRUE(table->ReshuffleAndDeal());
    ASSERT_TRUE(table->ReshuffleAndDeal());
    Settle();
    game->time = 33;
    std::string position = game->Print();
    table->SaveGameState();
    ASSERT_NE(Context().keptGame, nullptr);

    Platform::Scene& next = runtime.NewEmptyScene(QStringLiteral("GameScene"));
    next.CreateObject("Main Camera")->AddComponent<Platform::Camera>()->orthographicSize = 540;
    auto* t = next.CreateObject("Table")->AddComponent<SolitaireComponent>();
    t->gameFile = QStringLiteral("klondike");
    next.RunStarts();
    EXPECT_EQ(Context().keptGame, nullptr);
    ASSERT_NE(t->game, nullptr);
    EXPECT_EQ(t->game->Print(), position);
    EXPECT_EQ(t->game->Moves(), 2);
    EXPECT_FLOAT_EQ(t->game->Time(), 33);
    EXPECT_NE(t->game->StackAt(1)->TopCard()->viewObject, nullptr);
}

TEST_F(CommandsTest, RebuildDropsTheSelectionAndTheDrag) {
    Build(smallGame);
    Settle();
    // The sprite objects go with a rebuild; input state must not keep pointing at them.
    Tap(SpriteOf(Pile(4)->TopCard()));
    ASSERT_NE(CardComponent::SelectedInstance, nullptr);
    table->NewGame(5);
    EXPECT_EQ(CardComponent::SelectedInstance, nullptr);
    Frames(3);
    QPointF p = PressPoint(SpriteOf(Pile(4)->TopCard()));
    runtime.GetInput().PointerPressed(p);
    runtime.GetInput().PointerMoved(p + QPointF(50, 0));
    ASSERT_NE(DragDropCardsComponent::DraggedInstance, nullptr);
    table->Restart();
    EXPECT_EQ(DragDropCardsComponent::DraggedInstance, nullptr);
    Frames(3);
    runtime.GetInput().PointerMoved(p + QPointF(90, 0));
    runtime.GetInput().PointerReleased(p + QPointF(90, 0));
    Settle();
    EXPECT_EQ(game->Moves(), 0);
}
