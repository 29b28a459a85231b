#pragma once

#include "../base/Utility.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace SolitaireEngine {

class Card;
class Stack;

// The rule flags and limits of one role of a pile. An evaluation gives true when the cards are
// acceptable and leaves the name of the refusing rule in lastFail. Evaluations are queries: the
// note in lastFail is all they change.
class Ruleset {
public:
    enum class RuleType : int32_t { Build = 0, Move = 1, Win = 2, Deal = 3 };

    bool allowNone = false;
    bool ascending = false;
    bool descending = false;
    bool sameSuit = false;
    bool sameRank = false;
    bool sameColor = false;
    bool alternateColor = false;
    bool startKing = false;
    bool startAce = false;
    bool startAny = false;
    bool startBaseCard = false;
    bool ascendingOrDescending = false;
    bool entireColumn = false;
    bool wrapKingAce = false;
    bool emptyLinks = false;
    bool noEmptyLinks = false;
    bool singleCardOnly = false;
    bool topCardOnly = false;
    // Build rule: an arriving group is judged by its first card alone, on a card or, by the start
    // rule, on an empty pile; the cards above it come along whatever they are.
    bool firstCardOnly = false;
    int32_t totalCards = -1;
    int32_t maxCards = -1;
    int32_t totalValue = -1;
    // Written by the const evaluations: a note about the last answer, not part of the rules.
    mutable std::string lastFail;

    // `skipRankOrder` leaves out the ascending and descending tests, for a step the King-Ace wrap
    // has already accepted.
    bool Evaluate(const Stack& stack, bool skipRankOrder = false) const;
    bool EvaluateMove(const Stack& s, const Stack& moveFrom) const;
    // Judges [top card of buildOn, arriving cards...]; may drop cards from the top of `s`.
    bool EvaluateBuild(Stack& s, const Stack& buildOn) const;
    bool EvaluateStart(const Stack& s, const Card& baseCard) const;
    bool EvaluateDeal(const Stack& s) const;
    bool EvaluateWin(const Stack& s) const;
    bool fail(std::string_view s) const {
        lastFail.assign(s);
        return false;
    }

    template <class V> void VisitNamedFields(V& v) {
        v.Flag("allownone", allowNone);
        v.Flag("ascending", ascending);
        v.Flag("descending", descending);
        v.Flag("samesuit", sameSuit);
        v.Flag("samerank", sameRank);
        v.Flag("samecolor", sameColor);
        v.Flag("alternatecolor", alternateColor);
        v.Flag("startking", startKing);
        v.Flag("startace", startAce);
        v.Flag("startany", startAny);
        v.Flag("startbasecard", startBaseCard);
        v.Flag("ascendingordescending", ascendingOrDescending);
        v.Flag("entirecolumn", entireColumn);
        v.Flag("wrapkingace", wrapKingAce);
        v.Flag("emptylinks", emptyLinks);
        v.Flag("noemptylinks", noEmptyLinks);
        v.Flag("singlecardonly", singleCardOnly);
        v.Flag("topcardonly", topCardOnly);
        v.Flag("firstcardonly", firstCardOnly);
        v.Integer("totalcards", totalCards);
        v.Integer("maxcards", maxCards);
        v.Integer("totalvalue", totalValue);
    }
};

} // namespace SolitaireEngine
