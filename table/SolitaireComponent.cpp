#include "table/SolitaireComponent.h"

#include "engine/base/Utility.h"
#include "engine/cards/Rand.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Widget.h"
#include "settings/AppContext.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"
#include "settings/StatsComponent.h"
#include "table/CardComponent.h"
#include "table/DragDropCardsComponent.h"
#include "widgets/FadeInComponent.h"
#include "widgets/SoundEffectsComponent.h"

#include <QGuiApplication>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Felt {

using namespace Platform;
using SolitaireEngine::Card;
using SolitaireEngine::CardRef;
using SolitaireEngine::SolGame;
using SolitaireEngine::SolStack;

float SolitaireComponent::_orthoScale = 1;

namespace {

constexpr float radToDeg = 57.29578f;
const Color placeholderColor{0.2f, 0.2f, 0.2f, 0.7f};
const Color shadowColor{0, 0, 0, 0.5f};
const Color hintColor{1, 0.92156863f, 0.015686275f, 1};
// Sprites made for a camera of half-height 5 draw at 100 pixels per unit; the hint arrow is one,
// scaled by orthoScale like every other offset of the table.
constexpr double hintArrowPixelsPerUnit = 100;

SceneObject* _object(void* viewObject) {
    return static_cast<SceneObject*>(viewObject);
}

SpriteRenderer* _renderer(SceneObject* o) {
    return o ? o->GetComponent<SpriteRenderer>() : nullptr;
}

// The design child is the first child of a sprite object, the shadow the second.
SpriteRenderer* _childRenderer(SceneObject* o, size_t which) {
    if (!o || o->Children().size() <= which) return nullptr;
    return o->Children()[which]->GetComponent<SpriteRenderer>();
}

QQuaternion _angle(float degrees) {
    return QQuaternion::fromAxisAndAngle(0, 0, 1, degrees);
}

QString _gameResource(QString file) {
    return QStringLiteral("games/") + file.remove(QStringLiteral(".txt"));
}

void _forwardEngineLog() {
    SolitaireEngine::Utility::SetLogSink([](std::string_view entry) {
        Platform::Log(QString::fromUtf8(entry.data(), entry.size()));
    });
}

} // namespace

// ---- Start and layout ------------------------------------------------------------------------

void SolitaireComponent::Start() {
    _forwardEngineLog();
    SetLogEnabled(false);
    GetRuntime().GetServices().KeepAwake(true);
    GetRuntime().GetInput().SetLayerEnabled(cardLayer, true);

    statsComponent = GetComponent<StatsComponent>();
    if (!statsComponent) statsComponent = Object().AddComponent<StatsComponent>();

    if (Camera* cam = _getCamera()) {
        cam->Object().SetPosition(QVector3D(0, 0, -10));
        _orthoScale = cam->orthographicSize / 5;
    }
    if (!previewOnly && !GetComponent<DragDropCardsComponent>())
        Object().AddComponent<DragDropCardsComponent>();

    PreferenceStore& store = PreferenceStore::Shared();
    if (cardback.isEmpty())
        cardback =
            QStringLiteral("cardBack") + QString::number(store.GetInt(PreferenceKeys::cardBack, 0));
    cardBackSprites = Resources::LoadSprites(QStringLiteral("cardsets/") + cardback);
    if (cardfront.isEmpty())
        cardfront = QStringLiteral("cardFront") +
                    QString::number(store.GetInt(PreferenceKeys::cardFront, 0));
    cardFrontSprite = Resources::LoadSprite(QStringLiteral("cardsets/") + cardfront);
    if (cardbg.isEmpty())
        cardbg = QStringLiteral("bg") + QString::number(store.GetInt(PreferenceKeys::bg, 0));
    bgSprite = Resources::LoadSprite(QStringLiteral("cardsets/") + cardbg);
    spriteIndices.LoadIndices(cardset.toStdString());

    QString file = gameFile;
    if (file.isEmpty()) file = store.GetString(PreferenceKeys::defaultGame, {});
    if (file.isEmpty()) file = QString::fromLatin1(PreferenceKeys::defaultGameFallback);
    LoadGame(file);

    if (!previewOnly) {
        messyCards = store.GetInt(PreferenceKeys::messyCards, 0) != 0;
        fancyDragging = store.GetInt(PreferenceKeys::fancyDrag, 0) != 0;
    }
    Recalculate();
    if (SpriteRenderer* r = _renderer(bg)) r->sprite = bgSprite;
    _fitBackground();
}

