/*
 * Decides whether cards may move, be built on a pile, start an empty pile, be dealt or count as
 * won. Each role checks its own limits, and all but the deal also pass the cards to Evaluate for
 * the shared rank, suit and colour tests. An evaluation first clears lastFail, so the note must be
 * read before the next question to the same rule set.
 */
#include "Ruleset.h"

#include "../cards/Stack.h"

namespace SolitaireEngine {

namespace {

bool AnyHoldsCards(const std::vector<Stack*>& piles) {
    for (const Stack* p : piles)
        if (p->Count() > 0) return true;
    return false;
}

// False for a list without piles, so noEmptyLinks does not block a pile that has no links.
bool AnyEmpty(const std::vector<Stack*>& piles) {
    for (const Stack* p : piles)
        if (p->Count() == 0) return true;
    return false;
}

} // namespace

bool Ruleset::Evaluate(const Stack& stack, bool skipRankOrder) const {
    lastFail.clear();
    if (allowNone) return fail("allowNone");
    if (!skipRankOrder) {
        // Both one-way flags together mean either direction. Tested one by one they would demand a
        // run that rises and falls at once.
        if (ascendingOrDescending || (ascending && descending)) {
            if (!stack.IsAscendingOrDescendingRank()) return fail("ascendingOrDescending");
        } else if (ascending) {
            if (!stack.IsAscendingRank()) return fail("ascending");
        } else if (descending) {
            if (!stack.IsDescendingRank()) return fail("descending");
        }
    }
    if (alternateColor && !stack.IsAlternatingColors()) return fail("alternateColor");
    if (sameColor && !stack.IsSameColor()) return fail("sameColor");
    if (sameSuit && !stack.IsSameSuit()) return fail("sameSuit");
    if (sameRank && !stack.IsSameRank()) return fail("sameRank");
    return true;
}

bool Ruleset::EvaluateMove(const Stack& s, const Stack& moveFrom) const {
    lastFail.clear();
    if (topCardOnly && s.Count() >= 2) return fail("topCardOnly");
    if (emptyLinks && AnyHoldsCards(moveFrom.attachments)) return fail("emptyLinks");
    // Compares with the full source pile, so the moving cards must still be counted there: 3 cards
    // from a pile of 5 are refused.
    if (entireColumn && s.Count() != moveFrom.Count()) return fail("entireColumn");
    return Evaluate(s);
}

bool Ruleset::EvaluateBuild(Stack& s, const Stack& buildOn) const {
    lastFail.clear();
    if (singleCardOnly && buildOn.Count() >= 1) return fail("singleCardOnly");
    // `s` includes the top card of buildOn, which the -1 takes out again. With maxCards 13 and 11
    // cards on the pile, two arriving cards give 3 - 1 + 11 = 13 and pass; three give 14 and do
    // not.
    if (maxCards != -1 && s.Count() - 1 + buildOn.Count() > maxCards) return false;
    if (totalValue != -1) {
        // Wants exactly one card on top of the pile and one arriving. Ranks 6 and 7 satisfy a
        // totalValue of 13.
        if (s.Count() != 2) return fail("totalValue count:" + std::to_string(buildOn.Count()));
        int sum = static_cast<int>(s.cards[0]->rank) + static_cast<int>(s.cards[1]->rank);
        if (sum != totalValue)
            return fail("totalValue " + std::to_string(sum) + "/" + std::to_string(totalValue));
    }
    bool wrapped = false;
    if (wrapKingAce || startBaseCard) {
        if (s.Count() >= 2) {
            const Card& first = *s.cards[0];
            const Card& second = *s.cards[1];
            // When both directions are allowed the wrap adds a step: a King still takes a Queen
            // and an Ace a Two, which the rank order below judges.
            bool bothWays = ascending && descending;
            if (ascending && first.rank == Rank::King) {
                if (second.rank == Rank::Ace)
                    wrapped = true;
                else if (!bothWays)
                    return fail("wrapKingAce");
            }
            if (descending && first.rank == Rank::Ace) {
                if (second.rank == Rank::King)
                    wrapped = true;
                else if (!bothWays)
                    return fail("wrapKingAce");
            }
        }
        // Only the step from the pile to the first arriving card is judged from here on, so a wrap
        // skips the rank test for that step alone. The caller's stack loses the cards, so it must
        // pass a copy.
        if (s.Count() > 2) s.cards.resize(2);
    }
    if (firstCardOnly && s.Count() > 2) s.cards.resize(2);
    return Evaluate(s, wrapped);
}

bool Ruleset::EvaluateStart(const Stack& s, const Card& baseCard) const {
    lastFail.clear();
    if (firstCardOnly && s.Count() > 1) {
        // Judges the bottom card alone, but maxCards below still counts the whole group.
        if (!Evaluate(s.CardsAt(0, 1))) return false;
    } else if (!Evaluate(s)) {
        return false;
    }
    if (maxCards != -1 && s.Count() > maxCards) return fail("maxCards");
    // An empty stack gives Unknown and so fails the king and ace tests.
    Rank bottom = s.Count() > 0 ? s.cards[0]->rank : Rank::Unknown;
    if (startKing && bottom != Rank::King) return fail("startKing");
    if (startAce && bottom != Rank::Ace) return fail("startAce");
    // While the base card is still unknown, any card may start the pile.
    if (startBaseCard && baseCard.rank != Rank::Unknown && bottom != baseCard.rank)
        return fail("startBaseCard");
    return true;
}

bool Ruleset::EvaluateDeal(const Stack& s) const {
    lastFail.clear();
    if (noEmptyLinks && AnyEmpty(s.attachments)) return fail("noEmptyLinks");
    return true;
}

bool Ruleset::EvaluateWin(const Stack& s) const {
    lastFail.clear();
    if (!Evaluate(s)) return false;
    // The count must match exactly; -1 leaves it open.
    if (totalCards != -1 && s.Count() != totalCards) return fail("totalCards");
    return true;
}

} // namespace SolitaireEngine
