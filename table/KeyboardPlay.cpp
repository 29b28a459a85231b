/*
 * Lets the keyboard drive the table: Update turns key presses into Step and Press, then redraws
 * the frame and the spoken text. Step changes focusPile and depth, and Press turns them into
 * heldPile and heldIndex or, when cards are already held, ends the hold through _drop. The hold is
 * mirrored in CardComponent::SelectedInstance, which other code can clear, so Update compares the
 * two before it reads a key.
 */
#include "table/KeyboardPlay.h"

#include "engine/game/SolGame.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "table/CardComponent.h"
#include "table/PileMarks.h"
#include "table/SolitaireComponent.h"
#include "table/SpriteParts.h"

#include <QPainter>
#include <QQuickItem>

#include <cmath>
#include <limits>
#include <typeinfo>

namespace Felt {

using SolitaireEngine::SolStack;

namespace {

// Drawn over the cards it frames, under the hint arrow.
constexpr int focusSortingOrder = SolitaireComponent::hintSortingOrder - 1;
// Piles whose rows differ by less than this share a row for Left and Right.
constexpr float sameRow = 0.25f;

// Keeps one picture, for the last card size asked for, and draws again only when that size
// changes. A card 1.5 units wide gives 120 pixels per unit, so the picture matches the card in
// world size. The inset of 5 is half the pen's width, which keeps the whole stroke inside the
// image.
Platform::SpritePtr _framePicture(QSizeF card) {
    static Platform::SpritePtr made;
    static QSizeF madeFor;
    if (made && madeFor == card) return made;
    const int width = 180;
    const double pixelsPerUnit = width / card.width();
    QImage image(width, int(card.height() * pixelsPerUnit), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 214, 10), 10));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(image.rect()).adjusted(5, 5, -5, -5), 16, 16);
    p.end();
    made = Platform::Sprite::FromImage(image, pixelsPerUnit);
    madeFor = card;
    return made;
}

// A face-down card is never named, so the text gives away nothing the screen hides. The empty
// first entries let ranks and suits count from 1.
QString _cardName(const SolitaireEngine::Card& card) {
    if (!card.open) return QStringLiteral("a face-down card");
    static const char* const ranks[] = {"",      "ace",   "two",  "three", "four", "five",  "six",
                                        "seven", "eight", "nine", "ten",   "jack", "queen", "king"};
    static const char* const suits[] = {"", "hearts", "diamonds", "spades", "clubs"};
    int r = int(card.rank);
    int s = int(card.suit);
    if (r < 1 || r > 13 || s < 1 || s > 4) return QStringLiteral("a card");
    return QString::fromLatin1(ranks[r]) + QStringLiteral(" of ") + QString::fromLatin1(suits[s]);
}

QString _pileName(const SolStack& pile) {
    QString kind = QString::fromLatin1(pile.KindName().data(), qsizetype(pile.KindName().size()));
    if (kind == QLatin1String("Talon")) kind = QStringLiteral("Stock");
    return kind;
}

} // namespace

SolitaireComponent* KeyboardPlay::_table() const {
    return GetComponent<SolitaireComponent>();
}

// Step and Description pass -1 here while nothing is focused or held, and count on getting null
// back.
SolStack* KeyboardPlay::_pile(int position) const {
    SolitaireComponent* table = _table();
    return table && table->game ? table->game->StackAt(position) : nullptr;
}

// An empty pile can take the focus only if it has a placeholder to show.
bool KeyboardPlay::_navigable(const SolStack& pile) const {
    return !pile.hidden && (pile.Count() > 0 || !pile.noPlaceholder);
}

// Counts down from the top card until the game refuses a run. With 7 cards where runs from index
// 6, 5 and 4 may move but not from 3, the result is 3. The caller must have checked that table and
// game exist.
int KeyboardPlay::_movableDepth(SolStack& pile) const {
    SolitaireComponent* table = _table();
    int k = 0;
    while (k < pile.Count() && table->game->CanMove(&pile, pile.Count() - k - 1))
        ++k;
    return k;
}