void SolitaireComponent::OnDestroy() {
    // The layer switch belongs to the runtime and outlives this table.
    GetRuntime().GetInput().SetLayerEnabled(cardLayer, true);
    if (CardComponent::SelectedInstance && Object().IsAncestorOf(CardComponent::SelectedInstance))
        CardComponent::SelectedInstance = nullptr;
    if (DragDropCardsComponent::DraggedInstance &&
        Object().IsAncestorOf(DragDropCardsComponent::DraggedInstance))
        DragDropCardsComponent::DraggedInstance = nullptr;
}

bool SolitaireComponent::IsBusy() const {
    if (!game) return false;
    if (isAnimating || !game->QueuedMoves().empty()) return true;
    // A kept game still names the sprites of the table before until this one builds its own.
    if (!spritesBuilt) return false;
    // New targets wait for the next step to set the cards moving.
    for (const auto& pile : game->stacks)
        for (const CardRef& card : pile->cards) {
            SceneObject* o = _object(card->viewObject);
            if (!o) break;
            QVector3D p = o->Position();
            if (p.x() != card->x || p.y() != card->y) return true;
        }
    return false;
}

void SolitaireComponent::LoadGame(const QString& file) {
    gameFile = file;
    if (RestoreGameState()) return;
    QString text = Resources::LoadText(_gameResource(file));
    if (text.isNull()) return;
    std::unique_ptr<SolGame> g = SolGame::InstantiateGame(file.toStdString());
    g->LoadText(text.toStdString());
    g->NewGame(startSeed);
    game = std::move(g);
}

Camera* SolitaireComponent::_getCamera() const {
    if (SceneObject* parent = Object().Parent())
        if (auto* cam = parent->GetComponent<Camera>()) return cam;
    return GetScene().MainCamera();
}

void SolitaireComponent::Recalculate() {
    QSizeF screen = GetRuntime().ScreenSize();
    screenWidth = float(screen.width());
    screenHeight = float(screen.height());
    CreateSprites();
}

void SolitaireComponent::_fitBackground() {
    SpriteRenderer* r = _renderer(bg);
    if (!r || !r->sprite) return;
    QSizeF size = r->sprite->Size();
    if (size.width() <= 0 || size.height() <= 0) return;
    float f = std::max((horizontalSize + width) / float(size.width()),
                       (verticalSize + bannerHeight) / float(size.height()));
    // Wide enough for the whole view, which is wider than the layout area by the banner's share.
    Camera* cam = _getCamera();
    float visibleWidth = cam && screenHeight > 0
                             ? 2 * cam->orthographicSize * screenWidth / screenHeight
                             : horizontalSize + width;
    float fx = std::max(f, visibleWidth / float(size.width()));
    bg->localScale = QVector3D(fx, f, f);
}

