#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace SolitaireEngine {

// A card in one byte: rank in the low four bits, suit in the next three, the top bit set when
// the card lies face down.
namespace SolverCard {
constexpr uint8_t faceDown = 0x80;
constexpr uint8_t Make(int suit, int rank, bool open) {
    return static_cast<uint8_t>((rank & 15) | ((suit & 7) << 4) | (open ? 0 : faceDown));
}
constexpr int Rank(uint8_t c) {
    return c & 15;
}
constexpr int Suit(uint8_t c) {
    return (c >> 4) & 7;
}
constexpr bool Open(uint8_t c) {
    return !(c & faceDown);
}
// 1 red, 2 black, 0 for a card of no suit, as the engine colours them.
constexpr int Color(uint8_t c) {
    int s = Suit(c);
    return s == 1 || s == 2 ? 1 : (s == 3 || s == 4 ? 2 : 0);
}
} // namespace SolverCard

// A position of a game in a few hundred bytes: the cards of every pile bottom to top, the stock's
// passes and the foundations' base rank. It holds no card objects, so it can be searched on any
// thread.
struct SolverPosition {
    static constexpr int maxPiles = 48;
    static constexpr int maxCards = 208;

    uint8_t piles = 0;
    uint8_t baseRank = 0;
    // Latched as the game latches its win: a test that passed once stays passed.
    bool won = false;
    int16_t reshuffles = 0;
    uint8_t count[maxPiles] = {};
    uint8_t start[maxPiles + 1] = {};
    uint8_t cards[maxCards] = {};

    int Count(int p) const { return count[p]; }
    const uint8_t* Cards(int p) const { return cards + start[p]; }
    std::span<const uint8_t> Pile(int p) const { return {cards + start[p], count[p]}; }
    uint8_t Top(int p) const { return cards[start[p] + count[p] - 1]; }
    uint8_t& At(int p, int i) { return cards[start[p] + i]; }
    int Total() const { return start[piles]; }

    // The position in as few bytes as it needs; gives how many it wrote (at most PackedMax).
    static constexpr int packedMax = 5 + maxPiles + maxCards;
    int Pack(uint8_t* out) const {
        out[0] = piles;
        out[1] = baseRank;
        out[2] = won;
        out[3] = static_cast<uint8_t>(reshuffles & 0xFF);
        out[4] = static_cast<uint8_t>((reshuffles >> 8) & 0xFF);
        std::memcpy(out + 5, count, piles);
        std::memcpy(out + 5 + piles, cards, Total());
        return 5 + piles + Total();
    }
    void Unpack(const uint8_t* in) {
        piles = in[0];
        baseRank = in[1];
        won = in[2] != 0;
        reshuffles = static_cast<int16_t>(in[3] | in[4] << 8);
        std::memcpy(count, in + 5, piles);
        int at = 0;
        for (int p = 0; p < piles; ++p) {
            start[p] = static_cast<uint8_t>(at);
            at += count[p];
        }
        start[piles] = static_cast<uint8_t>(at);
        std::memcpy(cards, in + 5 + piles, at);
    }

    // Takes cards index.. of pile p into `out` (bottom first); gives how many.
    int Take(int p, int index, uint8_t* out) {
        int n = count[p] - index;
        if (n <= 0) return 0;
        int from = start[p] + index;
        std::memcpy(out, cards + from, n);
        std::memmove(cards + from, cards + from + n, Total() - from - n);
        count[p] = static_cast<uint8_t>(index);
        for (int q = p + 1; q <= piles; ++q)
            start[q] = static_cast<uint8_t>(start[q] - n);
        return n;
    }
    // Takes the one card at `index` of pile p.
    uint8_t TakeOne(int p, int index) {
        int at = start[p] + index;
        uint8_t c = cards[at];
        std::memmove(cards + at, cards + at + 1, Total() - at - 1);
        --count[p];
        for (int q = p + 1; q <= piles; ++q)
            --start[q];
        return c;
    }
    void Put(int p, const uint8_t* in, int n) {
        if (n <= 0) return;
        int at = start[p] + count[p];
        std::memmove(cards + at + n, cards + at, Total() - at);
        std::memcpy(cards + at, in, n);
        count[p] = static_cast<uint8_t>(count[p] + n);
        for (int q = p + 1; q <= piles; ++q)
            start[q] = static_cast<uint8_t>(start[q] + n);
    }
};

} // namespace SolitaireEngine
