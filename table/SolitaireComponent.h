#pragma once

#include "engine/game/SolGame.h"
#include "engine/rules/SolStack.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "table/CardAnimator.h"
#include "table/Cardset.h"
#include "table/GameKeeper.h"
#include "table/LiveMark.h"
#include "table/TableLayout.h"
#include "table/WinnableDeals.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVector2D>
#include <QVector3D>

#include <functional>
#include <memory>
#include <vector>

namespace Platform {
class Camera;
class SceneObject;
class SpriteRenderer;
class Widget;
} // namespace Platform

namespace Felt {

#ifdef NDEBUG
inline constexpr bool debugBuild = false;
#else
inline constexpr bool debugBuild = true;
#endif
class StatsComponent;

// The table: owns the game in play, keeps one sprite object per card and per pile and offers the
// player's commands. Where the cards go is TableLayout's, how they travel there CardAnimator's,
// the hint arrow HintArrow's; a win goes to onWin. The piles are only read here; every change
// goes through the game.
class SolitaireComponent : public Platform::Component {
public:
    static constexpr int cardsSortingOrder = TableLayout::cardsSortingOrder;
    static constexpr int shadowSortingOrder = 5000;
    static constexpr int dragSortingOrder = 6000;
    static constexpr int animateSortingOrder = 7000;
    static constexpr int hintSortingOrder = 8000;
    // The cards' hit areas live on this layer; the table switches it off while cards travel.
    static constexpr int cardLayer = 1;

    QString gameFile;
    QString cardset;
    QString cardback;
    QString cardfront;
    QString cardbg;
    Platform::Color cardBackColor{1, 1, 1, 0};
    Platform::SceneObject* bg = nullptr;
    Platform::SpritePtr placeHolder;
    bool fancyDragging = true;
    bool messyCards = true;
    bool shadows = true;
    bool previewOnly = false;
    QPointer<QQuickItem> previewArea;
    Platform::Widget* movesText = nullptr;
    Platform::Widget* timeText = nullptr;
    bool didIncrementGamePlayed = false;
    bool didIncrementGameWon = false;
    int autoPlayFrames = 0;
    std::unique_ptr<SolitaireEngine::SolGame> game;
    StatsComponent* statsComponent = nullptr;
    std::vector<Platform::SpritePtr> cardBackSprites;
    Platform::SpritePtr cardFrontSprite;
    Platform::SpritePtr bgSprite;
    SolitaireEngine::Cardset spriteIndices;
    Platform::SceneObject* hintLine = nullptr;
    int hintIndex = 0;
    float verticalSize = 0;
    float horizontalSize = 0;
    float screenWidth = 100;
    float screenHeight = 100;
    float bannerHeight = 200;
    float width = 0;
    float cardScale = 0.5f;
    float previewScale = 0.6f;
    bool isAnimating = false;
    bool hasKeyDown = false;
    // The A, B and C keys undo, redo and deal past the player commands' checks (while cards
    // travel, after the win): a developer's tool, so builds for players leave them out.
    bool debugKeys = debugBuild;
    std::vector<float> cardSeeds;
    // The seed of the first deal; 0 deals at random. The command line sets it.
    int32_t startSeed = 0;
    // New games deal only deals known to be winnable; the preference sets it.
    bool winnableOnly = false;
    WinnableDeals winnable;
    // Whether the game can still be won, shown on the table; the preference switches it.
    bool showLiveMark = false;
    LiveMark liveMark;

    static float orthoScale() { return _orthoScale; }

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    // Busy until every card lies at its place and no follow-up move waits, so a screenshot or a
    // test sees the table at rest.
    bool IsBusy() const override;
    // Busy, the auto-play window is open or the game waits for a redraw.
    bool NeedsSteps() const override;
    // The play clock's next whole second while it runs.
    double NextChangeTime() const override;

    void LoadGame(const QString& file);
    void CreateSprites();
    void UpdateSprites(bool forcePositions);
    void Recalculate();