void SolitaireComponent::CreateSprites() {
    Log(QStringLiteral("CreateSprites"));
    Camera* cam = _getCamera();
    float half = cam ? cam->orthographicSize : 5;
    verticalSize = 2 * half - bannerHeight;
    horizontalSize = verticalSize * screenWidth / screenHeight - width;
    Log(QStringLiteral("(") + QString::number(horizontalSize) + QStringLiteral(",") +
        QString::number(verticalSize) + QStringLiteral(")"));
    _fitBackground();

    if (!game) return;
    if (!cardBackSprites.empty() && cardBackSprites[0]) {
        QSizeF c = cardBackSprites[0]->Size();
        cardScale = std::min(horizontalSize / (game->width + 0.5f) / float(c.width()),
                             verticalSize / (game->height + 0.25f) / float(c.height()));
        _fitCardSheet(half);
    }

    // A selection or drag refers to sprite objects about to go; dropping it here keeps the
    // input state from pointing at destroyed objects.
    CardComponent::SelectedInstance = nullptr;
    DragDropCardsComponent::DraggedInstance = nullptr;
    if (auto* input = GetComponent<DragDropCardsComponent>()) input->pointerObject = nullptr;
    for (SceneObject* child : Object().Children())
        if (!child->IsDestroyed()) child->Destroy();
    hintLine = nullptr;

    for (const auto& pile : game->stacks) {
        SceneObject* ph =
            _createCardSprite(nullptr, QStringLiteral("placeholder"), spriteIndices.GetIndex(53));
        pile->viewObject = ph;
        SpriteRenderer* r = _renderer(ph);
        r->color = placeholderColor;
        if (pile->noPlaceholder) r->SetEnabled(false);
        for (const CardRef& card : pile->cards) {
            int idx = card->GetIndex();
            card->viewObject =
                _createCardSprite(card.get(), QStringLiteral("card_") + QString::number(idx), idx);
        }
    }
    isAnimating = false;
    spritesBuilt = true;

    size_t live = 0;
    for (SceneObject* child : Object().Children())
        if (!child->IsDestroyed()) ++live;
    SolitaireEngine::Rand seeds(1);
    cardSeeds.resize(std::max<size_t>(live, 52));
    for (float& s : cardSeeds)
        s = float(seeds.NextDouble());
    UpdateSprites(true);
}

void SolitaireComponent::_fitCardSheet(float halfHeight) {
    // The sheet is decoded at about the size the cards are drawn: a smaller picture holds less
    // memory and looks sharper than one the renderer shrinks without mipmaps.
    double devicePixels = qApp ? qApp->devicePixelRatio() : 1.0;
    double perSheetPixel = double(cardScale) * screenHeight / (2 * halfHeight) * devicePixels;
    if (previewOnly) perSheetPixel *= previewScale;
    double wanted = std::clamp(std::ceil(perSheetPixel * 8) / 8, 0.125, 1.0);
    if (wanted == sheetScale) return;
    std::vector<SpritePtr> sheet =
        Resources::LoadSprites(QStringLiteral("cardsets/") + cardback, wanted);
    if (sheet.size() != cardBackSprites.size()) return;
    cardBackSprites = std::move(sheet);
    sheetScale = wanted;
}

SceneObject* SolitaireComponent::_createCardSprite(const Card*, const QString& name,
                                                   int spriteIndex) {
    static SolitaireEngine::Tableau blankPile;
    SceneObject* o = GetScene().CreateObject(name, &Object());
    auto* r = o->AddComponent<SpriteRenderer>();
    if (name == QLatin1String("placeholder")) {
        r->sprite = placeHolder;
    } else {
        int sheet = spriteIndices.GetIndex(spriteIndex);
        if (sheet >= 0 && sheet < int(cardBackSprites.size())) r->sprite = cardBackSprites[sheet];
    }
    auto* comp = o->AddComponent<CardComponent>();
    comp->Init(game.get(), &blankPile, CardRef::New(), 0);

    SceneObject* design = GetScene().CreateObject(name + QStringLiteral("_design"), o);
    auto* dr = design->AddComponent<SpriteRenderer>();
    dr->sprite = cardFrontSprite;
    dr->SetEnabled(false);
    SceneObject* shadow = GetScene().CreateObject(name + QStringLiteral("_shadow"), o);
    auto* sr = shadow->AddComponent<SpriteRenderer>();
    int shadowSheet = spriteIndices.GetIndex(SolitaireEngine::Cardset::shadow);
    if (shadowSheet >= 0 && shadowSheet < int(cardBackSprites.size()))
        sr->sprite = cardBackSprites[shadowSheet];
    sr->color = shadowColor;
    sr->SetEnabled(false);
    return o;
}

