// Piles.

#include "LogCapture.h"
#include "engine/base/Utility.h"
#include "engine/game/SolGame.h"
#include "engine/rules/SolStack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace SolitaireEngine;

namespace {

// Pins down how each kind of pile behaves: the defaults it is created with, whether cards may
// leave or join it, when it counts as won, and how a stock deals and refills. The tests set rules
// from keyword text with SetRule and lay cards with Fill, the last card named being the top one.
// They then ask CanMove, CanBuild, CheckWin or CanDeal and read lastFail on the rule concerned,
// which names the check that refused. Attachments are plain pointers, so a linked pile has to live
// as long as the test uses it.
void SetRule(Ruleset& r, const std::string& keywords) {
    Utility::ReflectObject(r, std::optional<std::string>("rule " + keywords));
}

// Adds the named cards above those already there, then sets open on the whole pile, not just on
// the new cards. Empty text leaves the pile as it is, which the case table at the end uses for an
// empty foundation.
void Fill(Stack& s, std::string_view nota, bool open = true) {
    if (nota.empty()) return;
    s.AddNotation(nota);
    for (auto& c : s.cards)
        c->open = open;
}

std::vector<int> Delays(const Stack& s) {
    std::vector<int> d;
    for (const auto& c : s.cards)
        d.push_back(c->delayAnimation);
    return d;
}

TEST(Piles, OrientationValues) {
    EXPECT_EQ(static_cast<int>(StackOrientation::Horizontal), 0);
    EXPECT_EQ(static_cast<int>(StackOrientation::Vertical), 1);
}

struct KindDefaults {
    const char* keyword;
    const char* kindName;
    StackOrientation orientation;
    int showCards;
};

// Each keyword must give a fresh pile with the defaults of its kind; stock is a second word for
// Talon. Keywords are matched whole and by case, so Stock and foundations give no pile.
TEST(Piles, KindDefaults) {
    const KindDefaults cases[] = {
        {"talon", "Talon", StackOrientation::Vertical, 1},
        {"stock", "Talon", StackOrientation::Vertical, 1},
        {"foundation", "Foundation", StackOrientation::Vertical, 1},
        {"waste", "Waste", StackOrientation::Horizontal, 3},
        {"discard", "Discard", StackOrientation::Vertical, 1},
        {"tableau", "Tableau", StackOrientation::Vertical, -1},
        {"reserve", "Reserve", StackOrientation::Horizontal, -1},
        {"cell", "Cell", StackOrientation::Vertical, 1},
        {"freecell", "Freecell", StackOrientation::Vertical, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        std::unique_ptr<SolStack> pile = Interpreter::CreatePile(c.keyword);
        ASSERT_TRUE(pile);
        EXPECT_EQ(pile->KindName(), c.kindName);
        EXPECT_EQ(pile->orientation, c.orientation);
        EXPECT_EQ(pile->showCards, c.showCards);
        EXPECT_EQ(pile->game, nullptr);
        EXPECT_EQ(pile->id, 0);
        EXPECT_FALSE(pile->noPlaceholder);
        EXPECT_FALSE(pile->autofill);
        EXPECT_FALSE(pile->hidden);
        EXPECT_EQ(pile->Count(), 0);
        EXPECT_EQ(pile->buildRule.maxCards, -1);
        EXPECT_FALSE(pile->moveRule.topCardOnly);
    }
    for (const char* unknown : {"foundations", "Stock", "", "pile", "free cell"})
        EXPECT_FALSE(Interpreter::CreatePile(unknown)) << unknown;
}

TEST(Piles, TalonAndFoundationFields) {
    Talon t;
    EXPECT_EQ(t.maxRedeals, -1);
    EXPECT_EQ(t.reshuffleCount, 0);
    EXPECT_EQ(t.dealCount, 1);
    EXPECT_EQ(t.showCards, 1);
    EXPECT_EQ(t.orientation, StackOrientation::Vertical);
    Foundation f;
    EXPECT_EQ(f.baseRank, Rank::Unknown);
}

TEST(Piles, FreecellIsACell) {
    std::unique_ptr<SolStack> fc = Interpreter::CreatePile("freecell");
    EXPECT_NE(dynamic_cast<Cell*>(fc.get()), nullptr);
    EXPECT_NE(dynamic_cast<Freecell*>(fc.get()), nullptr);
    std::unique_ptr<SolStack> cell = Interpreter::CreatePile("cell");
    EXPECT_EQ(dynamic_cast<Freecell*>(cell.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Cell*>(Interpreter::CreatePile("tableau").get()), nullptr);
}

// Init clears the cards and the count of refills but keeps the attachments. A maxRedeals of 0 also
// turns on noPlaceholder, and a null game is accepted.
TEST(Piles, InitEmptiesAndSetsTheGame) {
    SolGame game;
    Tableau t;
    Fill(t, "HA H2");
    Stack other;
    t.attachments.push_back(&other);
    t.Init(&game);
    EXPECT_EQ(t.game, &game);
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.attachments.size(), 1u);

    Talon stock;
    Fill(stock, "HA");
    stock.reshuffleCount = 4;
    stock.Init(&game);
    EXPECT_EQ(stock.Count(), 0);
    EXPECT_EQ(stock.reshuffleCount, 0);
    EXPECT_FALSE(stock.noPlaceholder); // maxRedeals -1

    Talon never;
    never.maxRedeals = 0;
    never.Init(nullptr);
    EXPECT_TRUE(never.noPlaceholder);
}

TEST(Piles, CanMove) {
    Tableau t;
    Fill(t, "SK HQ CJ");
    SetRule(t.moveRule, "descending alternatecolor");
    EXPECT_TRUE(t.CanMove(0));
    EXPECT_TRUE(t.CanMove(2));
    t.cards[1]->suit = Suit::Diamonds; // HQ -> DQ: still alternating
    EXPECT_TRUE(t.CanMove(0));
    t.cards[2]->suit = Suit::Hearts; // DQ HJ
    // Index 1 takes the red queen and the red jack, which do not alternate. lastFail gives the
    // name in mixed case, unlike the keyword alternatecolor.
    EXPECT_FALSE(t.CanMove(1));
    EXPECT_EQ(t.moveRule.lastFail, "alternateColor");

    // Out of range: a blank card, face up; the group is empty.
    EXPECT_TRUE(t.CanMove(3));
    EXPECT_TRUE(t.CanMove(-1));
}

TEST(Piles, CanMoveRefusesAFaceDownCardWithoutTheRule) {
    Tableau t;
    Fill(t, "SK HQ");
    t.cards[0]->open = false;
    // A marker that a judged rule would overwrite: finding it afterwards shows that the face-down
    // card was refused before the rule was asked.
    t.moveRule.lastFail = "untouched";
    EXPECT_FALSE(t.CanMove(0));
    EXPECT_EQ(t.moveRule.lastFail, "untouched");
    EXPECT_TRUE(t.CanMove(1));
}

TEST(Piles, CanMoveWithSingleCardOnlyJudgesTheCardAlone) {
    Tableau t;
    Fill(t, "H5 C9 D2");
    SetRule(t.moveRule, "topcardonly singlecardonly");
    EXPECT_TRUE(t.CanMove(0)); // the card alone: one card
    SetRule(t.moveRule, "entirecolumn");
    // Index 0 would take the whole column, yet the rule refuses: singlecardonly from the first
    // SetRule still holds, so one card out of three is judged.
    EXPECT_FALSE(t.CanMove(0));
    EXPECT_EQ(t.moveRule.lastFail, "entireColumn");

    Tableau plain;
    Fill(plain, "H5 C9 D2");
    SetRule(plain.moveRule, "topcardonly");
    EXPECT_FALSE(plain.CanMove(0));
    EXPECT_EQ(plain.moveRule.lastFail, "topCardOnly");
    EXPECT_TRUE(plain.CanMove(2));
}

TEST(Piles, CanMoveWithEmptyLinks) {
    Reserve r;
    Fill(r, "H5");
    Tableau linked;
    r.attachments.push_back(&linked);
    SetRule(r.moveRule, "emptylinks");
    EXPECT_TRUE(r.CanMove(0));
    Fill(linked, "C2");
    EXPECT_FALSE(r.CanMove(0));
    EXPECT_EQ(r.moveRule.lastFail, "emptyLinks");
}

TEST(Piles, CanBuild) {
    Tableau t;
    Fill(t, "SK");
    SetRule(t.buildRule, "descending alternatecolor startking");
    Stack good("HQ CJ");
    EXPECT_TRUE(t.CanBuild(good));
    EXPECT_EQ(good.Count(), 2); // the caller's stack is not changed
    // The red jack suits the black king in color but is two ranks below it, so descending is the
    // check that refuses.
    Stack bad("DJ");
    EXPECT_FALSE(t.CanBuild(bad));
    EXPECT_EQ(t.buildRule.lastFail, "descending");
    EXPECT_EQ(t.Count(), 1);

    // Empty: the start rules judge the arriving cards.
    Tableau empty;
    SetRule(empty.buildRule, "descending alternatecolor startking");
    Stack king("SK HQ");
    EXPECT_TRUE(empty.CanBuild(king));
    Stack queen("HQ");
    EXPECT_FALSE(empty.CanBuild(queen));
    EXPECT_EQ(empty.buildRule.lastFail, "startKing");
}

TEST(Piles, CanBuildOntoAFaceDownCardRefuses) {
    Tableau t;
    Fill(t, "SK", false);
    Stack q("HQ");
    t.buildRule.lastFail = "untouched";
    EXPECT_FALSE(t.CanBuild(q));
    EXPECT_EQ(t.buildRule.lastFail, "untouched");
}

TEST(Piles, SingleCardOnlyBuildAndMaxCardsOne) {
    Cell c;
    SetRule(c.buildRule, "singlecardonly");
    Stack one("H4");
    EXPECT_TRUE(c.CanBuild(one));
    Fill(c, "S9");
    // The same single card passes on an empty cell and is refused once the cell holds S9, so the
    // rule limits the pile and not just the arriving run.
    EXPECT_FALSE(c.CanBuild(one));
    EXPECT_EQ(c.buildRule.lastFail, "singleCardOnly");

    Freecell f;
    SetRule(f.buildRule, "maxcards:1");
    EXPECT_TRUE(f.CanBuild(one));
    Stack two("H4 H3");
    EXPECT_FALSE(f.CanBuild(two));
    EXPECT_EQ(f.buildRule.lastFail, "maxCards");
    Fill(f, "S9");
    EXPECT_FALSE(f.CanBuild(one));
    EXPECT_EQ(f.buildRule.lastFail, "");
}

TEST(Piles, FoundationStartsWithItsBaseRank) {
    Foundation f;
    SetRule(f.buildRule, "ascending samesuit startbasecard");
    f.baseRank = Rank::Seven;
    Stack seven("C7"), eight("C8"), run("D7 D8");
    EXPECT_TRUE(f.CanBuild(seven));
    EXPECT_TRUE(f.CanBuild(run)); // an empty foundation judges the whole run by its start rule
    EXPECT_FALSE(f.CanBuild(eight));
    EXPECT_EQ(f.buildRule.lastFail, "startBaseCard");
    // With no base rank set, startbasecard accepts the C8 that it refused while the base was
    // Seven.
    f.baseRank = Rank::Unknown;
    EXPECT_TRUE(f.CanBuild(eight));

    // Without startBaseCard the base rank is not consulted.
    Foundation plain;
    plain.baseRank = Rank::Seven;
    SetRule(plain.buildRule, "startace");
    Stack ace("HA");
    EXPECT_TRUE(plain.CanBuild(ace));

    // Only foundations carry a base rank: another kind with startBaseCard starts with anything.
    Tableau t;
    SetRule(t.buildRule, "startbasecard");
    EXPECT_TRUE(t.CanBuild(eight));

    // Built on, the foundation wraps King to Ace (startBaseCard enables it).
    Fill(f, "CK");
    Stack ace2("CA");
    EXPECT_TRUE(f.CanBuild(ace2));
}

TEST(Piles, CheckWin) {
    Tableau t;
    Fill(t, "H9 C2 DK");
    // With no win rule set a pile counts as won whatever lies on it, cards in no order or none.
    EXPECT_TRUE(t.CheckWin());
    t.Clear();
    EXPECT_TRUE(t.CheckWin());

    Foundation f;
    SetRule(f.winRule, "ascending samesuit totalcards:13");
    // AddSuit lays the full 13 clubs in ascending order, just what totalcards:13 asks; after
    // PopCard 12 are left and the check fails.
    f.AddSuit(Suit::Clubs);
    EXPECT_TRUE(f.CheckWin());
    f.PopCard();
    EXPECT_FALSE(f.CheckWin());
    EXPECT_EQ(f.winRule.lastFail, "totalCards");
}

TEST(Talon, DealsOneCardAtATimeThenRefills) {
    FeltTest::LogCapture log;
    Talon stock;
    Waste waste;
    stock.attachments.push_back(&waste);
    Fill(stock, "HA H2 H3", false);
    // A value that dealing must replace: the later check for 0 then proves that the delay was set,
    // not just left alone.
    for (auto& c : stock.cards)
        c->delayAnimation = 99;

    for (int deal = 1; deal <= 3; ++deal) {
        ASSERT_TRUE(stock.CanDeal());
        stock.ReshuffleAndDeal();
        EXPECT_EQ(waste.Count(), deal);
        EXPECT_TRUE(waste.TopCard()->open);
        EXPECT_EQ(waste.TopCard()->delayAnimation, 0);
    }
    // The top card H3 left the stock first and so lies at the bottom of the waste; Print lists
    // from there up.
    EXPECT_EQ(waste.Print(), "H3 H2 HA");
    EXPECT_EQ(stock.Count(), 0);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Deal", "Deal", "Deal"}));

    ASSERT_TRUE(stock.CanDeal()); // maxRedeals -1: refill without limit
    // This call only refills: one call either deals or refills, so the waste is empty afterwards.
    // The cards come back turned over, with HA lowest and H3 on top.
    stock.ReshuffleAndDeal();
    EXPECT_EQ(log.entries.back(), "Reshuffle");
    EXPECT_EQ(waste.Count(), 0);
    EXPECT_EQ(stock.Count(), 3);
    EXPECT_EQ(stock.CountCloseCards(), 3);
    EXPECT_EQ(stock.TopCard()->GetNotation(), "H3"); // the card dealt first on top
    EXPECT_EQ(stock.cards[0]->GetNotation(), "HA");
    EXPECT_EQ(stock.reshuffleCount, 1);

    // The next deal gives the cards again in the order of the first round.
    stock.ReshuffleAndDeal();
    EXPECT_EQ(waste.TopCard()->GetNotation(), "H3");
}

TEST(Talon, DealCountAndDelays) {
    Talon stock;
    stock.dealCount = 3;
    Tableau a, b;
    stock.attachments = {&a, &b};
    Fill(stock, "C4 C5", false);
    // Two cards cannot fill a deal of three: the first pile gets both, the second none, and no
    // refill follows in the same call.
    stock.ReshuffleAndDeal();
    EXPECT_EQ(a.Print(), "C5 C4");
    EXPECT_EQ(Delays(a), (std::vector<int>{0, 10}));
    EXPECT_EQ(b.Count(), 0);

    Talon four;
    Tableau p[4];
    for (auto& t : p)
        four.attachments.push_back(&t);
    Fill(four, "D2 D3 D4 D5 D6", false);
    four.ReshuffleAndDeal();
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(p[i].Count(), 1);
        EXPECT_EQ(p[i].TopCard()->delayAnimation, 10 * i);
        EXPECT_TRUE(p[i].TopCard()->open);
    }
    EXPECT_EQ(p[0].TopCard()->GetNotation(), "D6");
    EXPECT_EQ(four.Print(), "??");
    // Every deal starts its delays at 0 again.
    four.ReshuffleAndDeal();
    EXPECT_EQ(p[0].TopCard()->delayAnimation, 0);
    EXPECT_EQ(p[0].Count(), 2);

    Talon two;
    two.dealCount = 2;
    Tableau x, y;
    two.attachments = {&x, &y};
    Fill(two, "SA S2 S3 S4 S5", false);
    // The first pile gets its full share before the second gets a card: S5 and S4, then S3 and S2.
    // Delays grow by 10 per card over the whole deal, not per pile, so y has 20 and 30.
    two.ReshuffleAndDeal();
    EXPECT_EQ(x.Print(), "S5 S4");
    EXPECT_EQ(y.Print(), "S3 S2");
    EXPECT_EQ(Delays(y), (std::vector<int>{20, 30}));
    EXPECT_EQ(two.Count(), 1);
}

TEST(Talon, RefillWithSeveralPilesOnlyCounts) {
    FeltTest::LogSilence quiet;
    Talon stock;
    Tableau a, b;
    Fill(a, "HA");
    stock.attachments = {&a, &b};
    // The stock is empty, but with two piles attached the refill takes no cards back: HA stays on
    // a and only the counter rises.
    stock.ReshuffleAndDeal();
    EXPECT_EQ(stock.Count(), 0);
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(stock.reshuffleCount, 1);

    Talon alone;
    alone.ReshuffleAndDeal(); // no attachment: a refill that moves nothing
    EXPECT_EQ(alone.reshuffleCount, 1);
}

TEST(Talon, CanDeal) {
    FeltTest::LogSilence quiet;
    Talon stock;
    EXPECT_FALSE(stock.CanDeal()); // no attached piles, empty
    Fill(stock, "HA", false);
    EXPECT_FALSE(stock.CanDeal()); // no attached piles, never

    Waste waste;
    stock.attachments.push_back(&waste);
    EXPECT_TRUE(stock.CanDeal());

    // The limit counts refills, not deals. Deal, refill and deal are all allowed with a limit of
    // 1; the stock is stopped when it runs empty the second time.
    stock.maxRedeals = 1;
    stock.ReshuffleAndDeal();     // deal
    EXPECT_TRUE(stock.CanDeal()); // empty, 0 refills of 1
    stock.ReshuffleAndDeal();     // refill
    EXPECT_EQ(stock.reshuffleCount, 1);
    EXPECT_TRUE(stock.CanDeal()); // holds a card again
    stock.ReshuffleAndDeal();
    EXPECT_FALSE(stock.CanDeal()); // empty, 1 refill of 1

    Talon never;
    never.maxRedeals = 0;
    Waste w2;
    never.attachments.push_back(&w2);
    Fill(never, "HA", false);
    // Init takes the card away, so the stock is empty with no refill left. Once it holds a card
    // again it may deal, since a maxRedeals of 0 only forbids refills.
    never.Init(nullptr);
    EXPECT_TRUE(never.noPlaceholder);
    EXPECT_FALSE(never.CanDeal()); // empty right away
    Fill(never, "HA", false);
    EXPECT_TRUE(never.CanDeal());
}

TEST(Talon, NoEmptyLinksDealRule) {
    Talon stock;
    Tableau a, b;
    stock.attachments = {&a, &b};
    Fill(stock, "HA H2 H3");
    SetRule(stock.dealRule, "noemptylinks");
    Fill(a, "C2");
    // One empty link is enough to refuse: a holds C2 but b has nothing. Filling b lifts the
    // refusal.
    EXPECT_FALSE(stock.CanDeal());
    EXPECT_EQ(stock.dealRule.lastFail, "noEmptyLinks");
    Fill(b, "C3");
    EXPECT_TRUE(stock.CanDeal());
}

TEST(Piles, NamedFieldsOfPiles) {
    std::unique_ptr<SolStack> cell = Interpreter::CreatePile("cell");
    Utility::ReflectObject(*cell,
                           std::optional<std::string>("cell 1 1 hidden autofill showcards:4"));
    EXPECT_TRUE(cell->hidden);
    EXPECT_TRUE(cell->autofill);
    EXPECT_FALSE(cell->noPlaceholder);
    EXPECT_EQ(cell->showCards, 4);
    EXPECT_EQ(cell->id, 0); // "hidden" mentions "id", but gives it no value

    Talon stock;
    Utility::ReflectObject(
        stock, std::optional<std::string>("stock 0 0 dealcount:3 maxredeals:0 noplaceholder"));
    EXPECT_EQ(stock.dealCount, 3);
    EXPECT_EQ(stock.maxRedeals, 0);
    EXPECT_EQ(stock.reshuffleCount, 0);
    EXPECT_TRUE(stock.noPlaceholder);

    // Talon fields mean nothing to other kinds.
    Tableau t;
    Utility::ReflectObject(t, std::optional<std::string>("tableau 0 0 dealcount:3 id:7"));
    EXPECT_EQ(t.id, 7);
}

TEST(Piles, PrintObjectListsPileFieldsInDeclarationOrder) {
    FeltTest::LogCapture log;
    Talon stock;
    stock.hidden = true;
    stock.autofill = true;
    stock.id = 4;
    Utility::PrintObject(stock);
    ASSERT_EQ(log.entries.size(), 1u);
    // Set flags print as a bare name, numbers as name=value. noPlaceholder, which is false, and
    // maxRedeals, still -1, do not appear, and the order does not follow the assignments above.
    EXPECT_EQ(log.entries[0],
              "id=4\nshowcards=1\nautofill\nhidden\nreshufflecount=0\ndealcount=1\n");
}

} // namespace

