#include "table/SolitaireComponent.h"

#include "engine/base/Utility.h"
#include "engine/cards/Rand.h"
#include "engine/game/DealCode.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Widget.h"
#include "settings/AppContext.h"
#include "settings/GameList.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"
#include "settings/StatsComponent.h"
#include "table/CardComponent.h"
#include "table/CardMotion.h"
#include "table/DragDropCardsComponent.h"
#include "table/HintArrow.h"
#include "table/HintMoves.h"
#include "table/KeyboardPlay.h"
#include "table/PileMarks.h"
#include "table/SpriteParts.h"
#include "widgets/FadeInComponent.h"
#include "widgets/SoundEffectsComponent.h"

#include <QCoreApplication>
#include <QGuiApplication>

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

const Color placeholderColor{0.2f, 0.2f, 0.2f, 0.7f};
const Color shadowColor{0, 0, 0, 0.5f};
// The art is drawn for a camera of half-height 5; card offsets scale with the camera.
constexpr float artHalfHeight = 5;
// The camera looks at the table from in front of it.
constexpr float cameraDepth = -10;
// Tilts of a messy table lie within this many degrees either way.
constexpr float maxTilt = 3;
// Tilt seeds come from a generator seeded the same every time, so a rebuild tilts every card as
// before; there is a seed at least for every card of a deck.
constexpr uint32_t tiltSeed = 1;
constexpr size_t leastTiltSeeds = 52;
// The card sheet is decoded in eighths of its full size, the smallest an eighth: a small change
// of the window keeps the decoded sheet.
constexpr double sheetScaleSteps = 8;
// The auto-play window, in fixed steps.
constexpr int autoPlayWindow = 4;

QString _gameResource(QString file) {
    return QStringLiteral("games/") + file.remove(QStringLiteral(".txt"));
}

void _forwardEngineLog() {
    SolitaireEngine::Utility::SetLogSink([](std::string_view entry) {
        Platform::Log(QString::fromUtf8(entry.data(), entry.size()));
    });
}

QString _storedName(const char* prefix, const QString& key) {
    return QLatin1String(prefix) + QString::number(PreferenceStore::Shared().GetInt(key, 0));
}

SpritePtr _cardsetSprite(const QString& name) {
    return Resources::LoadSprite(QStringLiteral("cardsets/") + name);
}

} // namespace

// ---- Start -----------------------------------------------------------------------------------

void SolitaireComponent::Start() {
    _forwardEngineLog();
    SetLogEnabled(false);
    GetRuntime().GetServices().KeepAwake(true);
    GetRuntime().GetInput().SetLayerEnabled(cardLayer, true);

    statsComponent = GetComponent<StatsComponent>();
    if (!statsComponent) statsComponent = Object().AddComponent<StatsComponent>();
    if (Camera* cam = _getCamera()) {
        cam->Object().SetPosition(QVector3D(0, 0, cameraDepth));
        _orthoScale = cam->orthographicSize / artHalfHeight;
    }
    if (!previewOnly && !GetComponent<DragDropCardsComponent>())
        Object().AddComponent<DragDropCardsComponent>();
    if (!previewOnly && !GetComponent<KeyboardPlay>()) Object().AddComponent<KeyboardPlay>();

    _loadCardArt();
    _wakeOnAnswers();
    if (!previewOnly) {
        PreferenceStore& store = PreferenceStore::Shared();
        winnableOnly =
            store.GetInt(PreferenceKeys::winnableOnly, PreferenceKeys::winnableOnlyDefault) != 0;
        showLiveMark = store.GetInt(PreferenceKeys::liveMark, PreferenceKeys::liveMarkDefault) != 0;
    }
    LoadGame(_chosenGame());
    // A preview shows the game as its scene sets it up.
    if (!previewOnly) {
        PreferenceStore& store = PreferenceStore::Shared();
        messyCards = store.GetInt(PreferenceKeys::messyCards, 0) != 0;
        fancyDragging = store.GetInt(PreferenceKeys::fancyDrag, 0) != 0;
    }
    Recalculate();
    if (SpriteRenderer* r = RendererOf(bg)) r->sprite = bgSprite;
    _fitBackground();
}