float SolitaireComponent::_layoutXtoScreen(float x) const {
    float w = game ? game->width : 1;
    return (x + 0.5f) * (horizontalSize / w) - horizontalSize * 0.5f;
}

float SolitaireComponent::_layoutYtoScreen(float y) const {
    float r = y;
    float h = game ? game->height : 1;
    if (screenHeight > screenWidth) {
        r += 0.25f;
        h += 2;
        if (previewOnly) {
            r += 0.25f;
            h += 2;
        }
    }
    return (h * 0.5f - (r + 0.5f)) * (verticalSize / h);
}

float SolitaireComponent::_getJitter(int idx) const {
    if (idx < 0) idx = 0;
    if (cardSeeds.empty()) return 0;
    if (idx >= int(cardSeeds.size())) idx = int(cardSeeds.size()) - 1;
    return cardSeeds[size_t(idx)] * 6 - 3;
}

void SolitaireComponent::UpdateSprites(bool forcePositions) {
    if (forcePositions) isAnimating = false;
    if (!game) return;
    const float W = game->width;
    const float H = game->height;
    const float os = _orthoScale;
    for (const auto& pilePtr : game->stacks) {
        SolStack* pile = pilePtr.get();
        float X = _layoutXtoScreen(pile->x);
        float Y = _layoutYtoScreen(pile->y);
        float s = 1;
        if (previewOnly && previewArea && screenWidth > 0 && screenHeight > 0) {
            previewArea->setVisible(false);
            // The area's corners in screen pixels, origin at the bottom left.
            QRectF rect = previewArea->mapRectToScene(
                QRectF(0, 0, previewArea->width(), previewArea->height()));
            float left = float(rect.left());
            float bottom = screenHeight - float(rect.bottom());
            float w = float(rect.width());
            float h = float(rect.height());
            previewScale = w / screenWidth;
            if (previewScale < h / screenHeight) previewScale = 0.5f * h / screenHeight;
            s = previewScale;
            X = X * s + ((left + w * 0.5f) / screenWidth * horizontalSize - horizontalSize * 0.5f);
            Y = Y * s + ((bottom + h * 0.5f) / screenHeight * verticalSize - verticalSize * 0.5f);
        }
        SceneObject* ph = _object(pile->viewObject);
        if (!ph) break;
        ph->SetPosition(QVector3D(X, Y, 0));
        ph->localScale = QVector3D(s * cardScale, s * cardScale, s * cardScale);
        SpriteRenderer* phr = _renderer(ph);
        int phOrder = cardsSortingOrder + int(pile->x + pile->y * W * 104);
        if (phr) {
            phr->sortingOrder = phOrder;
            if (pile->hidden) phr->SetEnabled(false);
        }
        if (messyCards) ph->SetLocalAngle(_getJitter(pile->id));
        if (auto* pc = ph->GetComponent<CardComponent>()) {
            CardRef blank = CardRef::New();
            blank->x = X;
            blank->y = Y;
            pc->Init(game.get(), pile, blank, 0);
        }

        const bool isStock = typeid(*pile) == typeid(SolitaireEngine::Talon);
        const bool horizontal = pile->orientation == SolitaireEngine::StackOrientation::Horizontal;
        const int n = pile->Count();
        int shown = pile->showCards;
        if (shown == -1 || shown == 0) shown = 26;
        int order = phOrder + 1;
        float squeeze = 1.0f;
        float offset = 0.0f;
        const float bottom = (H * 0.5f - (H - 1 + 0.5f)) * (verticalSize / H);
        int i = 0;
        while (i < n) {
            bool drawn = true;
            float dy = squeeze * offset * -0.45f;
            if (i <= n - shown) {
                dy = 0;
                offset = 0;
                drawn = i > n - shown - 3;
            }
            float dx = 0;
            if (horizontal) {
                dy = 0;
                dx = offset * 0.35f;
            }
            float cardY = Y + dy;
            if (squeeze > 0.5f && cardY < bottom) {
                // The fan runs off the table: lay the whole pile out again, tighter.
                squeeze -= 0.01f;
                offset = 0;
                order = phOrder + 1;
                i = 0;
                continue;
            }
            const Card& card = *pile->cards[size_t(i)];
            bool stockLimit = offset <= 1.0f;
            float step = (card.open ? 1.0f : 0.65f) * os;
            SceneObject* so = _object(card.viewObject);
            if (!so) break;
            pile->cards[size_t(i)]->x = X + dx;
            pile->cards[size_t(i)]->y = cardY;
            if (forcePositions) so->SetPosition(QVector3D(X + dx, cardY, 0));
            so->localScale = QVector3D(s * cardScale, s * cardScale, s * cardScale);
            bool visible = drawn && (!isStock || stockLimit);
            if (SpriteRenderer* r = _renderer(so)) {
                r->sortingOrder = order;
                int sheet = spriteIndices.GetIndex(card.open ? card.GetIndex() : 52);
                if (sheet == 53)
                    r->sprite = placeHolder;
                else if (sheet >= 0 && sheet < int(cardBackSprites.size()))
                    r->sprite = cardBackSprites[size_t(sheet)];
                r->SetEnabled(visible);
            }
            so->localRotation = messyCards ? _angle(_getJitter(card.GetIndex())) : QQuaternion();
            if (SpriteRenderer* design = _childRenderer(so, 0)) {
                design->sortingOrder = order + 1;
                design->SetEnabled(visible && !card.open);
                if (cardBackColor.a != 0) design->color = cardBackColor;
            }
            if (SpriteRenderer* shadow = _childRenderer(so, 1)) shadow->SetEnabled(false);
            if (auto* comp = so->GetComponent<CardComponent>())
                comp->Init(game.get(), pile, pile->cards[size_t(i)], i);
            ++i;
            order += 2;
            offset += step;
        }
    }
}

