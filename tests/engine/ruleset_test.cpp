// Rule sets and their evaluation.

#include "engine/base/Utility.h"
#include "engine/cards/Stack.h"
#include "engine/rules/Ruleset.h"

#include <gtest/gtest.h>

#include <string>

using namespace SolitaireEngine;

namespace {

// A rule set as a definition's rule line sets it.
Ruleset Rules(const std::string& keywords) {
    // The leading "build" is the rule word of a definition line and does not tie the set to
    // building: the tests below pass the same kind of set to the move, start, win and deal
    // evaluations too.
    Ruleset r;
    Utility::ReflectObject(r, std::optional<std::string>("build " + keywords));
    return r;
}

// The first card of the notation is the bottom of the stack and the last one its top. An empty
// string skips AddNotation and gives an empty stack, which the tables use for an empty group.
Stack Cards(const char* nota) {
    Stack s;
    if (*nota) s.AddNotation(nota);
    return s;
}

// Pins the numbers behind the enumerators, so reordering them or inserting one before the end
// shows up here.
TEST(Ruleset, RuleTypeValues) {
    EXPECT_EQ(static_cast<int>(Ruleset::RuleType::Build), 0);
    EXPECT_EQ(static_cast<int>(Ruleset::RuleType::Move), 1);
    EXPECT_EQ(static_cast<int>(Ruleset::RuleType::Win), 2);
    EXPECT_EQ(static_cast<int>(Ruleset::RuleType::Deal), 3);
}

// -1 means that no limit or total is set. 0 cannot play that part, because it is a real value:
// maxcards:0 refuses even one card, and totalcards:0 asks for an empty pile.
TEST(Ruleset, NewRuleSetDefaults) {
    Ruleset r;
    EXPECT_FALSE(r.allowNone || r.ascending || r.descending || r.sameSuit || r.sameRank ||
                 r.sameColor || r.alternateColor || r.startKing || r.startAce || r.startAny ||
                 r.startBaseCard || r.ascendingOrDescending || r.entireColumn || r.wrapKingAce ||
                 r.emptyLinks || r.noEmptyLinks || r.singleCardOnly || r.topCardOnly ||
                 r.firstCardOnly);
    EXPECT_EQ(r.totalCards, -1);
    EXPECT_EQ(r.maxCards, -1);
    EXPECT_EQ(r.totalValue, -1);
    EXPECT_EQ(r.lastFail, "");
}

TEST(Ruleset, NewRuleSetAcceptsEverything) {
    Ruleset r;
    // The pile has a duplicate and follows no suit or order, and its links are one empty and one
    // filled pile. Any rule that was on by default, either link rule included, would refuse
    // something here.
    Stack pile("SK HQ D2 D2 C9");
    Stack empty;
    Stack other("H3");
    pile.attachments = {&empty, &other};
    Card blank;
    // An empty group, a single card, a mixed run, duplicates and two blank cards: with no rule
    // set, not even unknown cards are a reason to refuse.
    const char* groups[] = {"", "HA", "SK HQ CJ", "H2 H2 H9 C4", "?? ??"};
    for (const char* g : groups) {
        SCOPED_TRACE(g);
        // The text is made stale before a call so that the check afterwards proves the call
        // cleared it. Without this an empty text could simply be left over from the call before.
        r.lastFail = "stale";
        EXPECT_TRUE(r.Evaluate(Cards(g)));
        EXPECT_EQ(r.lastFail, "");
        r.lastFail = "stale";
        EXPECT_TRUE(r.EvaluateMove(Cards(g), pile));
        EXPECT_EQ(r.lastFail, "");
        // EvaluateBuild may shorten the stack it is given, so it gets a named copy of its own and
        // not a temporary like the other evaluations.
        Stack build = Cards(g);
        r.lastFail = "stale";
        EXPECT_TRUE(r.EvaluateBuild(build, pile));
        EXPECT_EQ(r.lastFail, "");
        r.lastFail = "stale";
        EXPECT_TRUE(r.EvaluateStart(Cards(g), blank));
        EXPECT_TRUE(r.EvaluateStart(Cards(g), Card("H7")));
        EXPECT_EQ(r.lastFail, "");
        r.lastFail = "stale";
        EXPECT_TRUE(r.EvaluateWin(Cards(g)));
        EXPECT_EQ(r.lastFail, "");
    }
    r.lastFail = "stale";
    EXPECT_TRUE(r.EvaluateDeal(pile));
    EXPECT_EQ(r.lastFail, "");
}

TEST(Ruleset, FailSetsTheTextAndRefuses) {
    Ruleset r;
    // fail stores the text and also returns false, so a rule can refuse and give its reason in one
    // return statement.
    EXPECT_FALSE(r.fail("because"));
    EXPECT_EQ(r.lastFail, "because");
}

// One row: the rule's keywords, the cards from bottom to top, the expected answer and the expected
// lastFail, which is empty for an accepted stack.
struct EvaluateCase {
    const char* keywords;
    const char* cards;
    bool accepted;
    const char* lastFail;
};

TEST(Ruleset, EvaluateSequenceRules) {
    // Neighbouring cards are compared pair by pair, and lastFail names the first rule that
    // refuses. "SK HQ DJ" descends from 13 to 12 to 11, but the queen and jack are both red, so
    // alternateColor is the reason. Setting both one-way flags means either way for each pair: "C5
    // H6 S5" goes up and then down and passes, while two equal ranks fail. allowNone comes before
    // everything else and refuses even an empty stack.
    const EvaluateCase cases[] = {
        {"descending alternatecolor", "SK HQ CJ", true, ""},
        {"descending alternatecolor", "SK HQ DJ", false, "alternateColor"},
        {"descending alternatecolor", "SK HJ", false, "descending"}, // rank order first
        {"descending alternatecolor", "SK HJ HX", false, "descending"},
        {"ascending", "C5 H6 S7", true, ""},
        {"ascending", "C5 H7", false, "ascending"},
        {"ascending", "CK CA", false, "ascending"}, // no wrap in Evaluate
        {"descending", "C7 C6", true, ""},
        {"descending", "C7 C8", false, "descending"},
        {"ascendingordescending", "C5 H6 S5", true, ""},
        {"ascendingordescending", "C5 H7", false, "ascendingOrDescending"},
        {"ascending descending", "C5 H6 S5", true, ""},
        {"ascending descending", "C5 C5", false, "ascendingOrDescending"},
        {"samesuit", "H2 H9 HK", true, ""},
        {"samesuit", "H2 D9", false, "sameSuit"},
        {"samerank", "H7 S7 C7", true, ""},
        {"samerank", "H7 S8", false, "sameRank"},
        {"samecolor", "H7 D2", true, ""},
        {"samecolor", "H7 S2", false, "sameColor"},
        {"alternatecolor", "H7 S2 D9", true, ""},
        {"alternatecolor", "H7 D2", false, "alternateColor"},
        {"allownone", "", false, "allowNone"},
        {"allownone", "HA", false, "allowNone"},
        {"allownone ascending", "C5 H7", false, "allowNone"},
        // Order of the tests: rank order, alternate colour, same colour, same suit, same rank.
        {"ascending samesuit", "H5 D7", false, "ascending"},
        {"alternatecolor samecolor", "H5 H6", false, "alternateColor"},
        {"samecolor samesuit", "H5 S6", false, "sameColor"},
        {"samecolor samesuit", "H5 D6", false, "sameSuit"},
        {"samesuit samerank", "H5 H6", false, "sameRank"},
        {"samesuit samerank", "H5 D5", false, "sameSuit"},
        // Every predicate passes an empty and a one-card stack.
        {"ascending alternatecolor samesuit samerank samecolor", "", true, ""},
        {"ascending alternatecolor samesuit samerank samecolor", "DQ", true, ""},
        // Flags the sequence test does not read.
        {"startking startace startany startbasecard entirecolumn wrapkingace emptylinks "
         "noemptylinks singlecardonly topcardonly firstcardonly",
         "H2 C9 S9", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.keywords << "\" on \"" << c.cards << "\"");
        Ruleset r = Rules(c.keywords);
        EXPECT_EQ(r.Evaluate(Cards(c.cards)), c.accepted);
        EXPECT_EQ(r.lastFail, c.lastFail);
    }
}

// The group is also listed at the end of the pile, because a move is judged while its cards still
// lie there. attachedHoldsCards tells whether one of the pile's links is filled.
struct MoveCase {
    const char* keywords;
    const char* group;
    const char* pile;
    bool attachedHoldsCards;
    bool accepted;
    const char* lastFail;
};

TEST(Ruleset, EvaluateMove) {
    // topcardonly limits the group to one card, and an empty group passes it. emptylinks refuses
    // as soon as one linked pile holds a card. entirecolumn wants the group to be the whole pile:
    // two cards out of three are refused, three out of three pass, and so does nothing out of an
    // empty pile. Where several rules would refuse, the text shows which one is asked first.
    const MoveCase cases[] = {
        {"topcardonly", "H3 H4", "H2 H3 H4", false, false, "topCardOnly"},
        {"topcardonly", "H4", "H2 H3 H4", false, true, ""},
        {"topcardonly", "", "H2", false, true, ""},
        {"emptylinks", "H4", "H3 H4", true, false, "emptyLinks"},
        {"emptylinks", "H4", "H3 H4", false, true, ""},
        {"noemptylinks", "H4", "H3 H4", true, false, "emptyLinks"}, // sets emptyLinks too
        {"entirecolumn", "H3 H4", "H2 H3 H4", false, false, "entireColumn"},
        {"entirecolumn", "H2 H3 H4", "H2 H3 H4", false, true, ""},
        {"entirecolumn", "", "", false, true, ""},
        {"descending", "H4 H3", "H5 H4 H3", false, true, ""},
        {"descending", "H3 H4", "H5 H3 H4", false, false, "descending"},
        // Order: topCardOnly, emptyLinks, entireColumn, then the sequence rules.
        {"topcardonly emptylinks", "H3 H4", "H3 H4", true, false, "topCardOnly"},
        {"emptylinks entirecolumn", "H4", "H3 H4", true, false, "emptyLinks"},
        {"entirecolumn allownone", "H4", "H3 H4", false, false, "entireColumn"},
        {"entirecolumn allownone", "H3 H4", "H3 H4", false, false, "allowNone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.keywords << "\" moving \"" << c.group
                                        << "\" from \"" << c.pile << "\"");
        Ruleset r = Rules(c.keywords);
        Stack from = Cards(c.pile);
        // The empty link is attached in every case, so an accepted emptylinks case shows that an
        // empty linked pile is no obstacle. The filled link is added only where the case asks for
        // it.
        Stack emptyLink;
        Stack fullLink("CA");
        from.attachments.push_back(&emptyLink);
        if (c.attachedHoldsCards) from.attachments.push_back(&fullLink);
        EXPECT_EQ(r.EvaluateMove(Cards(c.group), from), c.accepted);
        EXPECT_EQ(r.lastFail, c.lastFail);
    }
}

struct BuildCase {
    const char* keywords;
    const char* target;   // the pile built on
    const char* arriving; // the cards put on it
    bool accepted;
    const char* lastFail;
};

TEST(Ruleset, EvaluateBuild) {
    // The wrap replaces the normal step at the end of the ranks: going up, a king then takes only
    // an ace, and "C2" on "CK" fails as wrapKingAce. With both directions set, the wrap is an
    // extra step beside the normal ones. maxcards adds the arriving cards to those on the pile:
    // with a limit of 2, one card plus two makes 3 and is refused. totalvalue adds the ranks of a
    // pair, ace 1 to king 13, so "HK" and "SQ" give "totalValue 25/13".
    const BuildCase cases[] = {
        {"ascending", "CK", "CA", false, "ascending"},
        {"ascending wrapkingace", "CK", "CA", true, ""},
        {"ascending wrapkingace", "CK", "C2", false, "wrapKingAce"},
        {"ascending wrapkingace", "CQ", "CK", true, ""},
        {"ascending wrapkingace", "CQ", "CA", false, "ascending"},
        {"descending wrapkingace", "CA", "CK", true, ""},
        {"descending wrapkingace", "CA", "CQ", false, "wrapKingAce"},
        {"descending wrapkingace", "CK", "CA", false, "descending"},
        {"descending", "CA", "CK", false, "descending"},
        // "ascendingordescending" sets both directions: the wrap applies both ways.
        {"ascendingordescending wrapkingace", "CK", "CA", true, ""},
        {"ascendingordescending wrapkingace", "CA", "CK", true, ""},
        // Both ways, the wrap adds a step and takes none away: a King still takes a Queen.
        {"ascendingordescending wrapkingace", "CK", "CQ", true, ""},
        {"ascendingordescending wrapkingace", "CA", "C2", true, ""},
        {"ascendingordescending wrapkingace", "CK", "C5", false, "ascendingOrDescending"},
        {"ascendingordescending wrapkingace", "C5", "C6", true, ""},
        // "startbasecard" enables the wrap like "wrapkingace".
        {"ascending startbasecard", "HK", "HA", true, ""},
        {"ascending startbasecard", "HK", "H2", false, "wrapKingAce"},
        // The skip flag covers only the rank order; the other rules still judge the wrap pair.
        {"ascending samesuit wrapkingace", "CK", "DA", false, "sameSuit"},
        // With the wrap, groups are judged on their first card only.
        {"descending wrapkingace", "H9", "S8 C2 DK", true, ""},
        {"descending", "H9", "S8 C2 DK", false, "descending"},
        {"descending wrapkingace", "H9", "S7 S6", false, "descending"},
        // firstCardOnly judges the first arriving card the same way, without the wrap.
        {"descending alternatecolor firstcardonly", "H9", "S8 C2 DK", true, ""},
        {"descending alternatecolor firstcardonly", "H9", "D8 S7", false, "alternateColor"},
        {"descending alternatecolor firstcardonly", "H9", "S7 H6", false, "descending"},
        {"descending firstcardonly", "CA", "CK", false, "descending"},
        {"ascending firstcardonly", "CK", "CA", false, "ascending"},
        {"descending samesuit firstcardonly maxcards:3", "H9", "H8 C2 DK", false, ""},
        // singleCardOnly: nothing on a pile that holds a card.
        {"singlecardonly", "H9", "S8", false, "singleCardOnly"},
        // maxCards: refused with an empty text.
        {"maxcards:1", "H9", "S8", false, ""},
        {"maxcards:2", "H9", "S8", true, ""},
        {"maxcards:2", "H9", "S8 S7", false, ""},
        {"maxcards:3 descending", "H9", "S8 S7", true, ""},
        {"maxcards:0", "H9", "S8", false, ""},
        // totalValue, the pairs rule.
        {"totalvalue:13", "H6", "S7", true, ""},
        {"totalvalue:13", "H6", "S8", false, "totalValue 14/13"},
        {"totalvalue:13", "HK", "SQ", false, "totalValue 25/13"},
        {"totalvalue:13", "HQ", "SA", true, ""},
        {"totalvalue:12", "H6", "S7", false, "totalValue 13/12"},
        {"totalvalue:13", "H6", "S7 S6", false, "totalValue count:1"},
        // Order: singleCardOnly, maxCards, totalValue, the wrap, the sequence rules.
        {"singlecardonly maxcards:1", "H9", "S8", false, "singleCardOnly"},
        {"maxcards:1 totalvalue:13", "H6", "S7", false, ""},
        {"totalvalue:13 wrapkingace ascending", "HK", "S2", false, "totalValue 15/13"},
        {"totalvalue:14 wrapkingace ascending", "HK", "SA", true, ""},
        {"alternatecolor descending", "SK", "HQ", true, ""},
        {"alternatecolor descending", "SK", "DJ", false, "descending"},
        {"allownone", "SK", "HQ", false, "allowNone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.keywords << "\": \"" << c.arriving
                                        << "\" on \"" << c.target << "\"");
        Ruleset r = Rules(c.keywords);
        Stack target = Cards(c.target);
        // EvaluateBuild expects the pile's top card followed by the arriving cards, so that the
        // joint is judged like any other pair. The judged stack therefore holds one card more than
        // arrive, and it is built anew for each case because the call may shorten it.
        Stack judged;
        judged.AddCard(target.TopCard());
        judged.AddStack(Cards(c.arriving));
        EXPECT_EQ(r.EvaluateBuild(judged, target), c.accepted);
        EXPECT_EQ(r.lastFail, c.lastFail);
    }
}

TEST(Ruleset, TotalValueCountIsTheTargetsCardCount) {
    Ruleset r = Rules("totalvalue:13");
    // The five target cards, three judged cards and two arriving cards are different numbers on
    // purpose: "count:5" can only be the size of the target. The build is refused because the
    // pairs rule takes exactly one arriving card.
    Stack target("H2 H3 H4 H5 H6");
    Stack judged("H6 S7 S6");
    EXPECT_FALSE(r.EvaluateBuild(judged, target));
    EXPECT_EQ(r.lastFail, "totalValue count:5");
}

TEST(Ruleset, MaxCardsCountsThePileAfterTheBuild) {
    Ruleset r = Rules("maxcards:4");
    Stack target("H2 H3 H4");
    // "H4" is the pile's top card again and must not be counted twice, so two judged cards stand
    // for one arriving.
    Stack one("H4 S9");
    EXPECT_TRUE(r.EvaluateBuild(one, target)); // 3 + 1 = 4
    Stack two("H4 S9 S8");
    EXPECT_FALSE(r.EvaluateBuild(two, target)); // 3 + 2 = 5
    EXPECT_EQ(r.lastFail, "");
}

TEST(Ruleset, WrapShortensTheJudgedStackAndClearsTheSkipFlag) {
    Ruleset r = Rules("ascending wrapkingace");
    // King to ace is the wrap step, so the group is judged on its first card alone and "C2 C3" are
    // removed from the caller's stack. Code that still needs the arriving cards after a build
    // check has to keep its own copy.
    Stack target("CQ CK");
    Stack judged("CK CA C2 C3");
    EXPECT_TRUE(r.EvaluateBuild(judged, target));
    EXPECT_EQ(judged.Print(), "CK CA"); // only the top card and the first arriving card stay
    // The skip flag does not outlive the build: a plain evaluation tests the rank order again.
    EXPECT_FALSE(r.Evaluate(Stack("CK CA")));
    EXPECT_EQ(r.lastFail, "ascending");

    Ruleset plain = Rules("ascending");
    Stack untouched("CK CA C2");
    // The answer is ignored on purpose. King to ace fails without the wrap, and what counts is
    // that the three judged cards are still there.
    plain.EvaluateBuild(untouched, target);
    EXPECT_EQ(untouched.Count(), 3); // without the wrap nothing is removed
}

TEST(Ruleset, LastFailIsClearedByAnAcceptance) {
    Ruleset r = Rules("ascending");
    EXPECT_FALSE(r.Evaluate(Stack("H5 H3")));
    EXPECT_EQ(r.lastFail, "ascending");
    EXPECT_TRUE(r.Evaluate(Stack("H3 H4")));
    EXPECT_EQ(r.lastFail, "");
    EXPECT_FALSE(r.Evaluate(Stack("H5 H3")));
    Stack target("H3");
    // lastFail is one field shared by all the evaluations, so an accepted deal also clears the
    // reason left by a refused sequence. It has to be read before the next call.
    EXPECT_TRUE(r.EvaluateDeal(target));
    EXPECT_EQ(r.lastFail, "");
}

struct StartCase {
    const char* keywords;
    const char* arriving;
    const char* baseCard;
    bool accepted;
    const char* lastFail;
};

TEST(Ruleset, EvaluateStart) {
    // The bottom card, written first, is the one that the start rules look at. The sequence rules
    // are asked first, then maxCards, then the start flags: "SQ SJ" with maxcards:1 and startking
    // fails as maxCards. Start flags add up and are not alternatives, so a king under startking
    // and startace passes the one and fails the other. A base card compares by rank alone, so "D5"
    // fits "?5", and an empty group never matches a known base.
    const StartCase cases[] = {
        {"startking", "SK HQ", "??", true, ""},
        {"startking", "SQ", "??", false, "startKing"},
        {"startking", "", "??", false, "startKing"}, // an empty group has a blank bottom card
        {"startace", "HA H2", "??", true, ""},
        {"startace", "H2", "??", false, "startAce"},
        {"startace", "", "??", false, "startAce"},
        {"startany", "H2", "??", true, ""},
        {"startbasecard", "H9", "??", true, ""}, // blank base: anything starts
        {"startbasecard", "H5", "C5", true, ""},
        {"startbasecard", "D5", "?5", true, ""}, // only the rank counts
        {"startbasecard", "H6", "C5", false, "startBaseCard"},
        {"startbasecard", "", "C5", false, "startBaseCard"},
        {"maxcards:1", "H6", "??", true, ""},
        {"maxcards:1", "H6 H5", "??", false, "maxCards"},
        {"maxcards:0", "H6", "??", false, "maxCards"},
        {"descending startking", "SK HJ", "??", false, "descending"}, // Evaluate first
        {"maxcards:1 startking", "SQ SJ", "??", false, "maxCards"},
        {"startking startace", "SK", "??", false, "startAce"},
        {"startace startbasecard", "SA", "S2", false, "startBaseCard"},
        {"allownone", "SK", "??", false, "allowNone"},
        // firstCardOnly: the sequence rules judge the bottom card alone; the pile's limit still
        // counts the whole group.
        {"descending alternatecolor startking firstcardonly", "SK H2 C9", "??", true, ""},
        {"descending alternatecolor startking firstcardonly", "SQ H2 C9", "??", false, "startKing"},
        {"descending alternatecolor startking", "SK H2 C9", "??", false, "descending"},
        {"descending firstcardonly maxcards:2", "SK H2 C9", "??", false, "maxCards"},
        {"allownone firstcardonly", "SK H2", "??", false, "allowNone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.keywords << "\" starting with \"" << c.arriving
                                        << "\" base " << c.baseCard);
        // The limit here is held against the group alone, since nothing lies on the pile yet: one
        // card passes maxcards:1 and two do not.
        Ruleset r = Rules(c.keywords);
        Card base{std::string_view(c.baseCard)}; // "?5": suit Unknown, rank Five
        EXPECT_EQ(r.EvaluateStart(Cards(c.arriving), base), c.accepted);
        EXPECT_EQ(r.lastFail, c.lastFail);
    }
}

TEST(Ruleset, MaxCardsOneAllowsStartingButNotBuilding) {
    Ruleset r = Rules("maxcards:1");
    // Starting puts one card on an empty pile, which is within the limit. Building adds the
    // arriving card to the one already there, and 1 + 1 = 2 is over it.
    EXPECT_TRUE(r.EvaluateStart(Stack("H6"), Card()));
    Stack pile("H6");
    Stack judged("H6 S5");
    EXPECT_FALSE(r.EvaluateBuild(judged, pile));
}

TEST(Ruleset, EvaluateDeal) {
    Ruleset r = Rules("noemptylinks");
    Stack stock("HA H2");
    Stack a("C3"), b;
    // The links are pointers to the local stacks, so the card added to b further down is seen by
    // the next evaluation without attaching b again. Until then b is empty, and one empty link is
    // enough to refuse the deal.
    stock.attachments = {&a, &b};
    EXPECT_FALSE(r.EvaluateDeal(stock));
    EXPECT_EQ(r.lastFail, "noEmptyLinks");
    b.AddCard("C4");
    EXPECT_TRUE(r.EvaluateDeal(stock));
    EXPECT_EQ(r.lastFail, "");
    // Without attachments no pile is empty.
    Stack alone;
    // With no links there is nothing that could be empty, so the rule cannot refuse.
    EXPECT_TRUE(r.EvaluateDeal(alone));

    // Only noEmptyLinks is consulted: "allownone" and the sequence rules are not.
    Ruleset none = Rules("allownone ascending topcardonly emptylinks maxcards:0 totalcards:3");
    // The filled link would break emptylinks, and the cards break ascending, maxcards:0 and
    // allownone, yet the deal is accepted.
    Stack unordered("H9 H2 H7");
    unordered.attachments = {&a};
    EXPECT_TRUE(none.EvaluateDeal(unordered));
}

TEST(Ruleset, AllowNoneRefusesEverythingButTheDeal) {
    Ruleset r = Rules("allownone");
    Stack pile("H2");
    Stack judged("H2 H3");
    // The text is checked only after the last of the five refusals, and the deal has to come after
    // that check, because accepting it clears the text.
    EXPECT_FALSE(r.Evaluate(Stack("H2")));
    EXPECT_FALSE(r.EvaluateMove(Stack("H2"), pile));
    EXPECT_FALSE(r.EvaluateBuild(judged, pile));
    EXPECT_FALSE(r.EvaluateStart(Stack("H2"), Card()));
    EXPECT_FALSE(r.EvaluateWin(pile));
    EXPECT_EQ(r.lastFail, "allowNone");
    EXPECT_TRUE(r.EvaluateDeal(pile));
}

TEST(Ruleset, EvaluateWin) {
    Ruleset r = Rules("ascending samesuit totalcards:13");
    EXPECT_EQ(r.totalCards, 13);
    Stack hearts;
    // AddSuit gives the thirteen hearts in rising order, which satisfies all three parts of the
    // rule. Taking one card off leaves 12, still in order and in suit, so only the total can
    // refuse.
    hearts.AddSuit(Suit::Hearts);
    EXPECT_TRUE(r.EvaluateWin(hearts));
    EXPECT_EQ(r.lastFail, "");
    hearts.PopCard();
    EXPECT_FALSE(r.EvaluateWin(hearts));
    EXPECT_EQ(r.lastFail, "totalCards");

    // The total is asked last: three cards are also short of 13, but the diamond is reported, and
    // for "HA H3" the gap in the ranks.
    Stack mixed("HA H2 D3");
    EXPECT_FALSE(r.EvaluateWin(mixed));
    EXPECT_EQ(r.lastFail, "sameSuit");
    Stack unordered("HA H3");
    EXPECT_FALSE(r.EvaluateWin(unordered));
    EXPECT_EQ(r.lastFail, "ascending");

    // 0 is a total like any other and is met only by an empty pile; it does not switch the check
    // off as -1 does.
    Ruleset count = Rules("totalcards:0");
    EXPECT_TRUE(count.EvaluateWin(Stack()));
    EXPECT_FALSE(count.EvaluateWin(Stack("HA")));
    EXPECT_EQ(count.lastFail, "totalCards");

    // Face state is no part of the win.
    Stack down("SA S2");
    // The cards are turned face down one by one, while rank order, suit and the total of 2 still
    // hold.
    for (auto& c : down.cards)
        c->open = false;
    Ruleset run = Rules("ascending samesuit totalcards:2");
    EXPECT_TRUE(run.EvaluateWin(down));
}

} // namespace