void SolitaireComponent::_loadCardArt() {
    // A stored theme id or card set without a picture (an old store, a hand-edited one) falls
    // back to the first theme: a table never shows blank or invisible cards.
    if (cardback.isEmpty()) cardback = _storedName("cardBack", PreferenceKeys::cardBack);
    spriteIndices.LoadIndices(cardset.toStdString());
    // Only the sheet's shape here: it is decoded once, at the size it is drawn, when the table
    // is laid out.
    cardBackSprites.clear();
    sheetScale = 0;
    sheetShape = Resources::ReadSheetShape(QStringLiteral("cardsets/") + cardback);
    if (!_sheetFits()) {
        Log(QStringLiteral("no card sheet ") + cardback + QStringLiteral(", using the default"));
        cardback = QStringLiteral("cardBack0");
        cardset = QStringLiteral("cardset4");
        spriteIndices.LoadIndices(cardset.toStdString());
        sheetShape = Resources::ReadSheetShape(QStringLiteral("cardsets/") + cardback);
    }
    if (cardfront.isEmpty()) cardfront = _storedName("cardFront", PreferenceKeys::cardFront);
    cardFrontSprite = _cardsetSprite(cardfront);
    if (!cardFrontSprite)
        cardFrontSprite = _cardsetSprite(cardfront = QStringLiteral("cardFront0"));
    if (cardbg.isEmpty()) cardbg = _storedName("bg", PreferenceKeys::bg);
    bgSprite = _cardsetSprite(cardbg);
    if (!bgSprite) bgSprite = _cardsetSprite(cardbg = QStringLiteral("bg0"));
}

bool SolitaireComponent::_sheetFits() const {
    // Every card and the back must have a sprite in the sheet.
    for (int code = 0; code <= SolitaireEngine::Cardset::cardback; ++code) {
        int at = spriteIndices.GetIndex(code);
        if (at < 0 || at >= sheetShape.cells) return false;
    }
    return true;
}

QString SolitaireComponent::_chosenGame() const {
    if (!gameFile.isEmpty()) return gameFile;
    // A stored game that is no longer listed (a game removed since, a hand-edited store) would
    // leave the table empty.
    QString stored = PreferenceStore::Shared().GetString(PreferenceKeys::defaultGame, {});
    if (!stored.isEmpty() && GameList::IsListed(stored)) return stored;
    return QString::fromLatin1(PreferenceKeys::defaultGameFallback);
}

void SolitaireComponent::OnDestroy() {
    // The next table of this game continues it; a game the settings popup kept is gone already.
    if (!previewOnly && game) {
        _removeHint();
        KeptGames::Keep(gameFile, std::move(game));
    }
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
            SceneObject* o = SpriteObjectOf(card->viewObject);
            if (!o) break;
            QVector3D p = o->Position();
            if (p.x() != card->x || p.y() != card->y) return true;
        }
    return false;
}

bool SolitaireComponent::NeedsSteps() const {
    // A worker's answer wakes the loop itself (_wakeOnAnswers).
    const bool pending = game && (autoPlayFrames > 0 || game->GraphicsUpdatePending());
    // A selection that hangs still is busy for input's sake but leaves nothing to step; the
    // tap that ends it wakes the loop.
    if (animator.SelectionAtRest() && game && game->QueuedMoves().empty())
        return Finishing() || pending;
    return IsBusy() || Finishing() || pending;
}

