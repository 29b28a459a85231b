#include "GameFixtures.h"

#include "engine/game/SolGame_freecell.h"
#include "engine/game/SolGame_pyramid.h"
#include "engine/game/SolGame_spider.h"

#include <gtest/gtest.h>

using namespace FeltGameTests;

namespace {

// The shipped FreeCell. Piles: 0-3 free cells, 4-7 foundations, 8-15 tableaus. Only the top
// card of a tableau can be picked up, so every run moves through the free cells.
constexpr int cell0 = 0, foundation0 = 4, tableau0 = 8;

class FreecellTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = ShippedGame("freecell.txt");
        fc = dynamic_cast<SolGame_freecell*>(game.get());
        ASSERT_NE(fc, nullptr);
        ClearTable(*game);
    }

    // Leaves the first `emptyCells` free cells and the last `emptyTableaus` of the still empty
    // tableaus empty; every other pile gets a card that takes no part in the test.
    void Block(int emptyCells, int emptyTableaus) {
        for (int c = emptyCells; c < 4; ++c)
            Lay(*game, cell0 + c, "DK");
        std::vector<int> empty;
        for (int t = tableau0; t < tableau0 + 8; ++t)
            if (game->StackAt(t)->Count() == 0) empty.push_back(t);
        for (int i = 0; i + emptyTableaus < static_cast<int>(empty.size()); ++i)
            Lay(*game, empty[i], "HK");
    }

    // The player's drop of the source's top card, which the plain rules refuse.
    bool CanDropWithFreecells(int from, int to) {
        SolStack* src = game->StackAt(from);
        SolStack* dst = game->StackAt(to);
        int top = src->Count() - 1;
        Stack run = src->CardsAt(top);
        EXPECT_FALSE(game->CanBuild(dst, run, src)) << "the plain rules accept the drop";
        return game->CanPlayerMove(src, top, dst);
    }

    std::unique_ptr<SolGame> game;
    SolGame_freecell* fc = nullptr;
};

