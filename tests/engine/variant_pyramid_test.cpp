#include "GameFixtures.h"

#include "engine/game/SolGame_pyramid.h"

#include <gtest/gtest.h>

using namespace FeltGameTests;

namespace {

constexpr int stock = 0, waste = 1, discard = 2, firstCell = 3;

// Cell `i` of row `r`; row 0 is the apex, each row covers the one above it.
constexpr int CellAt(int r, int i) {
    return firstCell + r * (r + 1) / 2 + i;
}

// A pyramid of `rows` rows of cells: piles 0 stock, 1 waste, 2 discard, then the cells row by
// row; with `foundation` a foundation for Aces follows. The cells lying on a cell are attached
// to it. `deal` holds the deal commands.
std::string PyramidText(int rows, std::string_view deal, bool foundation = false) {
    std::string text = R"(game Pyramid
type pairing
size 13 8

build allownone
move allownone
stock 0 0 maxredeals:2
build allownone
move topcardonly
waste 1 0 showcards:1
build allownone
move allownone
discard 6 0

build totalvalue:13 maxcards:2 startking startace
move topcardonly emptylinks
)";
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i <= r; ++i)
            text += "cell " + std::to_string(6 - r + 2 * i) + " " + std::to_string(1 + r) + "\n";
    if (foundation) text += "\nbuild startace\nfoundation 6 3\n";
    text += "\nattach 1 to 0\n";
    for (int r = 0; r + 1 < rows; ++r)
        for (int i = 0; i <= r; ++i) {
            text += "attach " + std::to_string(CellAt(r + 1, i)) + " to " +
                    std::to_string(CellAt(r, i)) + "\n";
            text += "attach " + std::to_string(CellAt(r + 1, i + 1)) + " to " +
                    std::to_string(CellAt(r, i)) + "\n";
        }
    text += deal;
    return text;
}

std::string ShuffledDeal(int rows) {
    std::string deal = "adddeck 0 closed\nshuffle 0\n";
    for (int c = CellAt(0, 0); c < CellAt(rows, 0); ++c)
        deal += "deal 0 to " + std::to_string(c) + " 1 open\n";
    return deal;
}

// Three rows: apex 3 (under 4 and 5), 4 (under 6 and 7), 5 (under 7 and 8), bottom row 6-8.
class PyramidTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = DealVariant("pyramid.txt", PyramidText(3, "", true));
        ASSERT_NE(dynamic_cast<SolGame_pyramid*>(game.get()), nullptr);
    }

    std::vector<int> QueuedSources() const {
        std::vector<int> sources;
        for (const Move& m : game->QueuedMoves()) {
            EXPECT_EQ(m.toStack, game->StackAt(discard));
            sources.push_back(m.fromStack->id);
        }
        return sources;
    }

    std::unique_ptr<SolGame> game;
};

