#pragma once

#include "platform/Sprite.h"

#include <QSizeF>
#include <QString>

namespace SolitaireEngine {
class SolStack;
}

namespace Felt::PileMarks {

// What an empty pile says it is: a foundation the rank it starts with ("A", the base rank once
// dealt), a column that takes only Kings "K", a stock whether a tap turns the waste over ("↻")
// or no redeal is left ("✕"). Empty when the pile has nothing to say.
QString EmptyMark(const SolitaireEngine::SolStack& pile);
// A number beside a pile that holds cards: how many a reserve holds, how many deals are left
// in a stock that deals to the columns. Empty when the pile has none.
QString Badge(const SolitaireEngine::SolStack& pile);

// The pictures, made once per text: a mark fills a card of `cardSize` world units; a badge is a
// small round tag a third of the card's width across.
Platform::SpritePtr MarkPicture(const QString& text, QSizeF cardSize);
Platform::SpritePtr BadgePicture(const QString& text, QSizeF cardSize);

} // namespace Felt::PileMarks
