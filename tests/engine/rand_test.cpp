// The deal generator and the shuffle.

#include "engine/cards/Rand.h"
#include "engine/cards/Stack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace SolitaireEngine;

namespace {

// An independent model of the step, written from the Part, to check draws whose values the Part
// gives only as rules.
struct Model {
    // These are the same values that the Constants test pins for Rand::Y, Rand::Z and Rand::W,
    // written as literals so that the model does not depend on the class it checks. Only x depends
    // on the seed, and a negative seed keeps its bits.
    uint32_t x, y = 842502087u, z = 3579807591u, w = 273326509u;
    explicit Model(int32_t seed) : x(static_cast<uint32_t>(seed)) {}
    uint32_t Step() {
        // The order matters: t must be taken from the oldest word before x is overwritten, and z
        // must receive the old w before w becomes the new output.
        uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = (w ^ (w >> 19)) ^ (t ^ (t >> 8));
        return w;
    }
};

// A seed whose first step gives 7FFFFFFF (hexadecimal): found by inverting the step.
constexpr int32_t seedFirstMasked7FFFFFFF = 212627165;
// A seed whose first step gives FFFFFFFF, which also masks to 7FFFFFFF.
constexpr int32_t seedFirstFFFFFFFF = -1473712547;

// The deck is filled before it is shuffled and the generator is freshly seeded, so the resulting
// order depends on the seed alone.
Stack ShuffledDeck(int32_t seed) {
    Rand r(seed);
    Stack deck;
    deck.AddDeck();
    deck.Shuffle(&r);
    return deck;
}

TEST(Rand, Constants) {
    // Exact equality is right here because both units are powers of two, which a double holds
    // exactly. The decimal literals are compared with EXPECT_DOUBLE_EQ, which allows a few units
    // of rounding.
    EXPECT_EQ(Rand::REAL_UNIT_INT, 1.0 / 2147483648.0);
    EXPECT_DOUBLE_EQ(Rand::REAL_UNIT_INT, 4.656612873077393e-10);
    EXPECT_EQ(Rand::REAL_UNIT_UINT, 1.0 / 4294967296.0);
    EXPECT_DOUBLE_EQ(Rand::REAL_UNIT_UINT, 2.3283064365386963e-10);
    EXPECT_EQ(Rand::Y, 842502087u);
    EXPECT_EQ(Rand::Y, 0x32378FC7u);
    EXPECT_EQ(Rand::Z, 3579807591u);
    EXPECT_EQ(Rand::Z, 0xD55F8767u);
    EXPECT_EQ(Rand::W, 273326509u);
    EXPECT_EQ(Rand::W, 0x104AA1ADu);
}

TEST(Rand, WorkedValuesOfNext) {
    struct {
        int32_t seed;
        int32_t values[3];
    } cases[] = {
        {1, {273329069, 512579540, 935370717}},
        {12345, {298506853, 520955436, 910224917}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        Rand r(c.seed);
        for (int32_t v : c.values)
            EXPECT_EQ(r.Next(), v);
        // Reinitialise restarts the same sequence.
        r.Reinitialise(c.seed);
        // Three steps or more have replaced the starting words by now, so this passes only if
        // Reinitialise resets the whole state and not just the word that holds the seed. The
        // generator first seeded with 5 shows that nothing of an earlier seed remains.
        EXPECT_EQ(r.Next(), c.values[0]);
        Rand other(5);
        other.Reinitialise(c.seed);
        EXPECT_EQ(other.Next(), c.values[0]);
    }
}

TEST(Rand, WorkedValuesOfNextDouble) {
    Rand r(1);
    // NextDouble is the masked output divided by 2^31: 273329069 / 2147483648 = 0.12727... A
    // 31-bit integer times a power of two is exact in a double, so exact comparison holds.
    EXPECT_EQ(r.NextDouble(), 0.1272787661291659);
    EXPECT_EQ(r.NextDouble(), 0.23868844844400883);
    EXPECT_EQ(r.NextDouble(), 0.43556593218818307);
    r.Reinitialise(1);
    EXPECT_EQ(r.NextDouble(), 273329069 * Rand::REAL_UNIT_INT);
}

TEST(Rand, WorkedShuffledDecks) {
    Stack one = ShuffledDeck(1);
    ASSERT_EQ(one.Count(), 52);
    EXPECT_EQ(one.CardsAt(0, 6).Print(), "DA CQ D7 S6 C8 S5");
    // Position 49 to the end of a 52-card deck is the last three cards. The top card is the last
    // of them, DK.
    EXPECT_EQ(one.CardsAt(49).Print(), "D5 DQ DK");
    EXPECT_EQ(one.TopCard()->GetNotation(), "DK");

    Stack other = ShuffledDeck(12345);
    EXPECT_EQ(other.CardsAt(0, 6).Print(), "D9 DK D5 C2 H4 D2");
    EXPECT_EQ(other.CardsAt(49).Print(), "C3 D4 H5");
    EXPECT_EQ(other.CountOpenCards(), 52); // face state untouched
}

TEST(Rand, SameSeedSameDealEveryTime) {
    EXPECT_EQ(ShuffledDeck(987654).Print(), ShuffledDeck(987654).Print());
    EXPECT_NE(ShuffledDeck(987654).Print(), ShuffledDeck(987655).Print());
}

TEST(Rand, MatchesTheModelStep) {
    // The seeds include both ends of the 32-bit range and a negative one. All four state words are
    // replaced after four steps, so a long run also checks how the state is carried on.
    for (int32_t seed : {1, 2, 12345, -1, INT32_MAX, INT32_MIN, 0x5EED}) {
        SCOPED_TRACE(seed);
        Rand r(seed);
        Model m(seed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(r.NextUInt(), m.Step());
    }
}

TEST(Rand, NegativeSeedKeepsItsBitPattern) {
    // Seed -1 sets x to FFFFFFFF: the first step is then fixed by the constants alone.
    Rand r(-1);
    // The first step reads only x and w; y and z merely move along, so they are not needed here.
    uint32_t x = 0xFFFFFFFFu, w = Rand::W;
    uint32_t t = x ^ (x << 11);
    uint32_t expected = (w ^ (w >> 19)) ^ (t ^ (t >> 8));
    EXPECT_EQ(r.NextUInt(), expected);
}

TEST(Rand, NextRejectsTheLargestValue) {
    // The first step gives 7FFFFFFF: Next() steps again and returns the next masked output.
    Model m(seedFirstMasked7FFFFFFF);
    ASSERT_EQ(m.Step() & 0x7FFFFFFFu, 0x7FFFFFFFu);
    uint32_t second = m.Step() & 0x7FFFFFFFu;
    uint32_t third = m.Step() & 0x7FFFFFFFu;

    Rand r(seedFirstMasked7FFFFFFF);
    // The first call uses two steps, because 7FFFFFFF lies just outside the range of Next(), which
    // ends at 2147483646. The second call uses one step and must therefore give the model's third
    // output.
    EXPECT_EQ(r.Next(), static_cast<int32_t>(second));
    EXPECT_EQ(second, 1899499120u);
    EXPECT_EQ(r.Next(), static_cast<int32_t>(third));

    // The raw output FFFFFFFF becomes 7FFFFFFF only once its top bit is masked off, so this shows
    // that the rejection looks at the masked value.
    Rand top(seedFirstFFFFFFFF);
    Model mt(seedFirstFFFFFFFF);
    ASSERT_EQ(mt.Step(), 0xFFFFFFFFu);
    EXPECT_EQ(top.Next(), static_cast<int32_t>(mt.Step() & 0x7FFFFFFFu));
}

TEST(Rand, OtherDrawsDoNotReject) {
    {
        Rand r(seedFirstMasked7FFFFFFF);
        EXPECT_EQ(r.NextInt(), 2147483647); // NextInt includes 2^31 - 1
    }
    {
        Rand r(seedFirstFFFFFFFF);
        EXPECT_EQ(r.NextUInt(), 0xFFFFFFFFu);
    }
    {
        Rand r(seedFirstMasked7FFFFFFF);
        // 2147483647 / 2^31 * 100 is just under 100 and truncates to 99, so the largest output
        // needs no rejection to stay below the bound.
        EXPECT_EQ(r.Next(100), 99); // one step, no rejection
        Model m(seedFirstMasked7FFFFFFF);
        m.Step();
        EXPECT_EQ(r.NextUInt(), m.Step());
    }
    {
        Rand r(seedFirstMasked7FFFFFFF);
        EXPECT_EQ(r.NextDouble(), 2147483647.0 / 2147483648.0);
    }
}

TEST(Rand, NextIntAndNextUInt) {
    // Alternating the two draws on one generator shows that each uses exactly one step; an extra
    // step in either would put every later comparison out.
    Rand r(99);
    Model m(99);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(r.NextUInt(), m.Step());
        EXPECT_EQ(r.NextInt(), static_cast<int32_t>(m.Step() & 0x7FFFFFFFu));
    }
}

TEST(Rand, NextWithUpperBound) {
    Rand r(12345);
    Model m(12345);
    for (int32_t bound : {1, 2, 3, 7, 52, 1000, INT32_MAX}) {
        uint32_t w = m.Step();
        // The product is formed in the same order as the expected result requires: first the
        // fraction below 1, then the bound, then truncation. Even with bound INT32_MAX the largest
        // result is 2147483646.
        int32_t expected = static_cast<int32_t>(Rand::REAL_UNIT_INT *
                                                static_cast<double>(w & 0x7FFFFFFFu) * bound);
        int32_t got = r.Next(bound);
        EXPECT_EQ(got, expected) << bound;
        EXPECT_GE(got, 0);
        EXPECT_LT(got, bound);
    }
    // Seed 1: first masked output 273329069; times 100 / 2^31 = 12.7...
    Rand one(1);
    EXPECT_EQ(one.Next(100), 12);
}

TEST(Rand, NextZeroStillSteps) {
    Rand r(1);
    // Zero is a legal bound, unlike a negative one. It gives 0 whatever the output, but the step
    // still counts, so the following draws shift by one.
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(), 512579540); // the first step was used
}

TEST(Rand, NextWithNegativeUpperBoundFails) {
    Rand r(1);
    try {
        // The call must throw; if it returns, FAIL() records the failure and leaves the test
        // without reaching the handler.
        r.Next(-1);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "upperBound");
        EXPECT_STREQ(e.what(), "upperBound must be >=0");
    }
    EXPECT_THROW(r.Next(INT32_MIN), ArgumentOutOfRangeException);
    EXPECT_THROW(r.Next(-1), std::out_of_range);
    // No step was made.
    EXPECT_EQ(r.Next(), 273329069);
}

