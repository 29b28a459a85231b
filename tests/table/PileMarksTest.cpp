// What empty piles say they are, and the counts beside piles that hold cards.
#include "table/PileMarks.h"
#include "TableFixture.h"
#include "table/SpriteParts.h"

#include "engine/game/SolGame.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <memory>

using namespace SolitaireEngine;
using Felt::PileMarks::Badge;
using Felt::PileMarks::EmptyMark;

namespace {

std::unique_ptr<SolGame> Shipped(const std::string& game, int32_t seed = 3) {
    auto g = SolGame::InstantiateGame(game + ".txt");
    g->LoadText(
        Platform::Resources::LoadText(QString::fromStdString("games/" + game)).toStdString());
    g->NewGame(seed);
    return g;
}

} // namespace

TEST(PileMarks, EmptyPilesSayWhatTheyTake) {
    struct Case {
        const char* name;
        const char* game;
        int pile;
        const char* mark;
    };
    // Klondike: 1 waste, 2-5 foundations, 6-12 columns that take a King when empty.
    const Case cases[] = {
        {"a foundation from the Ace", "klondike", 2, "A"},
        {"a waste", "klondike", 1, ""},
        {"a column that takes a King", "klondike", 6, "K"},
    };
    for (const Case& c : cases) {
        auto game = Shipped(c.game);
        SolStack* pile = game->StackAt(c.pile);
        pile->Clear();
        EXPECT_EQ(EmptyMark(*pile), QString::fromUtf8(c.mark)) << c.name;
    }
    // A pile with cards says nothing.
    EXPECT_EQ(EmptyMark(*Shipped("klondike")->StackAt(6)), "");
}

TEST(PileMarks, AFoundationOfABaseRankShowsTheDealtRank) {
    auto game = Shipped("canfield");
    auto foundations = game->FindStacks<Foundation>();
    ASSERT_EQ(foundations.size(), 4u);
    ASSERT_EQ(foundations[0]->Count(), 1);
    const Rank base = foundations[0]->TopCard()->rank;
    const char* const names[] = {"",  "A", "2", "3",  "4", "5", "6",
                                 "7", "8", "9", "10", "J", "Q", "K"};
    EXPECT_EQ(EmptyMark(*foundations[1]), names[int(base)]);
}

TEST(PileMarks, AStockSaysWhetherATapTurnsTheWasteOver) {
    struct Case {
        const char* name;
        const char* game;
        int redealsUsed;
        const char* mark;
    };
    // Klondike turns its waste over without end; Vegas twice.
    const Case cases[] = {
        {"unlimited redeals", "klondike", 5, "\u21bb"},
        {"a redeal left", "klondike_vegas", 0, "\u21bb"},
        {"none left", "klondike_vegas", 1000, "\u2715"},
    };
    for (const Case& c : cases) {
        auto game = Shipped(c.game);
        Talon* stock = game->FindStack<Talon>();
        stock->Clear();
        stock->reshuffleCount = c.redealsUsed;
        EXPECT_EQ(EmptyMark(*stock), QString::fromUtf8(c.mark)) << c.name;
    }
}

TEST(PileMarks, BadgesCountAReservesCardsAndTheDealsLeft) {
    // Spider deals its 50 stock cards ten at a time: five deals.
    auto spider = Shipped("spider_2suits");
    Talon* stock = spider->FindStack<Talon>();
    EXPECT_EQ(Badge(*stock), "5");
    stock->RemoveCardsAt(stock->Count() - 11);
    EXPECT_EQ(Badge(*stock), "4"); // 39 cards: three whole deals and a short one
    stock->Clear();
    EXPECT_EQ(Badge(*stock), "");
    // Canfield's reserve of thirteen.
    auto canfield = Shipped("canfield");
    Reserve* reserve = canfield->FindStack<Reserve>();
    ASSERT_NE(reserve, nullptr);
    EXPECT_EQ(Badge(*reserve), QString::number(reserve->Count()));
    // A stock that deals to a waste has no badge.
    EXPECT_EQ(Badge(*Shipped("klondike")->FindStack<Talon>()), "");
}

// On the table the mark lies on an empty pile's placeholder and goes when a card comes.
TEST_F(TableTest, TheTableDrawsTheMarkOfAnEmptyPileOnly) {
    Build(smallGame);
    auto mark = [&](int pile) { return Felt::ChildRendererOf(PlaceholderOf(Pile(pile)), 2); };
    ASSERT_NE(mark(3), nullptr);
    EXPECT_TRUE(mark(3)->Enabled());
    EXPECT_NE(mark(3)->sprite, nullptr);
    EXPECT_FALSE(mark(1)->Enabled()); // a waste says nothing
    SetCards(3, "HA");
    table->UpdateSprites(true);
    EXPECT_FALSE(mark(3)->Enabled());
}