// A base-card or wrap build rule judges only the first arriving card, so such a foundation that
// holds cards takes one card at a time (H6 S5 would pass onto H5 and break its suit); every other
// foundation judges each arriving card and may take a whole run.
TEST(Piles, FoundationTakesARunOnlyWhenItsRuleJudgesEveryCard) {
    // An empty holds means a foundation without cards, since Fill then does nothing.
    struct Case {
        const char* rule;
        const char* holds;
        const char* arriving;
        bool accepted;
    };
    // H6 H7 would continue H4 H5 and is refused all the same, because only H6 would be judged.
    // With maxcards:4 the cards on the pile count too: one king and three arriving make 4 and
    // pass, two and three make 5 and do not.
    const Case cases[] = {
        {"ascending samesuit startbasecard", "H4 H5", "H6 S5", false},
        {"ascending samesuit startbasecard", "H4 H5", "H6 H7", false},
        {"ascending samesuit startbasecard", "H4 H5", "H6", true},
        {"ascending samesuit startbasecard", "", "H4 H5", true},
        {"ascending samesuit startbasecard", "", "H4 S5", false},
        {"ascending samesuit wrapkingace", "HQ HK", "HA H2", false},
        {"ascending samesuit wrapkingace", "HQ HK", "HA", true},
        {"ascending samesuit startace", "", "SA S2", true},
        {"ascending samesuit startace", "SA", "S2 S3", true},
        {"ascending samesuit startace", "SA", "S2 H3", false},
        {"samerank maxcards:4", "", "SK DK HK", true},
        {"samerank maxcards:4", "CK", "SK DK HK", true},
        {"samerank maxcards:4", "CK HK", "SK DK HK", false},
    };
    for (const Case& c : cases) {
        Foundation f;
        SetRule(f.buildRule, c.rule);
        Fill(f, c.holds);
        Stack arriving(c.arriving);
        EXPECT_EQ(f.CanBuild(arriving), c.accepted)
            << c.rule << ": " << c.arriving << " onto [" << c.holds << "] " << f.buildRule.lastFail;
    }
    // Other piles keep judging the first card only.
    Tableau t;
    SetRule(t.buildRule, "ascending samesuit startbasecard");
    Fill(t, "H4 H5");
    Stack run("H6 S5");
    // Only H6 is compared with H5, so the S5 behind it goes through unjudged, unlike on a
    // foundation.
    EXPECT_TRUE(t.CanBuild(run));
}