TEST(Rand, NextWithTwoBounds) {
    Rand r(1);
    EXPECT_EQ(r.Next(5, 5), 5);
    EXPECT_EQ(r.Next(), 512579540); // Next(5, 5) made one step

    Rand a(2024);
    Model m(2024);
    struct {
        int32_t lo, hi;
    } bounds[] = {{0, 10},        {-5, 5},         {-100, -90}, {1, 53},
                  {0, INT32_MAX}, {INT32_MIN, -1}, {-7, -7}};
    // One model step per pair, the equal pair -7..-7 included, keeps the model level with the
    // generator.
    for (const auto& b : bounds) {
        uint32_t w = m.Step();
        // The widest pairs here differ by exactly INT32_MAX, so this subtraction cannot overflow.
        int32_t range = b.hi - b.lo;
        // Only the scaled offset is truncated, before the lower bound is added. For -5..5 and a
        // fraction of 0.12 the offset 1.2 becomes 1 and the result is -4; truncating the sum -3.8
        // would give -3.
        int32_t expected =
            b.lo + static_cast<int32_t>(Rand::REAL_UNIT_INT * static_cast<double>(w & 0x7FFFFFFFu) *
                                        range);
        int32_t got = a.Next(b.lo, b.hi);
        EXPECT_EQ(got, expected) << b.lo << ".." << b.hi;
        EXPECT_GE(got, b.lo);
        if (b.lo < b.hi) {
            EXPECT_LT(got, b.hi);
        }
    }
}