double SolitaireComponent::NextChangeTime() const {
    if (!timeText || !game || game->Moves() <= 0 || game->IsWon()) return never;
    double shown = std::trunc(game->Time());
    // The clock counted up to `clockReadAt`; a step reads the time its frame began, which after
    // a sleep is one step before the wake. A hair later still, so the truncation surely turns.
    return clockReadAt + (shown + 1 - game->Time()) + GetRuntime().GetTime().fixedDeltaTime + 1e-3;
}

void SolitaireComponent::LoadGame(const QString& file) {
    gameFile = file;
    definitionText = Resources::LoadText(_gameResource(file));
    saver.Reset();
    if (RestoreGameState()) return;
    if (definitionText.isNull()) return;
    // A deal the command line asks for, and the selection screen's preview, start afresh.
    if (!previewOnly && startSeed == 0)
        if (std::unique_ptr<SolGame> kept = KeptGames::Take(file, definitionText)) {
            game = std::move(kept);
            didIncrementGamePlayed = game->Moves() > 0;
            return;
        }
    std::unique_ptr<SolGame> g = SolGame::InstantiateGame(file.toStdString());
    g->LoadText(definitionText.toStdString());
    int32_t seed = startSeed;
    // Until a search past a used-up bank finds its deal, the table shows one at random.
    if (seed == 0 && !previewOnly && winnableOnly)
        seed = winnable.Next(file, definitionText).value_or(0);
    dealWhenFound = false;
    g->NewGame(seed);
    game = std::move(g);
}

Camera* SolitaireComponent::_getCamera() const {
    if (SceneObject* parent = Object().Parent())
        if (auto* cam = parent->GetComponent<Camera>()) return cam;
    return GetScene().MainCamera();
}

// ---- Layout ----------------------------------------------------------------------------------

TableView SolitaireComponent::_view() const {
    TableView view;
    view.screenWidth = screenWidth;
    view.screenHeight = screenHeight;
    Camera* cam = _getCamera();
    view.halfHeight = cam ? cam->orthographicSize : artHalfHeight;
    view.bannerHeight = bannerHeight;
    view.sideWidth = width;
    view.unit = _orthoScale;
    view.preview = previewOnly;
    if (spritesBuilt && !cardBackSprites.empty() && cardBackSprites[0])
        view.cardHeight = float(cardBackSprites[0]->Size().height()) * cardScale;
    return view;
}

TableLayout SolitaireComponent::_layout() const {
    return TableLayout(_view(), game ? game->width : 1, game ? game->height : 1);
}

float SolitaireComponent::_layoutXtoScreen(float x) const {
    return _layout().ColumnX(x);
}

float SolitaireComponent::_layoutYtoScreen(float y) const {
    return _layout().RowY(y);
}

float SolitaireComponent::_getJitter(int idx) const {
    if (cardSeeds.empty()) return 0;
    idx = std::clamp(idx, 0, int(cardSeeds.size()) - 1);
    return cardSeeds[size_t(idx)] * 2 * maxTilt - maxTilt;
}

void SolitaireComponent::Recalculate() {
    QSizeF screen = GetRuntime().ScreenSize();
    screenWidth = float(screen.width());
    screenHeight = float(screen.height());
    CreateSprites();
}

