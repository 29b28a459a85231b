// Cards, their notation, hash and index.

#include "LogCapture.h"
#include "engine/cards/Card.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace SolitaireEngine;

namespace {

// Checks how a card's suit and rank travel between their forms: two-letter notation, hash, index,
// colour and log text. Later tests turn plain numbers into suits and ranks by casting, and the
// expected hash and index are sums over those same numbers, so the values pinned first carry the
// rest. Notation leaves the face state out, while the hash includes it. The last tests turn to
// CardRef, the shared handle to a card, and check which handles name the same object and that
// copies see each other's changes. The tests share no state and can run in any order.
TEST(Card, EnumerationValues) {
    EXPECT_EQ(static_cast<int>(Suit::Unknown), 0);
    EXPECT_EQ(static_cast<int>(Suit::Hearts), 1);
    EXPECT_EQ(static_cast<int>(Suit::Diamonds), 2);
    EXPECT_EQ(static_cast<int>(Suit::Spades), 3);
    EXPECT_EQ(static_cast<int>(Suit::Clubs), 4);
    EXPECT_EQ(static_cast<int>(Rank::Unknown), 0);
    EXPECT_EQ(static_cast<int>(Rank::Ace), 1);
    EXPECT_EQ(static_cast<int>(Rank::Ten), 10);
    EXPECT_EQ(static_cast<int>(Rank::Jack), 11);
    EXPECT_EQ(static_cast<int>(Rank::Queen), 12);
    EXPECT_EQ(static_cast<int>(Rank::King), 13);
    EXPECT_EQ(static_cast<int>(SuitColor::Unknown), 0);
    EXPECT_EQ(static_cast<int>(SuitColor::Red), 1);
    EXPECT_EQ(static_cast<int>(SuitColor::Black), 2);
}

// Face up is the start for a blank card, a suit and rank, and a notation. The hash form is the
// exception, because the number itself carries the face state.
TEST(Card, ConstructorsStartFaceUp) {
    Card blank;
    EXPECT_EQ(blank.suit, Suit::Unknown);
    EXPECT_EQ(blank.rank, Rank::Unknown);
    EXPECT_TRUE(blank.open);
    EXPECT_EQ(blank.viewObject, nullptr);
    EXPECT_EQ(blank.delayAnimation, 0);
    EXPECT_FALSE(blank.IsValid());

    Card two(Suit::Spades, Rank::Two);
    EXPECT_EQ(two.suit, Suit::Spades);
    EXPECT_EQ(two.rank, Rank::Two);
    EXPECT_TRUE(two.open);

    Card read("DK");
    EXPECT_EQ(read.suit, Suit::Diamonds);
    EXPECT_EQ(read.rank, Rank::King);
    EXPECT_TRUE(read.open);

    // 1093 is 1000 for face down plus 93, and 93 is 4 * 20 + 13, so suit 4 (Clubs) and rank 13
    // (King).
    Card decoded(1093);
    EXPECT_EQ(decoded.suit, Suit::Clubs);
    EXPECT_EQ(decoded.rank, Rank::King);
    EXPECT_FALSE(decoded.open);

    // No range check.
    Card odd(static_cast<Suit>(9), static_cast<Rank>(-3));
    // Compared as plain numbers because neither 9 nor -3 has an enumerator. Whoever builds a card
    // from casts must keep the values in range.
    EXPECT_EQ(static_cast<int>(odd.suit), 9);
    EXPECT_EQ(static_cast<int>(odd.rank), -3);
}

struct NotationCase {
    const char* text;
    Suit suit;
    Rank rank;
};

// Only the first two characters count, suit letter before rank letter. '?' is accepted in either
// place and leaves just that part Unknown, but any other unlisted letter, or text shorter than two
// characters, leaves both parts Unknown.
TEST(Card, ReadsNotation) {
    const NotationCase cases[] = {
        {"HA", Suit::Hearts, Rank::Ace},
        {"SX", Suit::Spades, Rank::Ten},
        {"C7", Suit::Clubs, Rank::Seven},
        {"DK", Suit::Diamonds, Rank::King},
        {"DQ", Suit::Diamonds, Rank::Queen},
        {"HJ", Suit::Hearts, Rank::Jack},
        {"S2", Suit::Spades, Rank::Two},
        {"C9", Suit::Clubs, Rank::Nine},
        {"HAK", Suit::Hearts, Rank::Ace}, // characters after the second are ignored
        {"CK and more", Suit::Clubs, Rank::King},
        {"?A", Suit::Unknown, Rank::Ace}, // valid notation with one unknown part
        {"H?", Suit::Hearts, Rank::Unknown},
        {"??", Suit::Unknown, Rank::Unknown},
        {"S10", Suit::Unknown, Rank::Unknown}, // "1" is no rank letter
        {"10", Suit::Unknown, Rank::Unknown},
        {"S0", Suit::Unknown, Rank::Unknown},
        {"S1", Suit::Unknown, Rank::Unknown},
        {"ha", Suit::Unknown, Rank::Unknown}, // case-sensitive
        {"hx", Suit::Unknown, Rank::Unknown},
        {"Ha", Suit::Unknown, Rank::Unknown},
        {"hA", Suit::Unknown, Rank::Unknown},
        {"XH", Suit::Unknown, Rank::Unknown}, // no half-read card: suit letter wrong
        {"HZ", Suit::Unknown, Rank::Unknown}, // rank letter wrong
        {"H", Suit::Unknown, Rank::Unknown},
        {"", Suit::Unknown, Rank::Unknown},
        {" HA", Suit::Unknown, Rank::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("notation \"") + c.text + "\"");
        Card card(std::string_view(c.text));
        EXPECT_EQ(card.suit, c.suit);
        EXPECT_EQ(card.rank, c.rank);
        EXPECT_TRUE(card.open);
    }
}

// The length is given because a view made from the bare literal would stop at the NUL and only
// test a one-letter text. A lookup with strchr would find the terminator of its letter list here
// and take the NUL for a rank.
TEST(Card, ReadsNotationWithEmbeddedNul) {
    Card card(std::string_view("H\0", 2));
    EXPECT_EQ(card.suit, Suit::Unknown);
    EXPECT_EQ(card.rank, Rank::Unknown);
}

// A failed read must not leave the earlier card standing: after "xx" the queen of spades is gone
// and both parts are Unknown. The face state survives a good read and a failed one alike.
TEST(Card, SetNotationKeepsFaceStateAndResetsFirst) {
    Card card(Suit::Hearts, Rank::Five);
    card.open = false;
    card.SetNotation("SQ");
    EXPECT_EQ(card.suit, Suit::Spades);
    EXPECT_EQ(card.rank, Rank::Queen);
    EXPECT_FALSE(card.open);
    card.SetNotation("xx");
    EXPECT_EQ(card.suit, Suit::Unknown);
    EXPECT_EQ(card.rank, Rank::Unknown);
    EXPECT_FALSE(card.open);
}

TEST(Card, WritesNotationForEveryValue) {
    // The position of a letter is its enumeration value, so '?' sits at 0, 'S' at 3 and 'X' at 10.
    // Reordering either string breaks the expected texts.
    const std::string suits = "?HDSC";
    const std::string ranks = "?A23456789XJQK";
    for (int s = 0; s <= 4; ++s) {
        for (int r = 0; r <= 13; ++r) {
            Card card(static_cast<Suit>(s), static_cast<Rank>(r));
            // The braces make a string of these two characters. Parentheses would ask for a repeat
            // count and a character.
            std::string expected{suits[s], ranks[r]};
            EXPECT_EQ(card.GetNotation(), expected);
            card.open = false; // face state is no part of the notation
            EXPECT_EQ(card.GetNotation(), expected);
            // Reading the notation back gives the same card.
            Card back{std::string_view(expected)};
            EXPECT_EQ(back.suit, card.suit);
            EXPECT_EQ(back.rank, card.rank);
        }
    }
}

// Each part is judged on its own, so suit 5 with rank 1 gives "?A" and suit 1 with rank 14 gives
// "H?". The extreme int values make sure that a bad value is never used to pick a letter.
TEST(Card, WritesOutOfRangeValuesAsQuestionMarks) {
    struct {
        int suit, rank;
        const char* notation;
    } cases[] = {
        {5, 1, "?A"},  {-1, 13, "?K"}, {1, 14, "H?"},
        {2, -1, "D?"}, {99, 99, "??"}, {-2147483647 - 1, 2147483647, "??"},
    };
    for (const auto& c : cases) {
        Card card(static_cast<Suit>(c.suit), static_cast<Rank>(c.rank));
        EXPECT_EQ(card.GetNotation(), c.notation) << c.suit << "," << c.rank;
        EXPECT_EQ(card.GetNotation().size(), 2u);
    }
}

// The hash is rank + 20 * suit, plus 1000 when the card is face down. The index is 13 * (suit - 1)
// + (rank - 1) and ignores the face state.
struct HashCase {
    const char* notation;
    bool open;
    int hash;
    int index;
};

// C7 has suit 4 and rank 7: hash 7 + 80 = 87, index 39 + 6 = 45. A blank card gives -13 - 1 = -14,
// so an index is fit for looking up a table only after the card is known to be valid.
TEST(Card, HashAndIndex) {
    const HashCase cases[] = {
        {"HA", true, 21, 0},      {"HK", true, 33, 12}, {"DA", true, 41, 13},
        {"DK", true, 53, 25},     {"SA", true, 61, 26}, {"SK", true, 73, 38},
        {"CA", true, 81, 39},     {"CK", true, 93, 51}, {"CK", false, 1093, 51},
        {"HA", false, 1021, 0},   {"SX", true, 70, 35}, {"??", true, 0, -14},
        {"??", false, 1000, -14}, {"C7", true, 87, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notation);
        Card card(std::string_view(c.notation));
        card.open = c.open;
        EXPECT_EQ(card.GetHash(), c.hash);
        EXPECT_EQ(card.GetIndex(), c.index);
    }
}

// Steps of 20 between suits leave room for 13 ranks, so the hash ranges of two suits never
// overlap: Hearts take 21 to 33, Diamonds 41 to 53.
TEST(Card, HashRangesAndIndicesOfTheDeck) {
    std::set<int> indices;
    for (int s = 1; s <= 4; ++s) {
        for (int r = 1; r <= 13; ++r) {
            Card card(static_cast<Suit>(s), static_cast<Rank>(r));
            EXPECT_EQ(card.GetHash(), r + 20 * s);
            EXPECT_GE(card.GetHash(), 20 * s + 1);
            EXPECT_LE(card.GetHash(), 20 * s + 13);
            card.open = false;
            EXPECT_EQ(card.GetHash(), r + 20 * s + 1000);
            EXPECT_LT(card.GetHash(), 3000);
            indices.insert(card.GetIndex());
        }
    }
    // 52 different values with 0 as the lowest and 51 as the highest mean that each index from 0
    // to 51 belongs to exactly one card.
    ASSERT_EQ(indices.size(), 52u);
    EXPECT_EQ(*indices.begin(), 0);
    EXPECT_EQ(*indices.rbegin(), 51);
}

// Decoding takes off 1000 if the hash reaches it, then divides by 20 for the suit and keeps the
// remainder as the rank. Nothing is range checked: 999 is still face up and gives suit 49, rank
// 19.
TEST(Card, DecodesHashes) {
    struct {
        int hash;
        Suit suit;
        Rank rank;
        bool open;
    } cases[] = {
        {21, Suit::Hearts, Rank::Ace, true},
        {93, Suit::Clubs, Rank::King, true},
        {1093, Suit::Clubs, Rank::King, false},
        {0, Suit::Unknown, Rank::Unknown, true},
        {1000, Suit::Unknown, Rank::Unknown, false},
        {999, static_cast<Suit>(49), static_cast<Rank>(19), true},
        {2070, Suit::Spades, Rank::Ten, false}, // only one 1000 is taken off: 1070 / 20 = 53
        {-21, static_cast<Suit>(-1), static_cast<Rank>(-1), true}, // truncation towards zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hash);
        Card card(static_cast<int32_t>(c.hash));
        if (c.hash == 2070) {
            EXPECT_EQ(static_cast<int>(card.suit), 53);
            EXPECT_EQ(static_cast<int>(card.rank), 10);
        } else {
            EXPECT_EQ(card.suit, c.suit);
            EXPECT_EQ(card.rank, c.rank);
        }
        EXPECT_EQ(card.open, c.open);
    }
}

TEST(Card, SetHashRoundTripsEveryCard) {
    for (int s = 0; s <= 4; ++s) {
        for (int r = 0; r <= 13; ++r) {
            for (bool open : {true, false}) {
                Card card(static_cast<Suit>(s), static_cast<Rank>(r));
                card.open = open;
                // Starts as a different, face-up card, so suit, rank and face state must all come
                // from the hash. Unlike SetNotation, SetHash does overwrite the face state.
                Card back(Suit::Clubs, Rank::Nine);
                back.SetHash(card.GetHash());
                EXPECT_EQ(back.suit, card.suit);
                EXPECT_EQ(back.rank, card.rank);
                EXPECT_EQ(back.open, card.open);
            }
        }
    }
}

// Colour depends on the suit alone, so "?A" has none although its rank is known, and a suit
// outside the enumeration also gives Unknown.
TEST(Card, Colors) {
    EXPECT_EQ(Card("HA").GetColor(), SuitColor::Red);
    EXPECT_EQ(Card("D5").GetColor(), SuitColor::Red);
    EXPECT_EQ(Card("S5").GetColor(), SuitColor::Black);
    EXPECT_EQ(Card("CQ").GetColor(), SuitColor::Black);
    EXPECT_EQ(Card().GetColor(), SuitColor::Unknown);
    EXPECT_EQ(Card("?A").GetColor(), SuitColor::Unknown);
    EXPECT_EQ(Card(static_cast<Suit>(7), Rank::Ace).GetColor(), SuitColor::Unknown);
}

// Both suit and rank must be known; lying face down does not make a card invalid.
TEST(Card, IsValid) {
    EXPECT_TRUE(Card("HA").IsValid());
    EXPECT_FALSE(Card("??").IsValid());
    EXPECT_FALSE(Card("?A").IsValid());
    EXPECT_FALSE(Card("H?").IsValid());
    Card down("SK");
    down.open = false;
    EXPECT_TRUE(down.IsValid());
}

TEST(Card, PrintLogsTheNotation) {
    FeltTest::LogCapture log;
    Card card("SX");
    card.open = false;
    card.Print();
    Card().Print();
    // Comparing the whole list also shows that each Print makes one entry, in call order, and that
    // building the cards logs nothing. The face-down card is still written out by name.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"SX", "??"}));
}

// Equality of handles asks whether they hold the same card object; SameValue compares the cards
// themselves. A change made through one handle is therefore seen through all its copies, and a
// moved-from handle is empty and must be tested before use.
TEST(CardRef, IdentityAndLifetime) {
    CardRef a = CardRef::New(Suit::Hearts, Rank::Ace);
    CardRef b = CardRef::New(Suit::Hearts, Rank::Ace);
    EXPECT_FALSE(a == b); // equal by value, different objects
    EXPECT_TRUE(a->SameValue(*b));
    CardRef c = a;
    EXPECT_TRUE(c == a);
    c->open = false;
    EXPECT_FALSE(a->open);
    CardRef moved = std::move(c);
    EXPECT_FALSE(static_cast<bool>(c));
    EXPECT_TRUE(moved == a);
    CardRef& alias = moved;
    moved = alias; // self-assignment keeps the card
    EXPECT_TRUE(moved == a);
    EXPECT_FALSE(a->open);
    moved = b;
    EXPECT_TRUE(moved == b);
    EXPECT_FALSE(moved == a);

    CardRef fromNotation = CardRef::New("DK");
    EXPECT_EQ(fromNotation->GetNotation(), "DK");
    CardRef fromHash = CardRef::New(int32_t{1093});
    EXPECT_EQ(fromHash->GetNotation(), "CK");
    EXPECT_FALSE(fromHash->open);
}

TEST(CardRef, ManyCardsComeAndGo) {
    // Churns through the allocator; under the sanitizers this also checks for leaks.
    std::vector<CardRef> kept;
    for (int i = 0; i < 20000; ++i) {
        CardRef c = CardRef::New(static_cast<Suit>(i % 4 + 1), static_cast<Rank>(i % 13 + 1));
        // Keeps i = 0, 3, ..., 19998, which is 6667 cards. The other 13333 lose their only handle
        // at the end of their pass, so releases are mixed in with new allocations.
        if (i % 3 == 0) kept.push_back(c);
    }
    EXPECT_EQ(kept.size(), 6667u);
    // For i = 3 the suit is 3 % 4 + 1 = 4 and the rank 3 % 13 + 1 = 4. A kept card must be
    // unharmed by the many released after it.
    EXPECT_EQ(kept[1]->GetNotation(), "C4"); // i = 3
}

} // namespace