// ---- Frame loop ------------------------------------------------------------------------------

void SolitaireComponent::FixedUpdate() {
    QSizeF screen = GetRuntime().ScreenSize();
    if (screenWidth != float(screen.width()) || screenHeight != float(screen.height()))
        Recalculate();
    _getKeyInput();
    if (!game) return;
    if (autoPlayFrames >= 1 && !isAnimating) {
        --autoPlayFrames;
        if (game->CanAutoPlay() && game->AutoPlay())
            SoundEffectsComponent::PlayEffect(SoundEffect::MoveCard);
    }
    _animateSprites();
    if (game->IsWon()) {
        if (isAnimating) {
            _updateGameStats();
            return;
        }
        if (!didIncrementGameWon) {
            didIncrementGameWon = true;
            statsComponent->IncrementGamesWon(gameFile);
            game->UpdateTime(float(GetRuntime().GetTime().time));
            statsComponent->RecordWin(gameFile, int(std::trunc(game->Time())), game->Moves());
        }
        OnWin();
    }
    if (!isAnimating && !didIncrementGamePlayed && game->history.Count() >= 1) {
        didIncrementGamePlayed = true;
        statsComponent->IncrementGamesPlayed(gameFile);
    }
    _updateGameStats();
}

void SolitaireComponent::_getKeyInput() {
    if (!debugKeys) return;
    Input& input = GetRuntime().GetInput();
    if (hasKeyDown) {
        if (!input.AnyKey()) hasKeyDown = false;
        return;
    }
    hasKeyDown = input.AnyKey();
    if (!game) return;
    if (input.KeyDown(Qt::Key_A)) {
        if (game->Undo()) CreateSprites();
    } else if (input.KeyDown(Qt::Key_B)) {
        if (game->Redo()) CreateSprites();
    } else if (input.KeyDown(Qt::Key_C)) {
        game->ReshuffleAndDeal();
    }
}