void SolitaireComponent::_fitBackground() {
    SpriteRenderer* r = RendererOf(bg);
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

void SolitaireComponent::_fitCardSheet(float halfHeight) {
    // The sheet is decoded at about the size the cards are drawn: a smaller picture holds less
    // memory and looks sharper than one the renderer shrinks without mipmaps.
    double devicePixels = qApp ? qApp->devicePixelRatio() : 1.0;
    double perSheetPixel = double(cardScale) * screenHeight / (2 * halfHeight) * devicePixels;
    if (previewOnly) perSheetPixel *= previewScale;
    double wanted = std::clamp(std::ceil(perSheetPixel * sheetScaleSteps) / sheetScaleSteps,
                               1 / sheetScaleSteps, 1.0);
    if (wanted == sheetScale) return;
    std::vector<SpritePtr> sheet =
        Resources::LoadSprites(QStringLiteral("cardsets/") + cardback, wanted);
    if (int(sheet.size()) != sheetShape.cells) return;
    cardBackSprites = std::move(sheet);
    sheetScale = wanted;
}

// ---- Sprite objects --------------------------------------------------------------------------

void SolitaireComponent::CreateSprites() {
    Log(QStringLiteral("CreateSprites"));
    const TableView view = _view();
    const TableLayout layout = _layout();
    verticalSize = layout.verticalSize;
    horizontalSize = layout.horizontalSize;
    Log(QStringLiteral("(") + QString::number(horizontalSize) + QStringLiteral(",") +
        QString::number(verticalSize) + QStringLiteral(")"));
    _fitBackground();
    if (!game) return;
    if (sheetShape.cells > 0 && !sheetShape.cell.isEmpty()) {
        QSizeF card = sheetShape.cell;
        cardScale = layout.CardScale(float(card.width()), float(card.height()));
        _fitCardSheet(view.halfHeight);
    }
    _forgetSpriteObjects();
    _createSpriteObjects();
    isAnimating = false;
    spritesBuilt = true;
    _seedTilts();
    UpdateSprites(true);
}

void SolitaireComponent::_forgetSpriteObjects() {
    // A selection or drag refers to sprite objects about to go; dropping it here keeps the
    // input state from pointing at destroyed objects.
    CardComponent::SelectedInstance = nullptr;
    DragDropCardsComponent::DraggedInstance = nullptr;
    if (auto* input = GetComponent<DragDropCardsComponent>()) input->pointerObject = nullptr;
    for (SceneObject* child : Object().Children())
        if (!child->IsDestroyed()) child->Destroy();
    hintLine = nullptr;
}

void SolitaireComponent::_createSpriteObjects() {
    for (const auto& pile : game->stacks) {
        SceneObject* ph =
            _createCardSprite(nullptr, QStringLiteral("placeholder"),
                              spriteIndices.GetIndex(SolitaireEngine::Cardset::placeholder));
        pile->viewObject = ph;
        SpriteRenderer* r = RendererOf(ph);
        r->color = placeholderColor;
        if (pile->noPlaceholder) r->SetEnabled(false);
        // After the design and the shadow: what the empty pile is, and the count beside it.
        for (const char* part : {"_mark", "_badge"})
            GetScene()
                .CreateObject(QStringLiteral("placeholder") + QLatin1String(part), ph)
                ->AddComponent<SpriteRenderer>()
                ->SetEnabled(false);
        for (const CardRef& card : pile->cards) {
            int idx = card->GetIndex();
            card->viewObject =
                _createCardSprite(card.get(), QStringLiteral("card_") + QString::number(idx), idx);
        }
    }
}

void SolitaireComponent::_seedTilts() {
    size_t live = 0;
    for (SceneObject* child : Object().Children())
        if (!child->IsDestroyed()) ++live;
    SolitaireEngine::Rand seeds(tiltSeed);
    cardSeeds.resize(std::max(live, leastTiltSeeds));
    for (float& s : cardSeeds)
        s = float(seeds.NextDouble());
}

SceneObject* SolitaireComponent::_createCardSprite(const Card*, const QString& name,
                                                   int spriteIndex) {
    SceneObject* o = GetScene().CreateObject(name, &Object());
    auto* r = o->AddComponent<SpriteRenderer>();
    if (name == QLatin1String("placeholder"))
        r->sprite = placeHolder;
    else
        r->sprite = _sheetSprite(spriteIndices.GetIndex(spriteIndex));
    auto* comp = o->AddComponent<CardComponent>();
    comp->Init(game.get(), &blankPile, CardRef::New(), 0);

    SceneObject* design = GetScene().CreateObject(name + QStringLiteral("_design"), o);
    auto* dr = design->AddComponent<SpriteRenderer>();
    dr->sprite = cardFrontSprite;
    dr->SetEnabled(false);
    SceneObject* shadow = GetScene().CreateObject(name + QStringLiteral("_shadow"), o);
    auto* sr = shadow->AddComponent<SpriteRenderer>();
    sr->sprite = _sheetSprite(spriteIndices.GetIndex(SolitaireEngine::Cardset::shadow));
    sr->color = shadowColor;
    sr->SetEnabled(false);
    return o;
}

SpritePtr SolitaireComponent::_sheetSprite(int sheetIndex) const {
    if (sheetIndex < 0 || sheetIndex >= int(cardBackSprites.size())) return nullptr;
    return cardBackSprites[size_t(sheetIndex)];
}

// ---- Computing the table ---------------------------------------------------------------------

void SolitaireComponent::UpdateSprites(bool forcePositions) {
    if (forcePositions) isAnimating = false;
    if (!game) return;
    const TableLayout layout = _layout();
    const PreviewFit fit = _fitPreview(layout);
    for (const auto& pile : game->stacks) {
        const PilePlace at = layout.PlacePile(*pile, fit);
        if (!_placePlaceholder(*pile, at)) break;
        _placeCards(*pile, at, layout.Fan(*pile, at), forcePositions);
    }
}

PreviewFit SolitaireComponent::_fitPreview(const TableLayout& layout) {
    if (!previewOnly || !previewArea || screenWidth <= 0 || screenHeight <= 0) return {};
    previewArea->setVisible(false);
    QRectF rect =
        previewArea->mapRectToScene(QRectF(0, 0, previewArea->width(), previewArea->height()));
    ScreenRect area;
    area.left = float(rect.left());
    area.bottom = screenHeight - float(rect.bottom());
    area.width = float(rect.width());
    area.height = float(rect.height());
    PreviewFit fit = layout.FitPreview(area);
    previewScale = fit.scale;
    return fit;
}

void SolitaireComponent::_placeMarks(const SolStack& pile, const PilePlace& at) {
    SceneObject* ph = SpriteObjectOf(pile.viewObject);
    SpriteRenderer* mark = ChildRendererOf(ph, 2);
    SpriteRenderer* badge = ChildRendererOf(ph, 3);
    if (!mark || !badge || cardBackSprites.empty() || !cardBackSprites[0]) return;
    const QSizeF card = cardBackSprites[0]->Size();
    // The mark lies on the placeholder; the badge goes with the cards, with or without one.
    const bool shown = !pile.hidden && !previewOnly;
    const QString markText = shown && !pile.noPlaceholder ? PileMarks::EmptyMark(pile) : QString();
    mark->SetEnabled(!markText.isEmpty());
    if (!markText.isEmpty()) {
        mark->sprite = PileMarks::MarkPicture(markText, card);
        mark->sortingOrder = at.sortingOrder;
        mark->Object().localPosition = QVector3D(0, 0, 0);
    }
    const QString badgeText = shown ? PileMarks::Badge(pile) : QString();
    badge->SetEnabled(!badgeText.isEmpty());
    if (!badgeText.isEmpty()) {
        badge->sprite = PileMarks::BadgePicture(badgeText, card);
        // Over the pile's own cards, at the lower right corner of its place.
        badge->sortingOrder = at.sortingOrder + TableLayout::ordersPerGridCell - 1;
        badge->Object().localPosition =
            QVector3D(float(card.width()) * 0.4f, -float(card.height()) * 0.42f, 0);
    }
}

bool SolitaireComponent::_placePlaceholder(SolStack& pile, const PilePlace& at) {
    SceneObject* ph = SpriteObjectOf(pile.viewObject);
    if (!ph) return false;
    ph->SetPosition(QVector3D(at.x, at.y, 0));
    const float scale = at.scale * cardScale;
    ph->localScale = QVector3D(scale, scale, scale);
    if (SpriteRenderer* r = RendererOf(ph)) {
        r->sortingOrder = at.sortingOrder;
        if (pile.hidden) r->SetEnabled(false);
    }
    if (messyCards) ph->SetLocalAngle(_getJitter(pile.id));
    _placeMarks(pile, at);
    if (auto* pc = ph->GetComponent<CardComponent>()) {
        CardRef blank = CardRef::New();
        blank->x = at.x;
        blank->y = at.y;
        pc->Init(game.get(), &pile, blank, 0);
    }
    return true;
}

void SolitaireComponent::_placeCards(SolStack& pile, const PilePlace& at,
                                     const std::vector<CardPlace>& places, bool forcePositions) {
    for (size_t i = 0; i < places.size(); ++i) {
        const CardRef& card = pile.cards[i];
        SceneObject* so = SpriteObjectOf(card->viewObject);
        if (!so) break;
        card->x = places[i].x;
        card->y = places[i].y;
        if (forcePositions) so->SetPosition(QVector3D(card->x, card->y, 0));
        _drawCard(so, *card, places[i], at.scale);
        if (auto* comp = so->GetComponent<CardComponent>())
            comp->Init(game.get(), &pile, card, int(i));
    }
}

void SolitaireComponent::_drawCard(SceneObject* so, const Card& card, const CardPlace& place,
                                   float scale) {
    const float s = scale * cardScale;
    so->localScale = QVector3D(s, s, s);
    if (SpriteRenderer* r = RendererOf(so)) {
        r->sortingOrder = place.sortingOrder;
        int sheet = spriteIndices.GetIndex(card.open ? card.GetIndex()
                                                     : SolitaireEngine::Cardset::cardback);
        if (sheet == SolitaireEngine::Cardset::placeholder)
            r->sprite = placeHolder;
        else if (SpritePtr sprite = _sheetSprite(sheet))
            r->sprite = sprite;
        r->SetEnabled(place.visible);
    }
    so->localRotation =
        messyCards ? CardMotion::AboutDepthAxis(_getJitter(card.GetIndex())) : QQuaternion();
    if (SpriteRenderer* design = DesignOf(so)) {
        design->sortingOrder = place.sortingOrder + 1;
        design->SetEnabled(place.visible && !card.open);
        if (cardBackColor.a != 0) design->color = cardBackColor;
    }
    if (SpriteRenderer* shadow = ShadowOf(so)) shadow->SetEnabled(false);
}

// ---- Frame loop ------------------------------------------------------------------------------

void SolitaireComponent::FixedUpdate() {
    QSizeF screen = GetRuntime().ScreenSize();
    if (screenWidth != float(screen.width()) || screenHeight != float(screen.height()))
        Recalculate();
    _getKeyInput();
    if (!game) return;
    _pollWinnableDeal();
    _runAutoPlayWindow();
    _animateSprites();
    _playFinishStep();
    _updateLiveMark();
    if (game->IsWon()) {
        // The win counts once the winning move has settled.
        if (isAnimating) {
            _updateGameStats();
            return;
        }
        _countWin();
        OnWin();
    }
    if (!isAnimating && !didIncrementGamePlayed && game->history.Count() >= 1) {
        didIncrementGamePlayed = true;
        statsComponent->IncrementGamesPlayed(gameFile);
    }
    _updateGameStats();
    if (!previewOnly && !isAnimating) saver.AfterStep(*game, gameFile, definitionText);
}

void SolitaireComponent::TriggerAutoPlay() {
    autoPlayFrames = autoPlayWindow;
}

void SolitaireComponent::_runAutoPlayWindow() {
    if (autoPlayFrames < 1 || isAnimating) return;
    --autoPlayFrames;
    if (game->CanAutoPlay() && game->AutoPlay())
        SoundEffectsComponent::PlayEffect(SoundEffect::MoveCard);
}

void SolitaireComponent::_countWin() {
    if (didIncrementGameWon) return;
    didIncrementGameWon = true;
    statsComponent->IncrementGamesWon(gameFile);
    game->UpdateTime(float(GetRuntime().GetTime().time));
    statsComponent->RecordWin(gameFile, int(std::trunc(game->Time())), game->Moves());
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
    animator.Step();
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
        clockReadAt = GetRuntime().GetTime().time;
        game->UpdateTime(float(clockReadAt));
        _setText(timeText, shownTime,
                 QString::number(int(std::trunc(game->Time()))) + QStringLiteral("s"));
    }
}

