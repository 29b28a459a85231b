#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace SolitaireEngine {

// Thrown by the bounded draws for a bound out of range.
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    ArgumentOutOfRangeException(std::string paramName, const std::string& message)
        : std::out_of_range(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

// The deal generator: Marsaglia's xorshift with 128 bits of state (shifts 11, 8 and 19). Its
// constants and the order of its state words are part of the deal format: a seed must give the
// same deal on every device.
class Rand {
public:
    static constexpr double REAL_UNIT_INT = 1.0 / (static_cast<double>(INT32_MAX) + 1.0);
    static constexpr double REAL_UNIT_UINT = 1.0 / (static_cast<double>(UINT32_MAX) + 1.0);
    static constexpr uint32_t Y = 842502087u;
    static constexpr uint32_t Z = 3579807591u;
    static constexpr uint32_t W = 273326509u;

    Rand() { Reinitialise(0); }
    explicit Rand(int32_t seed) { Reinitialise(seed); }

    // Seed 0 draws a seed from the clock, so it never repeats a sequence.
    void Reinitialise(int32_t seed);

    int32_t Next() {
        uint32_t r;
        do {
            r = Step() & 0x7FFFFFFFu;
        } while (r == 0x7FFFFFFFu);
        return static_cast<int32_t>(r);
    }
    int32_t Next(int32_t upperBound);
    int32_t Next(int32_t lowerBound, int32_t upperBound);
    double NextDouble();
    uint32_t NextUInt() { return Step(); }
    int32_t NextInt() { return static_cast<int32_t>(0x7FFFFFFFu & Step()); }
    bool NextBool();
    void NextBytes(std::span<uint8_t> buffer);

    // A deal seed written as a signed 32-bit number, or as the same bits from 0 to 4294967295
    // (so 4294967295 is the deal of -1); none for anything else. Every way of choosing a seed
    // reads it through here, so that the same text is the same deal everywhere.
    static std::optional<int32_t> ParseSeed(std::string_view text);

    // The shared generator, created on first use.
    static Rand& Instance();

private:
    uint32_t Step() {
        uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = (w ^ (w >> 19)) ^ (t ^ (t >> 8));
        return w;
    }

    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t z = 0;
    uint32_t w = 0;
    uint32_t bitBuffer = 0;
    uint32_t bitMask = 1;
};

} // namespace SolitaireEngine