void KeyboardPlay::Update() {
    SolitaireComponent* table = _table();
    if (!table || !table->game) return;
    // A rebuild of the table drops the selection: the cards held are put back.
    if (heldPile >= 0 && !CardComponent::SelectedInstance) heldPile = heldIndex = -1;
    Platform::Input& input = GetRuntime().GetInput();
    if (input.KeyDown(Qt::Key_Left)) Step(-1, 0);
    if (input.KeyDown(Qt::Key_Right)) Step(1, 0);
    if (input.KeyDown(Qt::Key_Up)) Step(0, -1);
    if (input.KeyDown(Qt::Key_Down)) Step(0, 1);
    if (input.KeyDown(Qt::Key_Return) || input.KeyDown(Qt::Key_Enter) ||
        input.KeyDown(Qt::Key_Space))
        Press();
    // Refreshed on each update, key or not, so the frame and the words follow a pile that changes
    // by other means.
    if (focusPile >= 0) {
        _showFocus();
        _describe();
    }
}

void KeyboardPlay::OnDestroy() {
    if (frame) frame->Destroy();
    frame = nullptr;
}

void KeyboardPlay::Step(int dx, int dy) {
    SolitaireComponent* table = _table();
    if (!table || !table->game) return;
    SolStack* focus = _pile(focusPile);
    if (!focus) {
        // The first key shows the focus on the first pile there is.
        for (const auto& pile : table->game->stacks)
            if (_navigable(*pile)) {
                // The loop variable refers to the element inside the vector, so the difference of
                // addresses is the pile's position. A copy would break this.
                focusPile = int(&pile - &table->game->stacks.front());
                depth = 1;
                return;
            }
        return;
    }
    // Up and Down first take more or fewer cards of the focused run.
    if (dx == 0 && heldPile < 0) {
        // Skipped while cards are held, so Up and Down then go straight to choosing a pile to drop
        // on.
        if (dy < 0 && depth < _movableDepth(*focus)) {
            ++depth;
            return;
        }
        if (dy > 0 && depth > 1) {
            --depth;
            return;
        }
    }
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < int(table->game->stacks.size()); ++i) {
        const SolStack& pile = *table->game->stacks[size_t(i)];
        if (i == focusPile || !_navigable(pile)) continue;
        const float ox = pile.x - focus->x;
        const float oy = pile.y - focus->y;
        float score;
        if (dx != 0) {
            // The product is positive only for piles on the side of the key: for Left, an offset
            // of -2 times -1 gives 2.
            if (std::abs(oy) >= sameRow || ox * float(dx) <= 0) continue;
            score = std::abs(ox);
        } else {
            if (oy * float(dy) < sameRow) continue;
            // The nearest row first, then the nearest column in it.
            score = std::abs(oy) * 100 + std::abs(ox);
        }
        // On equal scores the pile that comes first in the game's list wins.
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    // Nothing lies that way, so both the focus and its depth stay as they are.
    if (best < 0) return;
    focusPile = best;
    depth = 1;
}

void KeyboardPlay::Press() {
    SolitaireComponent* table = _table();
    SolStack* focus = _pile(focusPile);
    if (!table || !focus || table->game->IsWon() || !table->game->QueuedMoves().empty()) return;
    // Tested before the stock, so a press on the stock with cards in hand ends the hold and does
    // not deal.
    if (heldPile >= 0) {
        _drop();
        return;
    }
    if (typeid(*focus) == typeid(SolitaireEngine::Talon)) {
        table->ReshuffleAndDeal();
        return;
    }
    // Index of the lowest card in the focused run: 7 cards at depth 3 give 4. An empty pile gives
    // -1 and is refused. CanMove is asked again because the pile may have changed since depth was
    // set.
    const int index = focus->Count() - depth;
    if (index < 0 || !table->game->CanMove(focus, index)) return;
    heldPile = focusPile;
    heldIndex = index;
    // Held cards lift as a selected card does.
    CardComponent::SelectedInstance = SpriteObjectOf(focus->cards[size_t(index)]->viewObject);
}