void SolitaireComponent::OnWin() {
    if (onWin) onWin();
    Log(QStringLiteral("you won!"));
}

// ---- Player commands -------------------------------------------------------------------------

QString SolitaireComponent::DealCode() const {
    if (!game || !game->seededGame) return {};
    return QString::fromStdString(
        SolitaireEngine::DealCode::Encode(gameFile.toStdString(), game->CurrentSeed()));
}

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
    if (seed == 0 && !previewOnly && winnableOnly) {
        std::optional<int32_t> banked = winnable.Next(gameFile, definitionText);
        // The search deals when it finds one; the deal in play stays until then.
        if (!banked && winnable.Searching()) {
            dealWhenFound = true;
            return;
        }
        seed = banked.value_or(0);
    }
    winnable.Cancel();
    _deal(seed);
}

bool SolitaireComponent::CanFinish() const {
    if (!game || game->IsWon() || Finishing() || liveMark.Current() != LiveMark::State::Winnable ||
        liveMark.Line().empty())
        return false;
    const auto& line = liveMark.Line();
    const bool onlyHome = std::all_of(line.begin(), line.end(), [this](const auto& m) {
        return m.kind == SolitaireEngine::SolverMove::Kind::Move &&
               SolitaireEngine::PileAs<SolitaireEngine::Foundation>(game->StackAt(m.to));
    });
    if (onlyHome) return true;
    // A game dealt face up (free cell games) is not tedious for that alone.
    if (!dealHidCards) return false;
    if (auto* talon = game->FindStack<SolitaireEngine::Talon>(); talon && talon->Count() > 0)
        return false;
    for (const auto& pile : game->stacks)
        for (int i = 0; i < pile->Count(); ++i)
            if (!pile->CardAt(i)->open) return false;
    return true;
}