TEST(Rand, NextWithCrossedBoundsFails) {
    Rand r(1);
    try {
        r.Next(6, 5);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "upperBound");
        EXPECT_STREQ(e.what(), "upperBound must be >=lowerBound");
    }
    // The 32-bit difference of these bounds wraps round to +1, so the order has to be judged from
    // the bounds themselves and not from the sign of their difference.
    EXPECT_THROW(r.Next(INT32_MAX, INT32_MIN), ArgumentOutOfRangeException);
    EXPECT_EQ(r.Next(), 273329069); // no step was made
}

TEST(Rand, WideBoundsTakeThe64BitBranch) {
    // The 32-bit difference of these bounds overflows: the full unsigned output is scaled over the
    // 64-bit range.
    struct {
        int32_t lo, hi;
    } bounds[] = {{INT32_MIN, INT32_MAX},    {-2, INT32_MAX}, {INT32_MIN, 1},
                  {-1500000000, 1500000000}, {-1, INT32_MAX}, {INT32_MIN, 0}};
    for (const auto& b : bounds) {
        SCOPED_TRACE(testing::Message() << b.lo << ".." << b.hi);
        Rand r(31337);
        Model m(31337);
        // One side is widened before the subtraction, since the difference does not fit in 32
        // bits.
        int64_t wide = static_cast<int64_t>(b.hi) - b.lo;
        // Guards the table: unsigned subtraction wraps without undefined behaviour, and a negative
        // reading proves that the pair really overflows. The narrowest pair, -1..INT32_MAX,
        // differs by 2^31 and just qualifies.
        ASSERT_LT(static_cast<int32_t>(static_cast<uint32_t>(b.hi) - static_cast<uint32_t>(b.lo)),
                  0);
        for (int i = 0; i < 2000; ++i) {
            uint32_t w = m.Step();
            int64_t expected =
                b.lo + static_cast<int64_t>(Rand::REAL_UNIT_UINT * static_cast<double>(w) *
                                            static_cast<double>(wide));
            int32_t got = r.Next(b.lo, b.hi);
            ASSERT_EQ(got, expected);
            ASSERT_GE(got, b.lo);
            ASSERT_LT(got, b.hi);
        }
    }
    // The extremes of the step output: 0 gives the lower bound, FFFFFFFF stays below the upper.
    Rand top(seedFirstFFFFFFFF);
    // FFFFFFFF / 2^32 times the range 4294967295 truncates to 4294967294; added to INT32_MIN that
    // is 2147483646.
    EXPECT_EQ(top.Next(INT32_MIN, INT32_MAX), INT32_MAX - 1);
}