    // The code players share to open this deal again, or empty before a game is dealt.
    QString DealCode() const;
    // The solver has a winning line from here and what is left is tedious: every card face up
    // and the stock empty. Finish then plays the line, a move at a time, each one undoable.
    bool CanFinish() const;
    void Finish();
    bool Finishing() const { return finishAt >= 0; }
    // A new game waits for the solver to find a winnable deal; the current deal stays meanwhile.
    bool FindingDeal() const { return winnable.Searching(); }

    void NewGame(int32_t seed);
    void Restart();
    void Undo();
    void Redo();
    void Hint();
    // The engine's deal (which never shuffles), with its sound and the cards' new places.
    bool ReshuffleAndDeal();
    bool MoveAndBuild(SolitaireEngine::SolStack* from, int cardIndex,
                      SolitaireEngine::SolStack* to);
    void SaveGameState();
    bool RestoreGameState();

    // Opens the auto-play window: a few steps in which cards go to the foundations by themselves.
    void TriggerAutoPlay();
    // Runs in every step while the game is won and no card travels; the scene that holds the
    // table decides where a win leads.
    std::function<void()> onWin;
    virtual void OnWin();

    float _layoutXtoScreen(float x) const;
    float _layoutYtoScreen(float y) const;
    QVector2D _layoutToScreen(QVector2D v) const {
        return {_layoutXtoScreen(v.x()), _layoutYtoScreen(v.y())};
    }
    float _getJitter(int idx) const;
    Platform::SceneObject* _createCardSprite(const SolitaireEngine::Card* card, const QString& name,
                                             int spriteIndex);
    Platform::Camera* _getCamera() const;
    void _animateSprites();
    void _updateGameStats();
    void _getKeyInput();
    void _removeHint();

private:
    void _loadCardArt();
    QString _chosenGame() const;
    bool _sheetFits() const;
    void _placeMarks(const SolitaireEngine::SolStack& pile, const PilePlace& at);
    TableView _view() const;
    TableLayout _layout() const;
    void _fitBackground();
    void _fitCardSheet(float halfHeight);
    void _forgetSpriteObjects();
    void _createSpriteObjects();
    void _seedTilts();
    Platform::SpritePtr _sheetSprite(int sheetIndex) const;
    PreviewFit _fitPreview(const TableLayout& layout);
    bool _placePlaceholder(SolitaireEngine::SolStack& pile, const PilePlace& at);
    void _placeCards(SolitaireEngine::SolStack& pile, const PilePlace& at,
                     const std::vector<CardPlace>& places, bool forcePositions);
    void _drawCard(Platform::SceneObject* so, const SolitaireEngine::Card& card,
                   const CardPlace& place, float scale);
    void _runAutoPlayWindow();
    void _pollWinnableDeal();
    void _updateLiveMark();
    void _playFinishStep();
    void _wakeOnAnswers();
    void _deal(int32_t seed);
    void _countWin();
    bool _atRest();
    void _setText(Platform::Widget* label, QString& shown, const QString& text);

    static float _orthoScale;
    bool spritesBuilt = false;
    // The definition of the game in play, as the saved game's fingerprint needs it.
    QString definitionText;
    GameSaver saver;
    // The decoding scale of cardBackSprites; 0 before the first layout decodes it.
    double sheetScale = 0;
    // The card sheet's cells, known before it is decoded.
    Platform::Resources::SheetShape sheetShape;
    QString shownMoves;
    QString shownTime;
    // The scene time the play clock was last advanced to.
    double clockReadAt = 0;
    CardAnimator animator{*this};
    // Lives as long as the table: a wake posted by a worker finds it gone after the table is.
    std::shared_ptr<int> aliveToken = std::make_shared<int>(0);
    // The line Finish plays and the next move of it; -1 when not finishing.
    std::vector<SolitaireEngine::SolverMove> finishLine;
    int finishAt = -1;
    // The deal in play hid cards when it was dealt (seen while nothing was played yet).
    bool dealHidCards = false;
    // A new game waits for the search; a fresh table's random deal is replaced only untouched.
    bool dealWhenFound = false;
    // What a new sprite object stands for until the next layout links it to its pile.
    SolitaireEngine::Tableau blankPile;
};

} // namespace Felt