void SolitaireComponent::Finish() {
    if (!CanFinish()) return;
    _removeHint();
    finishLine = liveMark.Line();
    finishAt = 0;
}

void SolitaireComponent::_playFinishStep() {
    if (!Finishing() || isAnimating || !game->QueuedMoves().empty()) return;
    if (game->IsWon() || finishAt >= int(finishLine.size())) {
        finishAt = -1;
        return;
    }
    const SolitaireEngine::SolverMove& m = finishLine[size_t(finishAt++)];
    bool played = m.kind == SolitaireEngine::SolverMove::Kind::Deal
                      ? ReshuffleAndDeal()
                      : game->CanPlayerMove(game->StackAt(m.from), m.index, game->StackAt(m.to)) &&
                            MoveAndBuild(game->StackAt(m.from), m.index, game->StackAt(m.to));
    // A line the table refuses (it should not happen) leaves the rest to the player.
    if (!played) finishAt = -1;
}

void SolitaireComponent::_wakeOnAnswers() {
    // The answer is taken by the next step; the post brings the wake onto the frame loop's thread.
    auto wake = [token = std::weak_ptr<int>(aliveToken), runtime = &GetRuntime()] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [token, runtime] {
                if (token.lock()) runtime->Wake();
            },
            Qt::QueuedConnection);
    };
    liveMark.OnAnswer(wake);
    winnable.OnAnswer(wake);
}

