// Card stacks.

#include "engine/cards/Rand.h"
#include "engine/cards/Stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace SolitaireEngine;

namespace {

Stack Down(const char* nota) {
    Stack s{std::string_view(nota)};
    for (auto& c : s.cards)
        c->open = false;
    return s;
}

// The notation of every card, face-down ones included.
std::string Faces(const Stack& s) {
    std::string text;
    for (const auto& c : s.cards) {
        if (!text.empty()) text += ' ';
        text += c->GetNotation();
        if (!c->open) text += '*';
    }
    return text;
}

TEST(Stack, Construction) {
    Stack empty;
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_TRUE(empty.attachments.empty());
    EXPECT_EQ(empty.x, 0);
    EXPECT_EQ(empty.y, 0);
    EXPECT_EQ(empty.viewObject, nullptr);

    Stack read("HA S2 DX");
    EXPECT_EQ(read.Count(), 3);
    EXPECT_EQ(read.Print(), "HA S2 DX");
    EXPECT_EQ(read.TopCard()->GetNotation(), "DX");

    // From a stack: the same card objects in a new list; position, attachments and view not copied.
    read.x = 3;
    read.y = 4;
    int view = 0;
    read.viewObject = &view;
    Stack other;
    read.attachments.push_back(&other);
    Stack copy(read);
    EXPECT_EQ(copy.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(copy.cards[i] == read.cards[i]);
    EXPECT_TRUE(copy.attachments.empty());
    EXPECT_EQ(copy.x, 0);
    EXPECT_EQ(copy.y, 0);
    EXPECT_EQ(copy.viewObject, nullptr);
    // The card objects are shared but the lists are not: popping from the copy leaves the source
    // at three cards.
    copy.PopCard();
    EXPECT_EQ(read.Count(), 3);

    // From a list: adopts it.
    std::vector<CardRef> list{CardRef::New("C5"), CardRef::New("C6")};
    // Kept before the move, because the vector gives up its contents to the stack and can't be
    // asked for them afterwards.
    CardRef first = list[0];
    Stack adopted(std::move(list));
    EXPECT_EQ(adopted.Count(), 2);
    EXPECT_TRUE(adopted.cards[0] == first);
    EXPECT_TRUE(adopted.attachments.empty());
}

TEST(Stack, CountsFaces) {
    Stack s("HA H2 H3");
    // The face is a flag on the card itself, so closing H2 through the list must show in both
    // counts: two open and one closed make three.
    s.cards[1]->open = false;
    EXPECT_EQ(s.Count(), 3);
    EXPECT_EQ(s.CountOpenCards(), 2);
    EXPECT_EQ(s.CountCloseCards(), 1);
    EXPECT_EQ(Stack().CountOpenCards(), 0);
    EXPECT_EQ(Stack().CountCloseCards(), 0);
}

TEST(Stack, ReadsOutOfRangeGiveFreshBlankCards) {
    Stack s("HA H2");
    // Takes the places just outside a stack of two (-1 and 2) and the limits of int, where even
    // adding or subtracting one from the index could overflow.
    for (int idx : {-1, 2, 100, -100, INT32_MIN, INT32_MAX}) {
        CardRef c = s.CardAt(idx);
        // Asserted rather than expected, since the next lines look inside the card and can't run
        // on an empty reference.
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->IsValid()) << idx;
        EXPECT_TRUE(c->open);
        EXPECT_FALSE(s[idx]->IsValid());
    }
    // Fresh each time: changing one leaves the next alone.
    s.CardAt(5)->open = false;
    EXPECT_TRUE(s.CardAt(5)->open);
    EXPECT_FALSE(s.CardAt(-1) == s.CardAt(-1));
    EXPECT_TRUE(s[0] == s.cards[0]);
    EXPECT_TRUE(s.TopCard() == s.cards[1]);
    EXPECT_EQ(s.Count(), 2);
}

TEST(Stack, EmptyStackTopAndPop) {
    Stack s;
    // The top of an empty stack is a blank card and not a null reference, so callers test IsValid
    // instead of testing for null.
    EXPECT_FALSE(s.TopCard()->IsValid());
    CardRef popped = s.PopCard();
    ASSERT_TRUE(popped);
    EXPECT_FALSE(popped->IsValid());
    EXPECT_EQ(s.Count(), 0);
}

TEST(Stack, FindCardIgnoresFaceState) {
    Stack s("S3 HA D4 HA");
    Card wanted("HA");
    wanted.open = false;
    // HA lies at 1 and at 3; the answer 1 shows that the search starts from the bottom and stops
    // at the first match.
    EXPECT_EQ(s.FindCard(wanted), 1);
    EXPECT_EQ(s.FindCard(Card("CK")), -1);
    EXPECT_EQ(Stack().FindCard(wanted), -1);

    CardRef own = s.cards[1];
    CardRef removed = s.RemoveCard(wanted);
    EXPECT_TRUE(removed == own); // the stack's own object, not `wanted`
    // One call removes one card: the HA at index 1 goes and the equal one on top stays.
    EXPECT_EQ(s.Print(), "S3 D4 HA");
    CardRef none = s.RemoveCard(Card("CK"));
    EXPECT_FALSE(none->IsValid());
    EXPECT_EQ(s.Count(), 3);
}

// One cut out of HA H2 H3 H4. The index counts from the bottom, the count of -1 asks for
// everything from there up, and the taken text is expected from CardsAt and RemoveCardsAt alike.
struct RunCase {
    int idx;
    int count;
    const char* taken;
    const char* left; // what RemoveCardsAt leaves
};

TEST(Stack, Runs) {
    // Index 1 with count 2 takes H2 H3 and leaves HA H4. A count past the top is cut short, so 100
    // from index 0 gives four cards; zero, a count below -1 or an index outside the stack takes
    // nothing. The pair of INT32_MAX values would overflow if index and count were simply added.
    const RunCase cases[] = {
        {1, -1, "H2 H3 H4", "HA"},   {1, 2, "H2 H3", "HA H4"},
        {0, -1, "HA H2 H3 H4", ""},  {0, 4, "HA H2 H3 H4", ""},
        {0, 100, "HA H2 H3 H4", ""}, {3, -1, "H4", "HA H2 H3"},
        {2, -1, "H3 H4", "HA H2"},   {4, -1, "", "HA H2 H3 H4"},
        {5, -1, "", "HA H2 H3 H4"},  {-1, -1, "", "HA H2 H3 H4"},
        {-1, 3, "", "HA H2 H3 H4"},  {0, 0, "", "HA H2 H3 H4"},
        {0, -2, "", "HA H2 H3 H4"},  {1, INT32_MIN, "", "HA H2 H3 H4"},
        {2, 1, "H3", "HA H2 H4"},    {INT32_MAX, INT32_MAX, "", "HA H2 H3 H4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "idx " << c.idx << " count " << c.count);
        // Built anew for each case, since RemoveCardsAt below cuts it.
        Stack s("HA H2 H3 H4");
        Stack run = s.CardsAt(c.idx, c.count);
        EXPECT_EQ(run.Print(), c.taken);
        EXPECT_EQ(s.Count(), 4); // CardsAt leaves the stack alone
        Stack removed = s.RemoveCardsAt(c.idx, c.count);
        EXPECT_EQ(removed.Print(), c.taken);
        EXPECT_EQ(s.Print(), c.left);
    }
}

TEST(Stack, RunsKeepIdentityAndDefaultCount) {
    Stack s("HA H2 H3 H4");
    Stack run = s.CardsAt(1);
    // A run holds the stack's own card objects, so opening or closing a card in the run also
    // changes it in the stack.
    EXPECT_TRUE(run.cards[0] == s.cards[1]);
    EXPECT_EQ(s.CardsAt(2).Print(), s.CardsAt(2, -1).Print());
    CardRef h3 = s.cards[2];
    Stack removed = s.RemoveCardsAt(2);
    EXPECT_TRUE(removed.cards[0] == h3);
}

TEST(Stack, CountMinusOneMeansTheWholeStack) {
    // -1 is replaced by Count, not by the number of cards above idx; both give the same run.
    Stack s("HA H2 H3 H4 H5");
    // The count becomes 5, which from index 3 reaches past the top; the run ends there with two
    // cards.
    EXPECT_EQ(s.CardsAt(3, -1).Print(), "H4 H5");
}

TEST(Stack, RunsStopAtABlankCard) {
    // A blank card (suit Unknown) inside the stack ends a run; RemoveCardsAt removes it without
    // returning it.
    Stack s("HA H2 ?A H4");
    EXPECT_EQ(s.CardsAt(0).Print(), "HA H2");
    EXPECT_EQ(s.CardsAt(2).Print(), "");
    // H2 is returned, the blank card is dropped and ends the run, and H4 stays: of four cards one
    // is returned, two are left and one is gone.
    Stack removed = s.RemoveCardsAt(1);
    EXPECT_EQ(removed.Print(), "H2");
    EXPECT_EQ(s.Print(), "HA H4");

    Stack t("HA H2 ?? H4");
    Stack first = t.RemoveCardsAt(0, 2); // the count runs out before the blank card
    EXPECT_EQ(first.Print(), "HA H2");
    EXPECT_EQ(t.Print(), "?? H4");

    Stack u("H? H2");
    EXPECT_EQ(u.CardsAt(0).Print(), "H? H2"); // rank Unknown alone does not end a run
}

TEST(Stack, MoveCards) {
    Stack s("HA H2 H3 H4");
    Stack t("CK");
    s.MoveCards(0, t);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(t.Print(), "CK HA H2 H3 H4");

    Stack a("HA H2 H3 H4");
    Stack b;
    a.MoveCards(2, b);
    EXPECT_EQ(a.Print(), "HA H2");
    EXPECT_EQ(b.Print(), "H3 H4");
    // An index past the top moves nothing and leaves both stacks as they were.
    a.MoveCards(7, b);
    EXPECT_EQ(a.Print(), "HA H2");
    EXPECT_EQ(b.Print(), "H3 H4");
    Stack empty;
    empty.MoveCards(0, b);
    EXPECT_EQ(b.Count(), 2);

    // Onto itself: the run comes back in its order.
    Stack self("HA H2 H3");
    // Source and target are the same list here, so H2 H3 have to be off the stack before they are
    // added again; adding while still cutting would duplicate or lose cards.
    self.MoveCards(1, self);
    EXPECT_EQ(self.Print(), "HA H2 H3");
}

TEST(Stack, Adding) {
    Stack s;
    CardRef c = CardRef::New("SQ");
    // AddCard hands back the very object it was given, and for a suit and rank the one it made, so
    // the caller can go on working with the card.
    EXPECT_TRUE(s.AddCard(c) == c);
    CardRef made = s.AddCard(Suit::Diamonds, Rank::Three);
    EXPECT_EQ(made->GetNotation(), "D3");
    EXPECT_TRUE(made->open);
    EXPECT_TRUE(s.TopCard() == made);
    s.AddCard("HA");
    s.AddStack("C2 C3");
    s.AddNotation("S9");
    EXPECT_EQ(s.Print(), "SQ D3 HA C2 C3 S9");

    Stack other("H7 H8");
    s.AddStack(other);
    // AddStack leaves its source full, unlike MoveCards, and from then on both stacks hold the
    // same objects.
    EXPECT_EQ(other.Count(), 2);
    EXPECT_TRUE(s.TopCard() == other.cards[1]);
    EXPECT_EQ(s.Print(), "SQ D3 HA C2 C3 S9 H7 H8");

    Stack twice("HA H2");
    // The list being read is also the one that grows, so the number of cards to add must be
    // settled first: two become four, and the loop ends.
    twice.AddStack(twice);
    EXPECT_EQ(twice.Print(), "HA H2 HA H2");
    EXPECT_TRUE(twice.cards[0] == twice.cards[2]);
}

TEST(Stack, NotationWordsAreSplitAtEverySpace) {
    // The number of cards is the number of spaces plus one, because an empty word also adds a
    // blank card: "HA  S2" has two spaces and gives three cards. Letters must be capitals and the
    // ten is written X, so "ha" and "S10" are read as blank cards.
    struct {
        const char* text;
        const char* printed;
        int count;
    } cases[] = {
        {"HA S2 DX", "HA S2 DX", 3},
        {"HA  S2", "HA ?? S2", 3},
        {" HA", "?? HA", 2},
        {"HA ", "HA ??", 2},
        {"", "??", 1},
        {" ", "?? ??", 2},
        {"ha 10 S10 C", "?? ?? ?? ??", 4},
        {"HA\tS2", "HA", 1}, // only the space separates; "HA\tS2" reads as "HA"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        Stack s;
        s.AddNotation(c.text);
        EXPECT_EQ(s.Count(), c.count);
        EXPECT_EQ(s.Print(), c.printed);
        EXPECT_EQ(s.CountOpenCards(), c.count);
    }
}

TEST(Stack, SuitAndDeck) {
    Stack s;
    s.AddSuit(Suit::Spades);
    EXPECT_EQ(s.Print(), "SA S2 S3 S4 S5 S6 S7 S8 S9 SX SJ SQ SK");

    Stack deck;
    deck.AddDeck();
    ASSERT_EQ(deck.Count(), 52);
    // The suits follow each other as clubs, diamonds, spades and hearts, thirteen cards each from
    // the ace up, so the aces lie at 0, 13, 26 and 39. A seeded shuffle starts from this order,
    // and changing it would change the result for the same seed.
    EXPECT_EQ(deck.cards[0]->GetNotation(), "CA");
    EXPECT_EQ(deck.cards[12]->GetNotation(), "CK");
    EXPECT_EQ(deck.cards[13]->GetNotation(), "DA");
    EXPECT_EQ(deck.cards[26]->GetNotation(), "SA");
    EXPECT_EQ(deck.cards[39]->GetNotation(), "HA");
    EXPECT_EQ(deck.TopCard()->GetNotation(), "HK");
    EXPECT_EQ(deck.CountOpenCards(), 52);
    // Compares each pair once; with 52 cards and no two of the same value, none is missing.
    for (int i = 0; i < 52; ++i)
        for (int j = i + 1; j < 52; ++j)
            ASSERT_FALSE(deck.cards[i]->SameValue(*deck.cards[j]));
}

TEST(Stack, RemovingAndClearing) {
    Stack s("HA H2 H3");
    Stack att;
    s.attachments.push_back(&att);
    s.x = 2;
    CardRef h2 = s.cards[1];
    EXPECT_TRUE(s.RemoveCardAt(1) == h2);
    EXPECT_EQ(s.Print(), "HA H3");
    // Two cards are left, so index 2 is now just past the top; a removal outside the stack returns
    // a blank card and changes nothing.
    EXPECT_FALSE(s.RemoveCardAt(2)->IsValid());
    EXPECT_FALSE(s.RemoveCardAt(-1)->IsValid());
    EXPECT_EQ(s.Count(), 2);
    CardRef top = s.cards[1];
    EXPECT_TRUE(s.PopCard() == top);
    EXPECT_EQ(s.Print(), "HA");
    // Clear drops the cards only. Position and attachments describe the pile rather than its
    // contents and stay.
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.attachments.size(), 1u);
    EXPECT_EQ(s.x, 2);
}

TEST(Stack, OpenTopCard) {
    Stack s = Down("HA H2");
    s.OpenTopCard();
    EXPECT_EQ(Faces(s), "HA* H2");
    Stack empty;
    // With no top card there is nothing to open, and the blank card that stands in for it must not
    // end up in the stack.
    empty.OpenTopCard();
    EXPECT_EQ(empty.Count(), 0);
}

TEST(Stack, Print) {
    Stack s("C7 HA");
    s.cards[0]->open = false;
    EXPECT_EQ(s.Print(), "?? HA");
    EXPECT_EQ(Stack().Print(), "");
    // Reading the printed form back turns face-down cards into blank ones.
    Stack back(s.Print());
    EXPECT_FALSE(back.cards[0]->IsValid());
    EXPECT_EQ(back.cards[1]->GetNotation(), "HA");
}

// The expected answers of the seven checks for one stack, bottom card first. The either column
// lets each step go up or down by one on its own, so C5 H6 S5 passes it while failing both plain
// directions.
struct PredicateCase {
    const char* cards;
    bool ascending, descending, either, sameSuit, sameRank, sameColor, alternating;
};

TEST(Stack, SequencePredicates) {
    // A stack of none or one passes all seven, having no neighbours to compare. With H? at the
    // bottom only the rank is unknown: the rank checks let H9 pass, but two hearts still fail the
    // alternating colours.
    const PredicateCase cases[] = {
        // cards          asc    desc   either sSuit  sRank  sColor alt
        {"", true, true, true, true, true, true, true},
        {"HA", true, true, true, true, true, true, true},
        {"C5 H6 S7", true, false, true, false, false, false, true},
        {"C5 H7", false, false, false, false, false, false, true},
        {"C5 H6 S5", false, false, true, false, false, false, true},
        {"C5 S6", true, false, true, false, false, true, false},
        {"SK HQ CJ", false, true, true, false, false, false, true},
        {"SK HQ DJ", false, true, true, false, false, false, false},
        {"SK HJ", false, false, false, false, false, false, true},
        {"H3 H4 H5", true, false, true, true, false, true, false},
        {"H7 D7 S7", false, false, false, false, true, false, false},
        {"H7 D7", false, false, false, false, true, true, false},
        {"HK HA", false, false, false, true, false, true, false}, // no King-Ace wrap
        {"HA HK", false, false, false, true, false, true, false},
        // A previous value of 0 (Unknown) is not compared: the card above a blank card is never
        // judged against it, while the blank card itself is judged against the card below it.
        {"?? H9", true, true, true, true, true, true, true},
        {"?? H9 H8", false, true, true, true, false, true, false},
        {"H5 ?? H9", false, false, false, false, false, false, true},
        {"H5 ?A H2", false, false, false, false, false, false, true},
        {"H? H9", true, true, true, true, true, true, false}, // rank Unknown at the bottom
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.cards + "\"");
        Stack s;
        // Skipped for the empty text, which AddNotation would turn into one blank card instead of
        // an empty stack.
        if (*c.cards) s.AddNotation(c.cards);
        EXPECT_EQ(s.IsAscendingRank(), c.ascending);
        EXPECT_EQ(s.IsDescendingRank(), c.descending);
        EXPECT_EQ(s.IsAscendingOrDescendingRank(), c.either);
        EXPECT_EQ(s.IsSameSuit(), c.sameSuit);
        EXPECT_EQ(s.IsSameRank(), c.sameRank);
        EXPECT_EQ(s.IsSameColor(), c.sameColor);
        EXPECT_EQ(s.IsAlternatingColors(), c.alternating);
    }
}

