/*
 * Converts cards to and from two-letter notation, reads them from integer hashes, and refills the
 * card pool. The inline operator new takes blocks from the free list and comes here only when that
 * list is empty or pooling doesn't apply.
 */
#include "Card.h"

#include "../base/Utility.h"

#include <memory>
#include <new>
#include <vector>

namespace SolitaireEngine {

namespace {

// Indexed by the enum values, so the order must match Suit and Rank; index 0 is Unknown.
constexpr std::string_view suitLetters = "?HDSC";
constexpr std::string_view rankLetters = "?A23456789XJQK";

} // namespace

void* Card::_allocate(std::size_t size) {
    if (!pooled || size != sizeof(Card)) return ::operator new(size);
    // The free list ran dry: carve a new chunk. Chunks are kept for the life of the program, so a
    // steady game allocates nothing after its first deals.
    union Block {
        // A free block holds the link to the next one in the bytes a live card would occupy.
        void* next;
        alignas(Card) unsigned char storage[sizeof(Card)];
    };
    constexpr std::size_t chunkSize = 512;
    // The list itself is never destroyed, so cards released during static destruction still go
    // back to valid memory.
    static auto* chunks = new std::vector<std::unique_ptr<Block[]>>;
    chunks->emplace_back(new Block[chunkSize]);
    Block* chunk = chunks->back().get();
    for (std::size_t i = 1; i < chunkSize; ++i) {
        chunk[i].next = freeCards;
        freeCards = &chunk[i];
    }
    return &chunk[0];
}

void Card::SetNotation(std::string_view nota) {
    // Cleared first, so a short text or one unknown letter leaves both fields Unknown: "H7" is the
    // seven of hearts, "HZ" is blank.
    suit = Suit::Unknown;
    rank = Rank::Unknown;
    if (nota.size() < 2) return;
    auto s = suitLetters.find(nota[0]);
    auto r = rankLetters.find(nota[1]);
    if (s == std::string_view::npos || r == std::string_view::npos) return;
    suit = static_cast<Suit>(s);
    rank = static_cast<Rank>(r);
}

std::string Card::GetNotation() const {
    auto s = static_cast<int32_t>(suit);
    auto r = static_cast<int32_t>(rank);
    std::string nota(2, '?');
    // SetHash can store values outside the enums, such as rank 19 from hash 19; those print as
    // '?'.
    if (s >= 0 && s < static_cast<int32_t>(suitLetters.size())) nota[0] = suitLetters[s];
    if (r >= 0 && r < static_cast<int32_t>(rankLetters.size())) nota[1] = rankLetters[r];
    return nota;
}

void Card::SetHash(int32_t h) {
    // Undoes GetHash: 1067 is a closed card, and the remaining 67 gives suit 3 (Spades) and rank
    // 7.
    open = h < 1000;
    if (h >= 1000) h -= 1000;
    suit = static_cast<Suit>(h / 20);
    rank = static_cast<Rank>(h % 20);
}

SuitColor Card::GetColor() const {
    switch (suit) {
    case Suit::Hearts:
    case Suit::Diamonds:
        return SuitColor::Red;
    case Suit::Spades:
    case Suit::Clubs:
        return SuitColor::Black;
    default:
        return SuitColor::Unknown;
    }
}

void Card::Print() const {
    Utility::Log(GetNotation());
}

} // namespace SolitaireEngine