TEST(VariantRegistry, ChoosesTheClassByFileNameAndLogsIt) {
    struct Case {
        std::string_view file;
        std::string_view logLine;
        bool (*isClass)(SolGame*);
    };
    const Case cases[] = {
        {"FreeCell_Easy.txt", "customized game freecell",
         [](SolGame* g) { return dynamic_cast<SolGame_freecell*>(g) != nullptr; }},
        {"pyramid.txt", "customized game pairing",
         [](SolGame* g) { return dynamic_cast<SolGame_pyramid*>(g) != nullptr; }},
        {"spider_1suit.txt", "customized game spider",
         [](SolGame* g) { return dynamic_cast<SolGame_spider*>(g) != nullptr; }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto game = SolGame::InstantiateGame(c.file);
        EXPECT_TRUE(c.isClass(game.get())) << c.file;
        EXPECT_TRUE(log.Contains(c.logLine)) << c.file;
    }
}

TEST_F(FreecellTest, FreeCellsAreEmptyCellsThenEmptyTableaus) {
    Block(4, 8);
    Lay(*game, cell0 + 1, "SA");
    Lay(*game, tableau0, "H2");
    Lay(*game, tableau0 + 5, "H3");
    std::vector<SolStack*> expected = {game->StackAt(0), game->StackAt(2), game->StackAt(3)};
    for (int t : {9, 10, 11, 12, 14, 15})
        expected.push_back(game->StackAt(t));
    EXPECT_EQ(fc->GetFreeCells(), expected);
}

// Dragged by its top card, the longest run on top that the target takes moves, when the free
// cells and the empty tableaus can carry it: (cells + 1) doubled for each empty tableau.
TEST_F(FreecellTest, CapacityDoublesForEachEmptyTableau) {
    struct Case {
        int emptyCells, emptyTableaus;
        std::string_view targetTop;
        bool fits;
    };
    // Source, top last: H8 S7 D6 C5 H4 (descending, alternating). D8 takes the four cards from
    // S7, S9 all five, CX none.
    const Case cases[] = {
        {4, 0, "S9", true},  {3, 0, "S9", false}, {2, 1, "D8", true},  {2, 1, "S9", true},
        {1, 1, "S9", false}, {1, 1, "D8", true},  {0, 2, "D8", true},  {0, 2, "S9", false},
        {0, 0, "D8", false}, {0, 1, "D8", false}, {4, 0, "CX", false}, {0, 3, "S9", true},
    };
    for (const Case& c : cases) {
        ClearTable(*game);
        Lay(*game, tableau0, "H8 S7 D6 C5 H4");
        Lay(*game, tableau0 + 1, std::string(c.targetTop));
        Block(c.emptyCells, c.emptyTableaus);
        SCOPED_TRACE(std::to_string(c.emptyCells) + " cells, " + std::to_string(c.emptyTableaus) +
                     " tableaus, onto " + std::string(c.targetTop));
        const std::size_t freeBefore = fc->GetFreeCells().size();
        const int movesBefore = game->Moves();
        EXPECT_EQ(CanDropWithFreecells(tableau0, tableau0 + 1), c.fits);
        fc->MoveAndBuildWithFreecells(game->StackAt(tableau0), 4, game->StackAt(tableau0 + 1));
        EXPECT_EQ(game->QueuedMoves().empty(), !c.fits);
        Settle(*game);
        if (c.fits) {
            EXPECT_EQ(Cards(*game, tableau0 + 1), std::string(c.targetTop) +
                                                      (c.targetTop == "S9" ? " H8" : "") +
                                                      " S7 D6 C5 H4");
            // Every parked card has left its cell again.
            EXPECT_EQ(fc->GetFreeCells().size(),
                      freeBefore + (game->StackAt(tableau0)->Count() == 0 ? 1 : 0));
        } else {
            EXPECT_EQ(Cards(*game, tableau0), "H8 S7 D6 C5 H4");
            EXPECT_EQ(game->Moves(), movesBefore);
        }
    }
}

TEST_F(FreecellTest, WorkedExampleQueuesCardByCardAndUndoesInOneStep) {
    Lay(*game, tableau0, "HK S9 H8 C7");
    Lay(*game, tableau0 + 1, "DX");
    Block(2, 0);
    History::State before = game->history.Encode();
    SolStack* src = game->StackAt(tableau0);
    SolStack* dst = game->StackAt(tableau0 + 1);
    SolStack* a = game->StackAt(cell0);
    SolStack* b = game->StackAt(cell0 + 1);

    ASSERT_TRUE(CanDropWithFreecells(tableau0, tableau0 + 1));
    EXPECT_FALSE(fc->MoveAndBuildWithFreecells(src, 3, dst));
    struct Step {
        SolStack* from;
        int index;
        SolStack* to;
    };
    const Step expected[] = {{src, 3, a}, {src, 2, b}, {src, 1, dst}, {b, 0, dst}, {a, 0, dst}};
    const auto& queue = game->QueuedMoves();
    ASSERT_EQ(queue.size(), std::size(expected));
    for (std::size_t i = 0; i < queue.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(queue[i].moveType, Move::MoveType::Move);
        EXPECT_EQ(queue[i].fromStack, expected[i].from);
        EXPECT_EQ(queue[i].cardIndex, expected[i].index);
        EXPECT_EQ(queue[i].toStack, expected[i].to);
    }
    EXPECT_EQ(game->history.Count(), 1);

    // Five moves, then their five OpenTop steps.
    EXPECT_EQ(Settle(*game), 10);
    EXPECT_EQ(Cards(*game, tableau0 + 1), "DX S9 H8 C7");
    EXPECT_EQ(Cards(*game, tableau0), "HK");
    EXPECT_EQ(game->Moves(), 5);
    EXPECT_EQ(game->history.Count(), 1);

    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(game->history.Encode(), before);
    EXPECT_FALSE(game->Undo());
}

TEST_F(FreecellTest, AutoPlayDuringADragKeepsTheRecordedSource) {
    Lay(*game, tableau0, "HK S9 H8 C7");
    Lay(*game, tableau0 + 1, "DX");
    Lay(*game, tableau0 + 2, "CA");
    Block(2, 0);
    SolStack* src = game->StackAt(tableau0);
    SolStack* dst = game->StackAt(tableau0 + 1);

    // The drag starts, an auto-play step sends the Ace home, then the card is dropped.
    ASSERT_TRUE(game->CanMove(src, 3));
    ASSERT_TRUE(game->AutoPlay());
    EXPECT_EQ(fc->move.fromStack, src);
    Stack run = src->CardsAt(3);
    ASSERT_TRUE(game->CanBuildWithFreecells(dst, run, src));
    fc->MoveAndBuildWithFreecells(src, 3, dst);
    Settle(*game);
    EXPECT_EQ(Cards(*game, tableau0 + 1), "DX S9 H8 C7");
    EXPECT_EQ(Cards(*game, tableau0), "HK");
}

TEST_F(FreecellTest, EmptyTargetTableauIsNotUsedForParking) {
    // Every free cell full; two empty tableaus, one of them the target.
    Lay(*game, tableau0, "H8 S7 D6");
    Block(0, 7);
    for (int t = tableau0 + 3; t < tableau0 + 8; ++t)
        Lay(*game, t, "HK");
    SolStack* target = game->StackAt(tableau0 + 1);
    SolStack* other = game->StackAt(tableau0 + 2);

    game->CanMove(game->StackAt(tableau0), 2);
    fc->MoveAndBuildWithFreecells(game->StackAt(tableau0), 2, target);
    for (const Move& m : game->QueuedMoves())
        EXPECT_NE(m.fromStack, target) << "a card parked on the target";
    Settle(*game);
    // Only the other tableau parks, so two cards move, in order.
    EXPECT_EQ(Cards(*game, tableau0 + 1), "S7 D6");
    EXPECT_EQ(Cards(*game, tableau0), "H8");
    EXPECT_EQ(other->Count(), 0);
}

TEST_F(FreecellTest, SingleCardSourceGetsNoMultiCardMove) {
    Lay(*game, tableau0, "HK S9 H8 C7");
    Lay(*game, tableau0 + 1, "DX");
    Block(4, 2);
    game->StackAt(tableau0)->moveRule.singleCardOnly = true;
    EXPECT_FALSE(CanDropWithFreecells(tableau0, tableau0 + 1));
    fc->MoveAndBuildWithFreecells(game->StackAt(tableau0), 3, game->StackAt(tableau0 + 1));
    EXPECT_TRUE(game->QueuedMoves().empty());
    EXPECT_EQ(game->history.Count(), 0);
}

TEST_F(FreecellTest, NoFreeCellNoMultiCardMove) {
    Lay(*game, tableau0, "S9 H8");
    Lay(*game, tableau0 + 1, "DX");
    Block(0, 0);
    EXPECT_FALSE(CanDropWithFreecells(tableau0, tableau0 + 1));
    EXPECT_FALSE(
        fc->MoveAndBuildWithFreecells(game->StackAt(tableau0), 1, game->StackAt(tableau0 + 1)));
    EXPECT_TRUE(game->QueuedMoves().empty());
}

TEST_F(FreecellTest, TwoCardSourceOffersOnlyTheTwoCardRun) {
    Lay(*game, tableau0, "S9 H8");
    Lay(*game, tableau0 + 1, "DX");
    Lay(*game, tableau0 + 2, "CX");
    Block(4, 3);
    EXPECT_TRUE(CanDropWithFreecells(tableau0, tableau0 + 1));
    // Neither the two cards nor the top card fit on a black Ten: no move, none counted.
    EXPECT_FALSE(CanDropWithFreecells(tableau0, tableau0 + 2));
    fc->MoveAndBuildWithFreecells(game->StackAt(tableau0), 1, game->StackAt(tableau0 + 2));
    EXPECT_TRUE(game->QueuedMoves().empty());
    EXPECT_EQ(game->Moves(), 0);
}

TEST_F(FreecellTest, DropFromAFreeCellNeverUsesTheFreeCells) {
    Lay(*game, tableau0, "S9 H8");
    Lay(*game, tableau0 + 1, "DX");
    Lay(*game, cell0, "C7");
    Block(3, 2);
    SolStack* cell = game->StackAt(cell0);
    SolStack* dst = game->StackAt(tableau0 + 1);
    // Even with a run on record that would fit, a card leaving a free cell is judged alone.
    game->CanMove(game->StackAt(tableau0), 1);
    Stack card = cell->CardsAt(0);
    EXPECT_FALSE(game->CanBuildWithFreecells(dst, card, cell));
    Stack run = game->StackAt(tableau0)->CardsAt(1);
    EXPECT_TRUE(game->CanBuildWithFreecells(dst, run, game->StackAt(tableau0)));
}

TEST_F(FreecellTest, SecondTapGoesToAFoundationElseToAFreeCell) {
    Lay(*game, tableau0, "S9 HA");
    Lay(*game, tableau0 + 1, "D5");
    Lay(*game, cell0, "CQ");
    Block(4, 2);
    SolStack* first = game->StackAt(tableau0);
    SolStack* second = game->StackAt(tableau0 + 1);

    EXPECT_TRUE(game->OnClickCard(first));
    EXPECT_EQ(Cards(*game, foundation0), "HA");
    Settle(*game);
    // No foundation takes the Nine: the first free cell that accepts it does.
    EXPECT_TRUE(game->OnClickCard(first));
    EXPECT_EQ(Cards(*game, cell0 + 1), "S9");
    Settle(*game);
    Lay(*game, cell0 + 2, "DK");
    Lay(*game, cell0 + 3, "DK");
    EXPECT_FALSE(game->OnClickCard(second)) << "every free cell is full";
    EXPECT_EQ(Cards(*game, tableau0 + 1), "D5");
    EXPECT_EQ(game->Moves(), 2);
}

TEST_F(FreecellTest, SecondTapInAFreeCellStaysThere) {
    Lay(*game, cell0, "S9");
    Block(1, 8);
    Lay(*game, cell0 + 1, "");
    EXPECT_FALSE(game->OnClickCard(game->StackAt(cell0)));
    EXPECT_EQ(Cards(*game, cell0), "S9");
    EXPECT_EQ(game->StackAt(cell0 + 1)->Count(), 0);
    EXPECT_FALSE(game->OnClickCard(game->StackAt(cell0 + 1))) << "an empty pile";
}

TEST(FreecellWalk, RandomPlayKeepsEveryCardOnce) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        auto game = ShippedGame("freecell.txt", static_cast<int32_t>(seed) * 7919);
        PlayOrder order = seed % 2 ? PlayOrder::Protocol : PlayOrder::Table;
        PlayAndCheck(*game, {seed, 400, order});
        if (HasFatalFailure()) return;
    }
}

} // namespace

// Fifteen empty columns that take the same cards: which of them parks a part of a run makes no
// difference, so the search tries one of them, not every order of all fifteen (before, one hint
// request here ran for minutes).
TEST(FreecellCarry, ManyEmptyColumnsAlikeAreTriedOnce) {
    std::string text = "game Many\ntype freecell\nsize 10 3\n\n"
                       "build maxcards:1 startace\nmove topcardonly\n";
    for (int t = 0; t < 4; ++t)
        text += "tableau " + std::to_string(t) + " 0\n";
    text += "\nbuild descending samecolor\nmove descending samesuit\n";
    for (int t = 4; t < 19; ++t)
        text += "tableau " + std::to_string(t % 10) + " " + std::to_string(1 + t / 10) + "\n";
    text += "\nadddeck 0 open\nshuffle 0\n";
    auto game = DealVariant("freecell_many.txt", text);
    QuietLog quiet;
    const std::vector<Move> hints = game->solver.FindMoves();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].fromStack->id, 0);
    EXPECT_EQ(hints[0].cardIndex, 51);
    EXPECT_TRUE(game->CanPlayerMove(hints[0].fromStack, 51, hints[0].toStack));
}