TEST(Stack, PredicatesIgnoreFaceState) {
    Stack s = Down("C5 H6 S7");
    EXPECT_TRUE(s.IsAscendingRank());
    EXPECT_TRUE(s.IsAlternatingColors());
}

TEST(Stack, ShuffleKeepsTheCardsAndDrawsOncePerCard) {
    Stack deck;
    deck.AddDeck();
    // One closed card shows further down that the face travels with the card through the shuffle.
    deck.cards[5]->open = false;
    std::vector<CardRef> before = deck.cards;
    Rand r(7);
    deck.Shuffle(&r);
    ASSERT_EQ(deck.Count(), 52);
    for (const CardRef& c : before) {
        // Counts by object: each card found once among 52 means that none was lost, doubled or
        // replaced by an equal one.
        int found = 0;
        for (const CardRef& d : deck.cards)
            found += (c == d);
        EXPECT_EQ(found, 1);
    }
    EXPECT_EQ(deck.CountCloseCards(), 1);

    // Exactly n draws of Next().
    Rand a(7), b(7);
    Stack again;
    again.AddDeck();
    again.Shuffle(&a);
    for (int i = 0; i < 52; ++i)
        b.Next();
    // Both generators began with the same seed and b was moved on by 52 draws, so equal next
    // values mean the shuffle took just as many. One draw more or less would change whatever is
    // drawn later from the same generator.
    EXPECT_EQ(a.Next(), b.Next());
}

TEST(Stack, ShuffleOfEmptyAndSingleStacks) {
    Rand a(3), b(3);
    Stack empty;
    empty.Shuffle(&a);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(a.NextUInt(), b.NextUInt()); // nothing drawn

    Rand c(3), d(3);
    Stack one("DQ");
    CardRef q = one.cards[0];
    one.Shuffle(&c);
    EXPECT_TRUE(one.cards[0] == q);
    // A single card has nowhere to go and still costs a draw, so b's counterpart must be moved on
    // once to match.
    d.Next();
    EXPECT_EQ(c.NextUInt(), d.NextUInt()); // one draw
}

TEST(Stack, ShuffleWithoutGeneratorUsesTheSharedOne) {
    Stack deck;
    deck.AddDeck();
    // The shared generator's state is not known here, so only the number of cards can be checked
    // and not their order.
    deck.Shuffle(nullptr);
    EXPECT_EQ(deck.Count(), 52);
}

} // namespace
