#pragma once

#include "Fixture.h"

#include "engine/game/SolGame.h"
#include "platform/Camera.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "table/CardComponent.h"
#include "table/DragDropCardsComponent.h"
#include "table/SolitaireComponent.h"

#include <QSizeF>

#include <string>

// A patience with every kind of pile the table draws differently: a stock, a horizontal waste,
// two foundations and three tableaus.
inline const char* const smallGame = R"(game Small
type test
size 6 3

build allownone
move allownone
stock 0 0

build allownone
move topcardonly
waste 1 0

build ascending samesuit startace
move topcardonly
win ascending samesuit totalcards:13
foundation 4 0
foundation 5 0

build descending alternatecolor startking
move descending alternatecolor
tableau 0 1
tableau 1 1
tableau 2 1

attach 1 to 0

adddeck 0 closed
shuffle 0
deal 0 to 4 1 open
deal 0 to 5 1
deal 0 to 5 1 open
deal 0 to 6 2
deal 0 to 6 1 open
)";

// A table in an empty scene with a main camera, on the manual clock. The game is made here and
// handed to the table, whose own loading then finds no definition and keeps it.
class TableTest : public FrontendTest {
protected:
    void Build(const char* definition, QSizeF screen = QSizeF(1920, 1080), float halfHeight = 540,
               const std::string& file = "small", int32_t seed = 1) {
        runtime.SetScreenSize(screen);
        scene = &runtime.NewEmptyScene(QStringLiteral("Scenes/GameScene"));
        cameraObject = scene->CreateObject(QStringLiteral("Main Camera"));
        camera = cameraObject->AddComponent<Platform::Camera>();
        camera->orthographicSize = halfHeight;
        tableObject = scene->CreateObject(QStringLiteral("Table"));
        table = tableObject->AddComponent<Felt::SolitaireComponent>();
        table->cardset = QStringLiteral("cardset4");
        table->placeHolder = Platform::Resources::LoadSprite(QStringLiteral("sprites/placeholder"));
        table->gameFile = QStringLiteral("no-such-game");
        auto g = SolitaireEngine::SolGame::InstantiateGame(file);
        g->LoadText(definition);
        g->NewGame(seed);
        game = g.get();
        table->game = std::move(g);
        scene->RunStarts();
    }

    SolitaireEngine::SolStack* Pile(int i) const { return game->StackAt(i); }
    static Platform::SceneObject* SpriteOf(const SolitaireEngine::CardRef& c) {
        return static_cast<Platform::SceneObject*>(c->viewObject);
    }
    static Platform::SceneObject* PlaceholderOf(const SolitaireEngine::SolStack* s) {
        return static_cast<Platform::SceneObject*>(s->viewObject);
    }
    static Platform::SpriteRenderer* RendererOf(Platform::SceneObject* o) {
        return o->GetComponent<Platform::SpriteRenderer>();
    }
    // Replaces a pile's cards by the notation; '-' before a card turns it face down.
    void SetCards(int pile, const std::string& cards) {
        SolitaireEngine::SolStack* s = Pile(pile);
        s->Clear();
        size_t at = 0;
        while (at < cards.size()) {
            size_t end = cards.find(' ', at);
            if (end == std::string::npos) end = cards.size();
            std::string word = cards.substr(at, end - at);
            at = end + 1;
            if (word.empty()) continue;
            bool closed = word[0] == '-';
            auto card = SolitaireEngine::CardRef::New(closed ? word.substr(1) : word);
            card->open = !closed;
            s->cards.push_back(std::move(card));
        }
    }

    // Runs fixed steps until no card travels and no follow-up move waits.
    int Settle(int limit = 3000) {
        int steps = 0;
        while (table->IsBusy() && steps < limit) {
            Frames(1);
            ++steps;
        }
        Frames(1);
        return steps;
    }

    QPointF ScreenOf(const QVector3D& world) const { return camera->WorldToScreenPoint(world); }

    // A screen point where `o` is the topmost card sprite: the visible part of a fanned card.
    QPointF PressPoint(Platform::SceneObject* o) {
        QSizeF size = RendererOf(o)->BoundsSize();
        QVector3D centre = o->Position();
        for (float fy : {0.45f, 0.3f, 0.0f, -0.3f, -0.45f})
            for (float fx : {0.0f, -0.4f, -0.2f, 0.2f, 0.4f}) {
                QPointF p = ScreenOf(
                    centre + QVector3D(fx * float(size.width()), fy * float(size.height()), 0));
                auto hits = runtime.GetInput().ObjectsAt(p);
                if (!hits.empty() && hits.front() == o) return p;
            }
        ADD_FAILURE() << "no visible point on " << o->name.toStdString();
        return ScreenOf(centre);
    }

    void Tap(Platform::SceneObject* o) {
        QPointF p = PressPoint(o);
        runtime.GetInput().PointerPressed(p);
        runtime.GetInput().PointerReleased(p);
    }

    // Presses `o`, drags it until its centre lies on `onto` and lets go.
    void Drag(Platform::SceneObject* o, QVector3D onto) {
        Platform::Input& input = runtime.GetInput();
        QPointF p = PressPoint(o);
        QPointF offset = p - ScreenOf(o->Position());
        input.PointerPressed(p);
        QPointF end = ScreenOf(onto) + offset;
        for (int i = 1; i <= 4; ++i) {
            input.PointerMoved(p + (end - p) * (i / 4.0));
            Frames(1);
        }
        input.PointerReleased(end);
    }

    Platform::Scene* scene = nullptr;
    Platform::SceneObject* cameraObject = nullptr;
    Platform::Camera* camera = nullptr;
    Platform::SceneObject* tableObject = nullptr;
    Felt::SolitaireComponent* table = nullptr;
    SolitaireEngine::SolGame* game = nullptr;
};