void SolitaireComponent::_updateLiveMark() {
    if (!showLiveMark || previewOnly) return;
    if (game->history.Count() == 0) {
        dealHidCards = false;
        for (const auto& pile : game->stacks)
            for (int i = 0; i < pile->Count(); ++i)
                dealHidCards |= !pile->CardAt(i)->open;
    }
    liveMark.Poll();
    // The worker copies the position as the player left it, once every card has arrived.
    if (!game->IsWon()) liveMark.Observe(*game, !isAnimating && game->QueuedMoves().empty());
}

void SolitaireComponent::_deal(int32_t seed) {
    finishAt = -1;
    liveMark.Reset();
    saver.Reset();
    game->NewGame(seed);
    CreateSprites();
    UpdateSprites(true);
}

void SolitaireComponent::_pollWinnableDeal() {
    if (!winnable.Searching()) return;
    std::optional<int32_t> found = winnable.Poll();
    if (!found) return;
    // The random deal of a fresh table gives way only while it is untouched; a game the solver
    // cannot read (found 0) deals at random.
    if (dealWhenFound || game->Moves() == 0) _deal(*found);
    dealWhenFound = false;
}

void SolitaireComponent::Restart() {
    didIncrementGamePlayed = false;
    if (!game) return;
    finishAt = -1;
    liveMark.Reset();
    saver.Reset();
    game->Restart();
    CreateSprites();
}

