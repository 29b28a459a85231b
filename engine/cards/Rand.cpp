/*
 * Seeds the generator and shapes its 32-bit steps into bounded integers, doubles, single bits and
 * bytes. Every draw advances the same state, so results depend on the order and kind of earlier
 * calls. Changing how many steps a method takes changes everything drawn after it.
 */
#include "Rand.h"

#include <charconv>
#include <chrono>
#include <random>

namespace SolitaireEngine {

namespace {

int32_t ClockSeed() {
    // The clock is read once and later seeds are drawn from this source, so calls within one clock
    // tick still differ. minstd_rand yields 1 to 2147483646, so the seed is never 0.
    static std::minstd_rand source(static_cast<std::minstd_rand::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    return static_cast<int32_t>(source() & 0x7FFFFFFFu);
}

} // namespace

std::optional<int32_t> Rand::ParseSeed(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Parsing in 64 bits lets both spellings fit before the cast folds them together: 2147483648
    // becomes -2147483648.
    if (value < INT32_MIN || value > UINT32_MAX) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

void Rand::Reinitialise(int32_t seed) {
    if (seed == 0) seed = ClockSeed();
    // Only `x` carries the seed. The fixed nonzero words keep the state from being all zero, which
    // xorshift could never leave.
    x = static_cast<uint32_t>(seed);
    y = Y;
    z = Z;
    w = W;
}

int32_t Rand::Next(int32_t upperBound) {
    if (upperBound < 0) throw ArgumentOutOfRangeException("upperBound", "upperBound must be >=0");
    // The 31-bit draw is scaled into [0, 1), so the result stays below the bound: a draw of
    // 0x40000000 with bound 52 gives 0.5 * 52 = 26. Bound 0 gives 0.
    return static_cast<int32_t>(REAL_UNIT_INT * static_cast<int32_t>(0x7FFFFFFFu & Step()) *
                                upperBound);
}

int32_t Rand::Next(int32_t lowerBound, int32_t upperBound) {
    if (lowerBound > upperBound)
        throw ArgumentOutOfRangeException("upperBound", "upperBound must be >=lowerBound");
    uint32_t out = Step();
    // A span above INT32_MAX wraps negative, which selects the wide path: -2000000000 to
    // 2000000000 gives -294967296.
    auto range =
        static_cast<int32_t>(static_cast<uint32_t>(upperBound) - static_cast<uint32_t>(lowerBound));
    if (range >= 0)
        return lowerBound + static_cast<int32_t>(REAL_UNIT_INT *
                                                 static_cast<int32_t>(0x7FFFFFFFu & out) * range);
    // The difference overflowed 32 bits: scale the full unsigned output over the 64-bit range.
    int64_t wide = static_cast<int64_t>(upperBound) - static_cast<int64_t>(lowerBound);
    return static_cast<int32_t>(lowerBound +
                                static_cast<int64_t>(REAL_UNIT_UINT * static_cast<double>(out) *
                                                     static_cast<double>(wide)));
}

double Rand::NextDouble() {
    return REAL_UNIT_INT * static_cast<int32_t>(0x7FFFFFFFu & Step());
}

bool Rand::NextBool() {
    // One step serves 32 calls, highest bit first. The mask starts at 1, so the first call fetches
    // a fresh step.
    if (bitMask == 1) {
        bitBuffer = Step();
        bitMask = 0x80000000u;
    } else {
        bitMask >>= 1;
    }
    return (bitBuffer & bitMask) == 0;
}

void Rand::NextBytes(std::span<uint8_t> buffer) {
    std::size_t i = 0;
    for (; i + 4 <= buffer.size(); i += 4) {
        uint32_t v = Step();
        // Lowest byte first by shifting, so the byte order doesn't depend on the machine.
        buffer[i] = static_cast<uint8_t>(v);
        buffer[i + 1] = static_cast<uint8_t>(v >> 8);
        buffer[i + 2] = static_cast<uint8_t>(v >> 16);
        buffer[i + 3] = static_cast<uint8_t>(v >> 24);
    }
    // A tail of one to three bytes costs a whole step and its unused bytes are dropped, so two
    // 2-byte fills differ from one 4-byte fill.
    if (i < buffer.size()) {
        uint32_t v = Step();
        for (; i < buffer.size(); ++i, v >>= 8)
            buffer[i] = static_cast<uint8_t>(v);
    }
}

Rand& Rand::Instance() {
    static Rand instance;
    return instance;
}

} // namespace SolitaireEngine
