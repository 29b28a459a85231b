#include "Card.h"

#include "../rules/Utility.h"

#include <memory>
#include <new>
#include <vector>

namespace SolitaireEngine {

namespace {

constexpr std::string_view suitLetters = "?HDSC";
constexpr std::string_view rankLetters = "?A23456789XJQK";

// A free list of card-sized blocks. Blocks are carved from chunks that are kept for reuse, so a
// steady game allocates nothing after its first deals.
class CardPool {
public:
    void* Allocate() {
        if (!freeList) Grow();
        Node* n = freeList;
        freeList = n->next;
        return n;
    }
    void Free(void* p) {
        Node* n = static_cast<Node*>(p);
        n->next = freeList;
        freeList = n;
    }

private:
    union Node {
        Node* next;
        alignas(Card) unsigned char storage[sizeof(Card)];
    };
    static constexpr std::size_t chunkSize = 512;

    void Grow() {
        chunks.emplace_back(new Node[chunkSize]);
        Node* chunk = chunks.back().get();
        for (std::size_t i = 0; i < chunkSize; ++i) {
            chunk[i].next = freeList;
            freeList = &chunk[i];
        }
    }

    Node* freeList = nullptr;
    std::vector<std::unique_ptr<Node[]>> chunks;
};

CardPool& Pool() {
    // Never destroyed: cards held by static objects may still be released during shutdown.
    static CardPool* pool = new CardPool;
    return *pool;
}

// Under AddressSanitizer every card is a heap block of its own, so that a card leaked or used
// after its last handle went away is reported instead of hiding in the pool.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool usePool = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool usePool = false;
#else
constexpr bool usePool = true;
#endif
#else
constexpr bool usePool = true;
#endif

} // namespace

void* Card::operator new(std::size_t size) {
    if (!usePool || size != sizeof(Card)) return ::operator new(size);
    return Pool().Allocate();
}

void Card::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (!usePool || size != sizeof(Card)) {
        ::operator delete(p);
        return;
    }
    Pool().Free(p);
}

void Card::SetNotation(std::string_view nota) {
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
    if (s >= 0 && s < static_cast<int32_t>(suitLetters.size())) nota[0] = suitLetters[s];
    if (r >= 0 && r < static_cast<int32_t>(rankLetters.size())) nota[1] = rankLetters[r];
    return nota;
}

void Card::SetHash(int32_t h) {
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
