#include "Stack.h"

#include "Rand.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace SolitaireEngine {

int Stack::CountOpenCards() const {
    return static_cast<int>(
        std::count_if(cards.begin(), cards.end(), [](const CardRef& c) { return c->open; }));
}

int Stack::CountCloseCards() const {
    return Count() - CountOpenCards();
}

int Stack::FindCard(const Card& c) const {
    for (int i = 0; i < Count(); ++i)
        if (cards[i]->SameValue(c)) return i;
    return -1;
}

Stack Stack::CardsAt(int idx, int count) const {
    if (count == -1) count = Count();
    std::vector<CardRef> taken;
    // The run ends at the first blank card, which is what a read past either end gives.
    for (int i = 0; i < count; ++i, ++idx) {
        if (idx < 0 || idx >= Count() || cards[idx]->suit == Suit::Unknown) break;
        taken.push_back(cards[idx]);
    }
    return Stack(std::move(taken));
}

std::string Stack::Print() const {
    std::string text;
    text.reserve(cards.size() * 3);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) text += ' ';
        text += cards[i]->open ? cards[i]->GetNotation() : "??";
    }
    return text;
}

void Stack::AddNotation(std::string_view nota) {
    // Every space separates, so doubled, leading or trailing spaces give blank cards.
    std::size_t start = 0;
    while (true) {
        std::size_t end = nota.find(' ', start);
        std::string_view word =
            nota.substr(start, end == std::string_view::npos ? end : end - start);
        cards.push_back(CardRef::New(word));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

void Stack::AddStack(const Stack& s) {
    if (&s == this) {
        // Appending a stack to itself doubles it; copy first, the list is about to grow.
        std::vector<CardRef> copy(cards);
        cards.insert(cards.end(), copy.begin(), copy.end());
        return;
    }
    cards.insert(cards.end(), s.cards.begin(), s.cards.end());
}

void Stack::AddSuit(Suit s) {
    for (int r = 1; r <= 13; ++r)
        cards.push_back(CardRef::New(s, static_cast<Rank>(r)));
}

void Stack::AddDeck() {
    for (Suit s : {Suit::Clubs, Suit::Diamonds, Suit::Spades, Suit::Hearts})
        AddSuit(s);
}

CardRef Stack::RemoveCardAt(int idx) {
    if (idx < 0 || idx >= Count()) return CardRef::New();
    CardRef c = std::move(cards[idx]);
    cards.erase(cards.begin() + idx);
    return c;
}

CardRef Stack::PopCard() {
    if (cards.empty()) return CardRef::New();
    CardRef c = std::move(cards.back());
    cards.pop_back();
    return c;
}

Stack Stack::RemoveCardsAt(int idx, int count) {
    if (count == -1) count = Count();
    if (count <= 0 || idx < 0 || idx >= Count()) return Stack();
    // Removing card by card slides the rest down; a removed blank card ends the run.
    int end = idx;
    while (end < Count() && end - idx < count && cards[end]->suit != Suit::Unknown)
        ++end;
    std::vector<CardRef> taken(std::make_move_iterator(cards.begin() + idx),
                               std::make_move_iterator(cards.begin() + end));
    // The blank card that ends the run is taken off too, though not returned.
    int erased = end;
    if (erased < Count() && erased - idx < count) ++erased;
    cards.erase(cards.begin() + idx, cards.begin() + erased);
    return Stack(std::move(taken));
}

void Stack::MoveCards(int idx, Stack& toStack) {
    Stack run = RemoveCardsAt(idx, Count());
    toStack.AddStack(run);
}

namespace {

// Draws positions rather than cards: each draw picks one of the positions left, which slide down
// as they are taken, and every card moves once.
constexpr std::size_t smallShuffle = 256;

// v % d for 32-bit v by multiplication (exact for every 32-bit v and d): the shuffle's 52
// divisions were a third of the time of a deal.
struct Reciprocals {
    uint64_t m[smallShuffle + 1] = {};
    constexpr Reciprocals() {
        for (std::size_t d = 1; d <= smallShuffle; ++d)
            m[d] = UINT64_MAX / d + 1;
    }
};
constexpr Reciprocals reciprocals;

inline uint32_t Modulo(uint32_t v, uint32_t d) {
    uint64_t low = reciprocals.m[d] * v;
    return static_cast<uint32_t>((static_cast<unsigned __int128>(low) * d) >> 64);
}

// Each draw takes one of the cards left, which slide down to close the gap; every card handle
// moves once and only plain pointers slide.
template <class Mod>
void TakeInDrawOrder(std::vector<CardRef>& cards, Rand& r, Card** held, Mod mod) {
    const auto n = static_cast<uint32_t>(cards.size());
    for (uint32_t i = 0; i < n; ++i)
        held[i] = cards[i].Detach();
    for (uint32_t k = 0; k < n; ++k) {
        uint32_t remaining = n - k;
        uint32_t i = mod(static_cast<uint32_t>(r.Next()), remaining);
        cards[k] = CardRef::Adopt(held[i]);
        for (uint32_t j = i + 1; j < remaining; ++j)
            held[j - 1] = held[j];
    }
}

} // namespace

void Stack::Shuffle(Rand* r) {
    if (!r) r = &Rand::Instance();
    if (cards.size() <= smallShuffle) {
        Card* held[smallShuffle];
        TakeInDrawOrder(cards, *r, held, Modulo);
    } else {
        std::vector<Card*> held(cards.size());
        TakeInDrawOrder(cards, *r, held.data(), [](uint32_t v, uint32_t d) { return v % d; });
    }
}

namespace {

// Walks bottom to top comparing each card with the one below it; a value of 0 (Unknown) is never
// compared with its neighbour.
template <class Value, class Pass>
bool PairsHold(const std::vector<CardRef>& cards, Value value, Pass pass) {
    int previous = 0;
    for (const CardRef& c : cards) {
        int current = value(*c);
        if (previous != 0 && !pass(previous, current)) return false;
        previous = current;
    }
    return true;
}

int RankOf(const Card& c) {
    return static_cast<int>(c.rank);
}
int SuitOf(const Card& c) {
    return static_cast<int>(c.suit);
}
int ColorOf(const Card& c) {
    return static_cast<int>(c.GetColor());
}

} // namespace

bool Stack::IsAscendingRank() const {
    return PairsHold(cards, RankOf, [](int p, int c) { return c == p + 1; });
}

bool Stack::IsDescendingRank() const {
    return PairsHold(cards, RankOf, [](int p, int c) { return c == p - 1; });
}

bool Stack::IsAscendingOrDescendingRank() const {
    return PairsHold(cards, RankOf, [](int p, int c) { return c == p + 1 || c == p - 1; });
}

bool Stack::IsSameSuit() const {
    return PairsHold(cards, SuitOf, [](int p, int c) { return c == p; });
}

bool Stack::IsSameRank() const {
    return PairsHold(cards, RankOf, [](int p, int c) { return c == p; });
}

bool Stack::IsSameColor() const {
    return PairsHold(cards, ColorOf, [](int p, int c) { return c == p; });
}

bool Stack::IsAlternatingColors() const {
    return PairsHold(cards, ColorOf, [](int p, int c) { return c != p; });
}

} // namespace SolitaireEngine