bool SolitaireComponent::_atRest() {
    // HasQueuedMoves plays a pending queued move when it finds one.
    return game && !isAnimating && !game->HasQueuedMoves() && !game->IsWon();
}

void SolitaireComponent::Undo() {
    autoPlayFrames = 0;
    finishAt = -1;
    if (_atRest() && game->Undo()) CreateSprites();
}

void SolitaireComponent::Redo() {
    if (_atRest() && game->Redo()) CreateSprites();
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
    // A refused move glides back.
    UpdateSprites(false);
    return moved;
}

void SolitaireComponent::Hint() {
    if (!game || game->IsWon() || DragDropCardsComponent::DraggedInstance ||
        CardComponent::SelectedInstance)
        return;
    // A move made since the last step must not get the line of the position before it.
    if (showLiveMark && !previewOnly) liveMark.Observe(*game, false);
    static const std::vector<SolitaireEngine::SolverMove> noLine;
    const std::vector<SolitaireEngine::Move> moves = HintMoves(
        *game, liveMark.Current() == LiveMark::State::Winnable ? liveMark.Line() : noLine);
    if (moves.empty()) return;
    _removeHint();
    const SolitaireEngine::Move& move = moves[size_t(hintIndex++) % moves.size()];
    // A deal from an empty stock (a redeal) points from its placeholder.
    SceneObject* fromSprite =
        move.fromStack->Count() > move.cardIndex
            ? SpriteObjectOf(move.fromStack->CardAt(move.cardIndex)->viewObject)
            : SpriteObjectOf(move.fromStack->viewObject);
    // A move onto an empty pile points at its placeholder.
    SceneObject* toSprite = move.toStack->Count() > 0
                                ? SpriteObjectOf(move.toStack->TopCard()->viewObject)
                                : SpriteObjectOf(move.toStack->viewObject);
    if (!fromSprite || !toSprite) return;
    // The arrow keeps off both cards, so the player sees which card goes where.
    const QSizeF card = cardBackSprites.empty() || !cardBackSprites[0]
                            ? QSizeF()
                            : cardBackSprites[0]->Size() * double(cardScale);
    const HintArrow::Path path = HintArrow::ClearPath(fromSprite->Position(), toSprite->Position(),
                                                      card, HintArrow::PartSize(_orthoScale));
    hintLine = HintArrow::Build(GetScene(), Object(), path.from, path.to, _orthoScale,
                                hintSortingOrder, true);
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
    // The game was counted when its first move was made, at the table before this one.
    didIncrementGamePlayed = game->Moves() > 0;
    return true;
}

} // namespace Felt