TEST(Rand, NextBoolUsesTheBitsFromTheTop) {
    Rand r(1);
    Model m(1);
    // Three words make the bit buffer run empty and refill twice. A clear bit gives true and a set
    // bit gives false.
    for (int word = 0; word < 3; ++word) {
        uint32_t bits = m.Step();
        for (int bit = 31; bit >= 0; --bit)
            ASSERT_EQ(r.NextBool(), ((bits >> bit) & 1u) == 0) << word << ":" << bit;
    }
    // 96 booleans used exactly three steps.
    EXPECT_EQ(r.NextUInt(), m.Step());
}

TEST(Rand, ReinitialiseKeepsTheBitBuffer) {
    Rand r(1);
    Model m(1);
    uint32_t bits = m.Step();
    EXPECT_EQ(r.NextBool(), (bits >> 31) == 0);
    r.Reinitialise(12345); // the buffer still holds 31 bits of the old sequence
    for (int bit = 30; bit >= 0; --bit)
        ASSERT_EQ(r.NextBool(), ((bits >> bit) & 1u) == 0);
    Model fresh(12345);
    uint32_t next = fresh.Step();
    EXPECT_EQ(r.NextBool(), (next >> 31) == 0); // only now the new sequence steps
    EXPECT_EQ(r.NextUInt(), fresh.Step());

    // A new generator starts with an empty buffer.
    Rand first(1);
    Model mf(1);
    EXPECT_EQ(first.NextBool(), (mf.Step() >> 31) == 0);
}