// The index is copied and the hold cleared before the move is made, so whatever MoveAndBuild does,
// no cards stay marked as held.
void KeyboardPlay::_drop() {
    SolitaireComponent* table = _table();
    SolStack* from = _pile(heldPile);
    SolStack* to = _pile(focusPile);
    const int index = heldIndex;
    heldPile = heldIndex = -1;
    CardComponent::SelectedInstance = nullptr;
    // Dropped on its own pile, the run is put back.
    if (from && to && from != to) table->MoveAndBuild(from, index, to);
    depth = 1;
}

void KeyboardPlay::_showFocus() {
    SolitaireComponent* table = _table();
    SolStack* focus = _pile(focusPile);
    // _pile gives null when there is no table, so testing focus first also guards the use of
    // table.
    if (!focus || table->cardBackSprites.empty() || !table->cardBackSprites[0]) return;
    if (!frame) {
        frame = GetScene().CreateObject(QStringLiteral("KeyboardFocus"));
        frame->AddComponent<Platform::SpriteRenderer>()->sortingOrder = focusSortingOrder;
    }
    auto* r = frame->GetComponent<Platform::SpriteRenderer>();
    r->sprite = _framePicture(table->cardBackSprites[0]->Size());
    const int index = focus->Count() - depth;
    float x = 0, y = 0;
    // Fails for an empty pile, and for one that has shrunk below depth; the frame then goes to the
    // pile's placeholder.
    if (index >= 0 && index < focus->Count()) {
        x = focus->cards[size_t(index)]->x;
        y = focus->cards[size_t(index)]->y;
    } else if (Platform::SceneObject* ph = SpriteObjectOf(focus->viewObject)) {
        x = ph->Position().x();
        y = ph->Position().y();
    }
    frame->SetPosition(QVector3D(x, y, 0));
    // Six per cent larger than the card, so the outline reaches past its edge.
    const float s = table->cardScale * 1.06f;
    frame->localScale = QVector3D(s, s, s);
}

// Reads like "Stock 1: a face-down card, 24 cards". The number is the position among all piles,
// counted from 1, not among those of the same kind.
QString KeyboardPlay::Description() const {
    SolitaireComponent* table = _table();
    SolStack* focus = _pile(focusPile);
    if (!table || !focus) return {};
    QString text = _pileName(*focus) + QStringLiteral(" ") + QString::number(focusPile + 1) +
                   QStringLiteral(": ");
    if (focus->Count() == 0) {
        text += QStringLiteral("empty");
        QString mark = PileMarks::EmptyMark(*focus);
        if (!mark.isEmpty()) text += QStringLiteral(", ") + mark;
    } else {
        // A depth greater than the pile falls back to the bottom card.
        const int index = std::max(0, focus->Count() - depth);
        text += _cardName(*focus->cards[size_t(index)]);
        if (depth > 1)
            text +=
                QStringLiteral(" and ") + QString::number(depth - 1) + QStringLiteral(" above it");
        text += QStringLiteral(", ") + QString::number(focus->Count()) + QStringLiteral(" cards");
    }
    if (SolStack* held = _pile(heldPile))
        text += QStringLiteral("; holding ") + _cardName(*held->cards[size_t(heldIndex)]);
    return text;
}

void KeyboardPlay::_describe() {
    QString text = Description();
    // The property is written only when the words change, though this runs on every update with a
    // focus.
    if (text == described) return;
    described = text;
    if (QQuickItem* root = GetScene().WidgetRoot()) root->setProperty("focusText", text);
}

} // namespace Felt