void SolitaireComponent::_animateSprites() {
    if (!game) return;
    if (!DragDropCardsComponent::DraggedInstance && game->RequiresGraphicsUpdate()) {
        isAnimating = true;
        UpdateSprites(false);
        return;
    }
    if (DragDropCardsComponent::DraggedInstance || CardComponent::SelectedInstance) {
        _followMode();
        return;
    }
    if (!isAnimating && !previewOnly && game->HasQueuedMoves()) {
        isAnimating = true;
        return;
    }
    GetRuntime().GetInput().SetLayerEnabled(cardLayer, !isAnimating);
    if (!isAnimating) return;
    _settleMode();
}

void SolitaireComponent::_followMode() {
    _removeHint();
    isAnimating = true;
    SceneObject* dragged = DragDropCardsComponent::DraggedInstance;
    const bool isSelected = CardComponent::SelectedInstance != nullptr;
    SceneObject* lead = dragged ? dragged : CardComponent::SelectedInstance;
    auto* lc = lead->GetComponent<CardComponent>();
    if (!lc || !lc->stack) return;
    const float os = _orthoScale;
    if (!dragged && lc->card) {
        QVector3D p = lead->Position();
        QVector3D lift(lc->card->x - 0.2f * os, lc->card->y + 0.2f * os, 0);
        lead->SetPosition(p + (lift - p) * 0.25f);
    }
    SolStack* pile = lc->stack;
    const int leadIndex = lc->cardIndex;
    QVector3D leadPosition;
    SpriteRenderer* phr = _renderer(_object(pile->viewObject));
    int order = (phr ? phr->sortingOrder : cardsSortingOrder) + dragSortingOrder;
    const QVector3D shadowOffset(0.05f * os, -0.05f * os, 0);
    SceneObject* previous = nullptr;
    for (int i = leadIndex; i < pile->Count(); ++i) {
        Card& card = *pile->cards[size_t(i)];
        SceneObject* so = _object(card.viewObject);
        if (!so) break;
        QVector3D follow;
        if (previous)
            if (auto* pc = previous->GetComponent<CardComponent>()) follow = pc->PreviousPosition();
        SpriteRenderer* r = _renderer(so);
        if (r) r->sortingOrder = order;
        if (SpriteRenderer* design = _childRenderer(so, 0)) design->sortingOrder = order + 1;
        QVector3D p = so->Position();
        auto* comp = so->GetComponent<CardComponent>();
        if (fancyDragging) {
            card.delayAnimation = 2 * (i - leadIndex);
            if (comp) comp->AddPosition(p);
        }
        if (!follow.isNull()) {
            QVector3D target(follow.x(), follow.y() - 0.645f * os, p.z());
            so->SetPosition(fancyDragging ? p + (target - p) * 0.5f : target);
            if (fancyDragging && !isSelected && leadPosition != target) {
                QVector3D d = leadPosition - target;
                float angle = std::atan2(d.y(), d.x()) * radToDeg - 90;
                so->localRotation = QQuaternion::nlerp(so->localRotation, _angle(angle), 0.15f);
                if (i == leadIndex + 1)
                    lead->localRotation =
                        QQuaternion::nlerp(lead->localRotation, so->Rotation(), 0.15f);
            }
        }
        if (i == leadIndex) leadPosition = so->Position();
        if (SpriteRenderer* shadow = _childRenderer(so, 1)) {
            shadow->sortingOrder = shadowSortingOrder;
            shadow->Object().SetPosition(so->Position() + shadowOffset);
            shadow->SetEnabled(shadows);
        }
        if (pile->moveRule.singleCardOnly) break;
        previous = so;
        order += 2;
    }
}