TEST(PyramidDeal, UncoveredKingsGoToTheDiscardCoveredOnesStay) {
    // Kings at the apex (covered) and in the bottom row (uncovered); a Queen on an Ace in the
    // middle row waits under the bottom row.
    auto game = DealVariant("pyramid", PyramidText(3, R"(addcard 3 spades 13 open
addcard 4 hearts 1 open
addcard 5 clubs 9 open
addcard 6 hearts 13 open
addcard 7 diamonds 4 open
addcard 8 clubs 13 open
addcard 0 spades 12 closed
)"));
    // The deal plays its own discards before it returns: they are no moves of the player and
    // no undo steps.
    EXPECT_TRUE(game->QueuedMoves().empty());
    EXPECT_EQ(Cards(*game, discard), "HK CK");
    EXPECT_EQ(Cards(*game, 3), "SK");
    EXPECT_EQ(game->Moves(), 0);
    EXPECT_EQ(game->history.Count(), 0);
    EXPECT_EQ(Settle(*game), 0);

    // The apex King leaves once the cells on it are empty.
    Lay(*game, 4, "");
    Lay(*game, 5, "");
    game->OnUpdate();
    ASSERT_EQ(game->QueuedMoves().size(), 1u);
    EXPECT_EQ(game->QueuedMoves()[0].fromStack, game->StackAt(3));
}

TEST_F(PyramidTest, UncoveredCellsAddingUpToThirteenAreDiscarded) {
    struct Case {
        std::string_view cards;
        bool discarded;
    };
    const Case cases[] = {
        {"HA SQ", true},  {"C2 DJ", true},  {"H6 S7", true}, {"CK", true},
        {"S6 H6", false}, {"HK SA", false}, {"", false},     {"HQ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cards));
        ClearTable(*game);
        Lay(*game, 7, std::string(c.cards));
        game->OnUpdate();
        EXPECT_EQ(QueuedSources(), c.discarded ? std::vector<int>{7} : std::vector<int>{});
        Settle(*game);
        EXPECT_EQ(Cards(*game, discard), c.discarded ? std::string(c.cards) : "");
    }
}

TEST_F(PyramidTest, CoveredCellKeepsItsPair) {
    ClearTable(*game);
    Lay(*game, 4, "HA SQ");
    Lay(*game, 7, "D3");
    game->OnUpdate();
    EXPECT_TRUE(game->QueuedMoves().empty());
}

TEST_F(PyramidTest, OnlyAKingOnTopOfTheWasteIsDiscarded) {
    struct Case {
        std::string_view waste;
        std::vector<int> queued;
    };
    const Case cases[] = {
        {"S5 HK", {waste}},
        {"HK S5", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.waste));
        ClearTable(*game);
        Lay(*game, waste, std::string(c.waste));
        game->OnUpdate();
        EXPECT_EQ(QueuedSources(), c.queued);
        Settle(*game);
        EXPECT_EQ(Cards(*game, discard), c.queued.empty() ? "" : "HK");
    }
}

TEST_F(PyramidTest, PendingDiscardIsNotQueuedAgain) {
    // Two Kings uncovered at once, and two Kings on the waste: the hook runs after every played
    // record, while the others still wait.
    ClearTable(*game);
    Lay(*game, 6, "SK");
    Lay(*game, 8, "HK");
    Lay(*game, waste, "DK CK");
    game->OnUpdate();
    game->OnUpdate();
    EXPECT_EQ(QueuedSources(), (std::vector<int>{6, 8, waste}));
    Settle(*game);
    EXPECT_EQ(Cards(*game, discard), "SK HK CK DK");
    EXPECT_EQ(game->Moves(), 4) << "a discard counted that moved nothing";
}

TEST_F(PyramidTest, PairsOnlyWithAnUncoveredCard) {
    ClearTable(*game);
    Lay(*game, 3, "HA");
    Lay(*game, 4, "D5");
    Lay(*game, waste, "SQ");
    SolStack* apex = game->StackAt(3);
    SolStack* from = game->StackAt(waste);
    Stack queen = from->CardsAt(0);
    EXPECT_FALSE(game->CanBuild(apex, queen, from)) << "the apex lies under cell 4";

    Lay(*game, 4, "");
    queen = from->CardsAt(0);
    ASSERT_TRUE(game->CanBuild(apex, queen, from));
    ASSERT_TRUE(game->CanMove(from, 0));
    game->MoveAndBuild(from, 0, apex);
    Settle(*game);
    EXPECT_EQ(Cards(*game, discard), "HA SQ");
    EXPECT_EQ(game->Moves(), 2);
    // The pair and its discard are undone one by one.
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(Cards(*game, 3), "HA SQ");
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(Cards(*game, waste), "SQ");
}

TEST_F(PyramidTest, SecondTapOnlyRunsTheCleanUp) {
    ClearTable(*game);
    Lay(*game, waste, "HA");
    Lay(*game, 8, "CK");
    const History::State before = game->history.Encode();
    // The foundation would take the Ace; the pairing game sends nothing there.
    EXPECT_FALSE(game->OnClickCard(game->StackAt(waste)));
    EXPECT_EQ(game->history.Encode(), before);
    EXPECT_EQ(QueuedSources(), std::vector<int>{8});
    EXPECT_EQ(game->Moves(), 0);
}

TEST(PyramidDeal, WithoutADiscardPileNothingIsQueued) {
    std::string text = PyramidText(2, "addcard 4 spades 13 open\n");
    text.replace(text.find("discard 6 0"), 11, "reserve 6 0");
    auto game = DealVariant("pyramid", text);
    EXPECT_TRUE(game->QueuedMoves().empty());
    EXPECT_EQ(Cards(*game, 4), "SK");
}

TEST(PyramidWalk, RandomPlayKeepsEveryCardOnce) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        auto game = DealVariant("pyramid", PyramidText(7, ShuffledDeal(7)),
                                static_cast<int32_t>(seed) * 104729);
        ASSERT_EQ(game->StackAt(stock)->Count(), 52 - 28);
        // Its piles have no win rules, so it is won from the start: only felt-cli plays on.
        PlayAndCheck(*game, {seed, 400, PlayOrder::Protocol});
        if (HasFatalFailure()) return;
    }
}

} // namespace
