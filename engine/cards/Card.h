#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace SolitaireEngine {

enum class Suit : int32_t { Unknown = 0, Hearts = 1, Diamonds = 2, Spades = 3, Clubs = 4 };

enum class Rank : int32_t {
    Unknown = 0,
    Ace = 1,
    Two = 2,
    Three = 3,
    Four = 4,
    Five = 5,
    Six = 6,
    Seven = 7,
    Eight = 8,
    Nine = 9,
    Ten = 10,
    Jack = 11,
    Queen = 12,
    King = 13
};

enum class SuitColor : int32_t { Unknown = 0, Red = 1, Black = 2 };

class CardRef;

// A playing card. Cards have identity: piles hold CardRef handles to them and the same card moves
// from pile to pile, so the presentation fields below travel with it. Create cards with
// CardRef::New; they live as long as a handle refers to them.
class Card {
public:
    Suit suit = Suit::Unknown;
    Rank rank = Rank::Unknown;
    bool open = true;
    // Presentation handle of the card; the engine never reads it.
    void* viewObject = nullptr;
    float x = 0;
    float y = 0;
    int32_t delayAnimation = 0;

    Card() = default;
    Card(Suit s, Rank r) : suit(s), rank(r) {}
    explicit Card(std::string_view nota) { SetNotation(nota); }
    explicit Card(int32_t hash) { SetHash(hash); }

    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    void SetNotation(std::string_view nota);
    std::string GetNotation() const;
    void SetHash(int32_t h);
    // 32-bit arithmetic that wraps, so that out-of-range suit or rank values stay defined.
    int32_t GetHash() const {
        return static_cast<int32_t>(static_cast<uint32_t>(rank) +
                                    20u * static_cast<uint32_t>(suit) + (open ? 0u : 1000u));
    }
    int32_t GetIndex() const {
        return static_cast<int32_t>(static_cast<uint32_t>(rank) +
                                    13u * static_cast<uint32_t>(suit) - 14u);
    }
    SuitColor GetColor() const;
    bool IsValid() const { return suit != Suit::Unknown && rank != Rank::Unknown; }
    void Print() const;

    // Same suit and rank; face state ignored. Only card lookup in a stack compares by value.
    bool SameValue(const Card& other) const { return suit == other.suit && rank == other.rank; }

    // Cards are pooled: hint finding and dealing create and drop them by the million.
    static void* operator new(std::size_t size) {
        if (pooled && size == sizeof(Card) && freeCards) {
            void* p = freeCards;
            freeCards = *static_cast<void**>(p);
            return p;
        }
        return _allocate(size);
    }
    static void operator delete(void* p, std::size_t size) noexcept {
        if (pooled && p && size == sizeof(Card)) {
            *static_cast<void**>(p) = freeCards;
            freeCards = p;
            return;
        }
        ::operator delete(p);
    }

private:
    friend class CardRef;
    int32_t refs = 0;

    // Under AddressSanitizer every card is a heap block of its own, so that a card leaked or used
    // after its last handle went away is reported instead of hiding in the pool.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool pooled = false;
#else
    static constexpr bool pooled = true;
#endif
#else
    static constexpr bool pooled = true;
#endif
    // Blocks of released cards, ready for reuse; the engine runs on one thread.
    static inline void* freeCards = nullptr;
    static void* _allocate(std::size_t size);
};

// Shared handle to a card with identity semantics: two handles are equal when they refer to the
// same card object. Reference counting is not atomic; the engine runs on one thread.
class CardRef {
public:
    CardRef() = default;
    explicit CardRef(Card* c) : card(c) { Retain(); }
    CardRef(const CardRef& o) : card(o.card) { Retain(); }
    CardRef(CardRef&& o) noexcept : card(o.card) { o.card = nullptr; }
    ~CardRef() { Release(); }

    CardRef& operator=(const CardRef& o) {
        if (o.card != card) {
            CardRef tmp(o);
            Swap(tmp);
        }
        return *this;
    }
    CardRef& operator=(CardRef&& o) noexcept {
        CardRef tmp(std::move(o));
        Swap(tmp);
        return *this;
    }

    template <class... Args> static CardRef New(Args&&... args) {
        return CardRef(new Card(std::forward<Args>(args)...));
    }

    // Takes over a card whose reference was given up with Detach, without counting it again.
    static CardRef Adopt(Card* c) {
        CardRef r;
        r.card = c;
        return r;
    }
    // Gives up this handle's reference without releasing it: Adopt takes it back.
    Card* Detach() {
        Card* c = card;
        card = nullptr;
        return c;
    }

    Card* get() const { return card; }
    Card* operator->() const { return card; }
    Card& operator*() const { return *card; }
    explicit operator bool() const { return card != nullptr; }
    bool operator==(const CardRef& o) const { return card == o.card; }

    void Swap(CardRef& o) noexcept {
        Card* t = card;
        card = o.card;
        o.card = t;
    }

private:
    void Retain() {
        if (card) ++card->refs;
    }
    void Release() {
        if (card && --card->refs == 0) delete card;
        card = nullptr;
    }

    Card* card = nullptr;
};

} // namespace SolitaireEngine
