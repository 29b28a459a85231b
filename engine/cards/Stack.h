#pragma once

#include "Card.h"

#include <string>
#include <string_view>
#include <vector>

namespace SolitaireEngine {

class Rand;

// An ordered sequence of cards, index 0 at the bottom. Reads past either end give a fresh blank
// card, and the run operations stop at the first blank card.
class Stack {
public:
    std::vector<CardRef> cards;
    // Presentation handle of the pile; the engine never reads it.
    void* viewObject = nullptr;
    // Linked piles of the same game; not owned.
    std::vector<Stack*> attachments;
    float x = 0;
    float y = 0;

    Stack() = default;
    // Adopts the given list.
    explicit Stack(std::vector<CardRef>&& cc) : cards(std::move(cc)) {}
    // The same card objects in a new list; attachments, position and view object are not copied.
    explicit Stack(const Stack& stack) : cards(stack.cards) {}
    explicit Stack(std::string_view nota) { AddNotation(nota); }
    Stack(Stack&&) noexcept = default;
    Stack& operator=(Stack&&) noexcept = default;
    Stack& operator=(const Stack&) = delete;

    int Count() const { return static_cast<int>(cards.size()); }
    int CountOpenCards() const;
    int CountCloseCards() const;

    CardRef CardAt(int idx) const {
        if (idx >= 0 && idx < Count()) return cards[idx];
        return CardRef::New();
    }
    CardRef operator[](int idx) const { return CardAt(idx); }
    CardRef TopCard() const { return CardAt(Count() - 1); }
    int FindCard(const Card& c) const;
    Stack CardsAt(int idx, int count = -1) const;
    std::string Print() const;

    CardRef AddCard(CardRef c) {
        cards.push_back(std::move(c));
        return cards.back();
    }
    CardRef AddCard(Suit s, Rank r) { return AddCard(CardRef::New(s, r)); }
    void AddCard(std::string_view c) { AddNotation(c); }
    void AddStack(std::string_view s) { AddNotation(s); }
    void AddNotation(std::string_view nota);
    void AddStack(const Stack& s);
    void AddSuit(Suit s);
    void AddDeck();

    void Clear() { cards.clear(); }
    CardRef RemoveCardAt(int idx);
    CardRef RemoveCard(const Card& c) { return RemoveCardAt(FindCard(c)); }
    CardRef PopCard();
    Stack RemoveCardsAt(int idx, int count = -1);
    void MoveCards(int idx, Stack& toStack);
    void OpenTopCard() {
        if (!cards.empty()) cards.back()->open = true;
    }
    // Without a generator the shared one draws.
    void Shuffle(Rand* r);

    bool IsAscendingRank() const;
    bool IsDescendingRank() const;
    bool IsAscendingOrDescendingRank() const;
    bool IsSameSuit() const;
    bool IsSameRank() const;
    bool IsSameColor() const;
    bool IsAlternatingColors() const;
};

} // namespace SolitaireEngine