void SolitaireComponent::_settleMode() {
    _removeHint();
    isAnimating = false;
    float speed = 0.4f;
    const float os = _orthoScale;
    const QVector3D shadowOffset(0.05f * os, -0.05f * os, 0);
    for (const auto& pilePtr : game->stacks) {
        SolStack* pile = pilePtr.get();
        SpriteRenderer* phr = _renderer(_object(pile->viewObject));
        int order = (phr ? phr->sortingOrder : cardsSortingOrder) + 1;
        for (int i = 0; i < pile->Count(); ++i) {
            Card& card = *pile->cards[size_t(i)];
            SceneObject* so = _object(card.viewObject);
            if (!so) break;
            auto* comp = so->GetComponent<CardComponent>();
            if (!comp || !comp->card || comp->card->suit == SolitaireEngine::Suit::Unknown)
                continue;
            SpriteRenderer* shadow = _childRenderer(so, 1);
            if (shadow) shadow->SetEnabled(false);
            SpriteRenderer* r = _renderer(so);
            if (!r || !r->Enabled()) continue;
            if (fancyDragging && card.delayAnimation >= 1) {
                --card.delayAnimation;
                continue;
            }
            if (messyCards) so->SetLocalAngle(_getJitter(card.GetIndex()));
            QVector3D target(card.x, card.y, float(i / 100));
            QVector3D p = so->Position();
            SpriteRenderer* design = _childRenderer(so, 0);
            r->sortingOrder = order;
            if (design) design->sortingOrder = order + 1;
            order += 2;
            if (target == p) continue;
            r->sortingOrder += animateSortingOrder;
            if (design) design->sortingOrder = r->sortingOrder + 1;
            float d = (target - p).length();
            if (d > 1)
                speed = 0.3f * d;
            else if (speed > d)
                speed = d;
            speed *= 0.5f;
            QVector3D step = (target - p).normalized() * speed;
            if (d < 0.2f * os) {
                so->SetPosition(target);
            } else {
                isAnimating = true;
                QVector3D moved(p.x() + step.x(), p.y() + step.y(), target.z());
                so->SetPosition(moved);
                if (fancyDragging) {
                    float vx = moved.x() - p.x();
                    float vy = moved.y() - (p.y() - 2 * os);
                    if (vx != 0 || vy != 0) {
                        float angle = std::atan2(vy, vx) * radToDeg - 90;
                        so->localRotation =
                            QQuaternion::nlerp(so->localRotation, _angle(angle), 0.15f);
                    }
                }
            }
            if (shadow) {
                shadow->sortingOrder = shadowSortingOrder;
                shadow->Object().SetPosition(so->Position() + shadowOffset);
                shadow->SetEnabled(false);
            }
        }
    }
    if (!isAnimating) UpdateSprites(true);
}

void SolitaireComponent::_setText(Widget* label, QString& shown, const QString& text) {
    // Writing the same text every step would make the widgets lay out again for nothing.
    if (!label || shown == text) return;
    shown = text;
    label->Set("text", text);
}

void SolitaireComponent::_updateGameStats() {
    if (!game) return;
    if (movesText) _setText(movesText, shownMoves, QString::number(game->Moves()));
    if (timeText) {
        game->UpdateTime(float(GetRuntime().GetTime().time));
        _setText(timeText, shownTime,
                 QString::number(int(std::trunc(game->Time()))) + QStringLiteral("s"));
    }
}

void SolitaireComponent::OnWin() {
    if (onWin) onWin();
    Log(QStringLiteral("you won!"));
}

// ---- Player commands -------------------------------------------------------------------------

void SolitaireComponent::NewGame(int32_t seed) {
    autoPlayFrames = 0;
    didIncrementGamePlayed = false;
    if (!previewOnly)
        if (Camera* cam = _getCamera())
            if (auto* fade = cam->GetComponent<FadeInComponent>()) {
                fade->SetCanvas(nullptr);
                fade->FadeIn();
            }
    if (!game) return;
    game->NewGame(seed);
    CreateSprites();
    UpdateSprites(true);
}