TEST(Rand, NextBytes) {
    // The lengths lie on and around multiples of four, with zero for the empty buffer, which must
    // use no step.
    for (std::size_t length : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 16u, 17u}) {
        SCOPED_TRACE(length);
        Rand r(4242);
        Model m(4242);
        std::vector<uint8_t> buffer(length, 0xAB);
        r.NextBytes(buffer);
        std::vector<uint8_t> expected;
        // Rounds up to whole steps: 5 bytes take (5 + 3) / 4 = 2 steps, and the three unused bytes
        // of the second word are dropped, not kept for a later call.
        std::size_t steps = (length + 3) / 4;
        for (std::size_t s = 0; s < steps; ++s) {
            uint32_t w = m.Step();
            for (int b = 0; b < 4 && expected.size() < length; ++b)
                expected.push_back(static_cast<uint8_t>(w >> (8 * b)));
        }
        EXPECT_EQ(buffer, expected);
        // Exactly ceil(length / 4) steps.
        EXPECT_EQ(r.NextUInt(), m.Step());
    }
}

TEST(Rand, NextBytesLeastSignificantByteFirst) {
    // The first word is 7FFFFFFF, whose only differing byte is the highest, so 7F must come
    // fourth. The last two bytes come from a second step and are not checked.
    Rand r(seedFirstMasked7FFFFFFF);
    uint8_t bytes[6];
    r.NextBytes(bytes);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[3], 0x7F);
}

TEST(Rand, SeedZeroIsUnpredictable) {
    Rand a(0), b(0), c;
    uint32_t va = a.NextUInt(), vb = b.NextUInt(), vc = c.NextUInt();
    // Fails only if all three agree, so a chance match of two is tolerated. The default
    // constructor is held to the same rule as an explicit seed 0.
    EXPECT_FALSE(va == vb && vb == vc);
    // Both generators start from seed 5, so a difference can come only from Reinitialise(0).
    Rand d(5);
    d.Reinitialise(0);
    Rand e(5);
    e.Reinitialise(0);
    EXPECT_NE(d.NextUInt(), e.NextUInt());
}

TEST(Rand, SharedInstance) {
    Rand& a = Rand::Instance();
    Rand& b = Rand::Instance();
    EXPECT_EQ(&a, &b);
    // The instance is shared by the whole process, so its position in the sequence is unknown here
    // and only the range can be checked.
    int32_t v = a.Next();
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 2147483647);
}

TEST(Rand, NextStaysInRange) {
    Rand r(777);
    for (int i = 0; i < 100000; ++i) {
        int32_t v = r.Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 2147483646);
    }
}

} // namespace

// A seed is a signed 32-bit number or the same bits written from 0 to 4294967295.
TEST(Rand, ParseSeedReadsBothWaysOfWritingTheSameBits) {
    struct Case {
        std::string_view text;
        std::optional<int32_t> seed;
    };
    // Values from 2147483648 up to 4294967295 wrap to the negative seed with the same bits, so
    // 4294967295 reads as -1. The first values beyond either end are refused, as is text that is
    // not wholly one optional sign and decimal digits. "0" parses to 0, which Rand turns into a
    // varying sequence.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-1", -1},
        {"4294967295", -1},
        {"2147483647", 2147483647},
        {"2147483648", INT32_MIN},
        {"-2147483648", INT32_MIN},
        {"-2147483649", std::nullopt},
        {"4294967296", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {" 7", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rand::ParseSeed(c.text), c.seed) << "'" << c.text << "'";
}