void SolitaireComponent::Restart() {
    didIncrementGamePlayed = false;
    if (!game) return;
    game->Restart();
    CreateSprites();
}

void SolitaireComponent::Undo() {
    autoPlayFrames = 0;
    if (!game || isAnimating || game->HasQueuedMoves() || game->IsWon()) return;
    if (game->Undo()) CreateSprites();
}

void SolitaireComponent::Redo() {
    if (!game || isAnimating || game->HasQueuedMoves() || game->IsWon()) return;
    if (game->Redo()) CreateSprites();
}

bool SolitaireComponent::ReshuffleAndDeal() {
    if (!game || !game->ReshuffleAndDeal()) return false;
    SoundEffectsComponent::PlayEffect(SoundEffect::Deal);
    UpdateSprites(false);
    return true;
}

bool SolitaireComponent::MoveAndBuild(SolStack* from, int cardIndex, SolStack* to) {
    if (!game) return false;
    bool moved = game->PlayerMove(from, cardIndex, to);
    UpdateSprites(false);
    return moved;
}

void SolitaireComponent::Hint() {
    if (!game || game->IsWon() || DragDropCardsComponent::DraggedInstance ||
        CardComponent::SelectedInstance)
        return;
    const std::vector<SolitaireEngine::Move>& moves = game->solver.FindMoves();
    if (moves.empty()) return;
    _removeHint();
    hintLine = GetScene().CreateObject(QStringLiteral("line"), &Object());
    static Platform::SpritePtr arrow = [] {
        auto loaded = Resources::LoadSprite(QStringLiteral("sprites/hintArrow"));
        if (!loaded) return Platform::SpritePtr();
        auto scaled = std::make_shared<Sprite>(*loaded);
        scaled->pixelsPerUnit = hintArrowPixelsPerUnit;
        return Platform::SpritePtr(scaled);
    }();
    int k = hintIndex++;
    const SolitaireEngine::Move& move = moves[size_t(k) % moves.size()];
    SceneObject* fromSprite = _object(move.fromStack->CardAt(move.cardIndex)->viewObject);
    SceneObject* toSprite = move.toStack->Count() > 0 ? _object(move.toStack->TopCard()->viewObject)
                                                      : _object(move.toStack->viewObject);
    if (!fromSprite || !toSprite) return;
    QVector3D from = fromSprite->Position();
    QVector3D to = toSprite->Position();
    QVector3D direction = to - from;
    float distance = QVector2D(direction.x(), direction.y()).length();
    int n = int(distance / _orthoScale * 0.75f);
    if (n == 1) n = 2;
    if (n > 4) n = 4;
    float angle = std::atan2(direction.y(), direction.x()) * radToDeg - 90;
    for (int i = 0; i < n; ++i) {
        SceneObject* part =
            GetScene().CreateObject(QStringLiteral("line") + QString::number(i), hintLine);
        auto* r = part->AddComponent<SpriteRenderer>();
        r->sprite = arrow;
        r->sortingOrder = hintSortingOrder;
        r->color = hintColor;
        part->localScale = QVector3D(_orthoScale, _orthoScale, _orthoScale);
        part->SetPosition(from + (to - from) * (float(i) / float(n - 1) * 0.98f));
        part->SetLocalAngle(angle);
    }
}

void SolitaireComponent::_removeHint() {
    if (!hintLine) return;
    hintLine->Destroy();
    hintLine = nullptr;
}

void SolitaireComponent::SaveGameState() {
    _removeHint();
    AppContext::Current().keptGame = std::move(game);
}

bool SolitaireComponent::RestoreGameState() {
    std::unique_ptr<SolGame>& kept = AppContext::Current().keptGame;
    if (!kept) return false;
    game = std::move(kept);
    return true;
}

} // namespace Felt
