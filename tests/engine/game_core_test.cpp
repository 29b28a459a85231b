// The game object: class choice, loading, dealing, dealing from the stock, legality, moves, the
// win, play time and the pile lookups.

#include "GameFixtures.h"
#include "engine/game/GameRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <typeinfo>

using namespace SolitaireEngine;
using namespace FeltGameTests;

namespace {

// SolGame::GameClassKey cuts the name at its first underscore, lower-cases what is left and
// removes ".txt" wherever it stands, not just at the end. An empty name, or one that starts with
// an underscore, gives an empty key.
TEST(GameClass, KeyIsTheLowerCasedFirstPartWithoutTxt) {
    struct Case {
        std::string_view file;
        std::string_view key;
    };
    // "Spider.TXT_x" is cut to "Spider.TXT" and still loses its suffix, so the match on ".txt"
    // must ignore case. "a.txt.txt" shows that repeated suffixes go, and "PYRAMID.txt.more" that
    // one in the middle goes too, which leaves "pyramid.more".
    const Case cases[] = {
        {"freecell.txt", "freecell"},
        {"FreeCell_easy.txt", "freecell"},
        {"freecell", "freecell"},
        {"spider_2suits.txt", "spider"},
        {"pyramid.txt", "pyramid"},
        {"klondike.txt", "klondike"},
        {"", ""},
        {"Spider.TXT_x", "spider"},
        {"a.txt.txt", "a"},
        {"_freecell.txt", ""},
        {"PYRAMID.txt.more", "pyramid.more"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SolGame::GameClassKey(c.file), c.key) << c.file;
}

// A name without a registered class must still give a usable game rather than null. Nothing is
// loaded at this point, so the new game has no piles yet.
TEST(GameClass, UnregisteredNamesGiveAPlainGame) {
    for (std::string_view name : {"klondike.txt", "", "yukon_easy.txt", "solgame"}) {
        auto game = SolGame::InstantiateGame(name, "ignored");
        ASSERT_TRUE(game);
        // typeid on a reference to a polymorphic object yields its dynamic type, so a derived game
        // class would fail the exact comparison with SolGame.
        const SolGame& made = *game;
        EXPECT_EQ(typeid(made), typeid(SolGame)) << name;
        EXPECT_TRUE(game->stacks.empty());
    }
}

// Builds the same variant twice, once straight from the registry and once through the file name,
// and compares the dynamic types. "FreeCell_Easy.txt" has the key "freecell", which leads to the
// registered name "SolGame_freecell".
TEST(GameClass, RegisteredVariantsAreChosenByTheFileName) {
    struct Case {
        std::string_view className;
        std::string_view file;
    };
    const Case cases[] = {{"SolGame_freecell", "FreeCell_Easy.txt"},
                          {"SolGame_pyramid", "pyramid.txt"},
                          {"SolGame_spider", "spider_1suit.txt"}};
    for (const Case& c : cases) {
        auto expected = CreateRegisteredGame(c.className);
        if (!expected) continue; // not registered in this build
        auto game = SolGame::InstantiateGame(c.file);
        ASSERT_TRUE(game) << c.file;
        const SolGame& made = *game;
        const SolGame& wanted = *expected;
        EXPECT_EQ(typeid(made), typeid(wanted)) << c.file;
    }
    // The lookup is exact: only the lower-cased key is registered.
    EXPECT_FALSE(CreateRegisteredGame("SolGame_FreeCell"));
}

// Gives each test a directory of its own under the system's temporary directory and removes it
// with its contents afterwards.
class LoadFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps the tests of this fixture out of each other's directories, so one
        // test's TearDown cannot delete files another one is using.
        dir =
            std::filesystem::temp_directory_path() /
            ("felt_game_core_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// The text mixes carriage returns, a tab, outer spaces and capitals; the title, the size and the
// autofill word must all come through as if written plainly.
TEST_F(LoadFileTest, LinesAreTrimmedAndLowerCased) {
    auto path = dir / "game.txt";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before LoadFile opens it.
    std::ofstream(path) << "  Game My Test  \r\n\tSIZE 3 2\r\n  Tableau 1 0 AutoFill \n";
    SolGame game;
    LogCapture log;
    EXPECT_TRUE(game.LoadFile(path.string()));
    EXPECT_EQ(game.title, "my test");
    // The table is half a unit wider than the size line says, 3 + 0.5, and a pile sits a quarter
    // in from its written place, 1 + 0.25 = 1.25 below.
    EXPECT_FLOAT_EQ(game.width, 3.5f);
    ASSERT_EQ(game.stacks.size(), 1u);
    EXPECT_FLOAT_EQ(game.stacks[0]->x, 1.25f);
    EXPECT_TRUE(game.stacks[0]->autofill);
    EXPECT_TRUE(log.entries.empty());
}

// Covers a path that does not exist and one that names a directory. Both must fail with a single
// log entry and leave the game without title or piles.
TEST_F(LoadFileTest, UnreadableFileLogsAnErrorAndLoadsNothing) {
    for (auto path : {dir / "missing.txt", dir}) {
        SolGame game;
        LogCapture log;
        EXPECT_FALSE(game.LoadFile(path.string())) << path;
        ASSERT_EQ(log.entries.size(), 1u) << path;
        EXPECT_TRUE(log.entries[0].starts_with("Error ")) << log.entries[0];
        // "Error " is six characters long, so a longer entry proves that some reason follows the
        // word.
        EXPECT_GT(log.entries[0].size(), 6u);
        EXPECT_TRUE(game.stacks.empty());
        EXPECT_TRUE(game.title.empty());
    }
}

// The ace lies at the bottom and the two on top, so the first deal turns up H2 and the second HA.
// The link from waste to stock is what gives the stock somewhere to deal. No win rule is set,
// which makes CheckWin pass in any position.
constexpr std::string_view stockGame = R"(game Stock
stock 0 0 maxredeals:1
waste 1 0
attach 1 to 0
addcard 0 hearts 1 closed
addcard 0 hearts 2 closed
)";

// Dealing seed 43 in between shows that the repeat comes from the seed and not from cards left
// lying as they were.
TEST(NewGame, ASeedAlwaysGivesTheSameDealAndRestartRepeatsIt) {
    QuietLog quiet;
    auto game = ShippedGame("klondike.txt", 42);
    std::string first = game->Print();
    game->NewGame(43);
    EXPECT_NE(game->Print(), first);
    game->NewGame(42);
    EXPECT_EQ(game->Print(), first);
    EXPECT_EQ(game->CurrentSeed(), 42);
    game->Restart();
    EXPECT_EQ(game->Print(), first);
    // Comparing the encoded history with that of a newly built game checks that Restart leaves no
    // trace of the earlier deals there.
    EXPECT_EQ(game->history.Encode(), ShippedGame("klondike.txt", 42)->history.Encode());
}

// Zero asks for a new seed instead of being one. CurrentSeed must report the seed drawn, since
// Restart and a later game can repeat the deal only from that number.
TEST(NewGame, SeedZeroDrawsAFreshSeedThatRestartRepeats) {
    QuietLog quiet;
    auto game = ShippedGame("klondike.txt", 0);
    int32_t firstSeed = game->CurrentSeed();
    std::string firstDeal = game->Print();
    game->Restart();
    EXPECT_EQ(game->CurrentSeed(), firstSeed);
    EXPECT_EQ(game->Print(), firstDeal);

    game->NewGame(0);
    int32_t secondSeed = game->CurrentSeed();
    EXPECT_NE(secondSeed, 0);
    EXPECT_NE(secondSeed, firstSeed);
    std::string secondDeal = game->Print();
    game->Restart();
    EXPECT_EQ(game->Print(), secondDeal);
    // The seed alone decides the deal.
    EXPECT_EQ(ShippedGame("klondike.txt", secondSeed)->Print(), secondDeal);
}

TEST(NewGame, LogsTheSeed) {
    auto game = ShippedGame("klondike.txt", 5);
    // The capture starts after the fixture's own deal, so the entries checked come from
    // NewGame(1234) alone.
    LogCapture log;
    game->NewGame(1234);
    EXPECT_TRUE(log.Contains("game seed:1234"));
    EXPECT_EQ(log.IndexOf("Testing with seed:"), -1);
}

// Once a test seed is set, NewGame ignores its argument, even a zero that would otherwise draw a
// fresh seed.
TEST(NewGame, TestSeedReplacesEverySeed) {
    auto game = ShippedGame("klondike.txt", 5);
    std::string dealOfSeven = ShippedGame("klondike.txt", 7)->Print();
    game->SetTestSeed(7);
    for (int32_t seed : {42, 0, 7}) {
        LogCapture log;
        game->NewGame(seed);
        EXPECT_EQ(game->CurrentSeed(), 7);
        int testing = log.IndexOf("Testing with seed:7");
        int seedLine = log.IndexOf("game seed:7");
        // IndexOf gives -1 for a missing entry, and -1 would pass the order check below. With
        // testing known to be at least 0, that check also fails when the seed line is missing.
        ASSERT_GE(testing, 0);
        EXPECT_LT(testing, seedLine);
        EXPECT_EQ(game->Print(), dealOfSeven);
    }
}

// With seededGame off, a zero stays zero and is logged as such instead of being replaced by a
// drawn seed. The deal itself must still place the whole deck.
TEST(NewGame, UnseededGameRecordsSeedZero) {
    SolGame game;
    game.seededGame = false;
    game.LoadText(ReadText(GamesDir() / "klondike.txt"));
    LogCapture log;
    game.NewGame(0);
    EXPECT_EQ(game.CurrentSeed(), 0);
    EXPECT_TRUE(log.Contains("game seed:0"));
    int cards = 0;
    for (const auto& pile : game.stacks)
        cards += pile->Count();
    EXPECT_EQ(cards, 52);
}

TEST(NewGame, StartsTheDealAfresh) {
    // Without win rules every position is won.
    auto game = DealGame(stockGame);
    // These three calls dirty each piece of state that NewGame must reset: the deal records a win,
    // a move and history, the move back leaves a queued step, and the clock reading adds a second.
    // The ASSERTs below prove it, as the later checks would otherwise pass on a game that was
    // never touched.
    game->ReshuffleAndDeal();
    game->MoveAndBuild(game->StackAt(1), 0, game->StackAt(0));
    game->UpdateTime(1.0f);
    ASSERT_TRUE(game->IsWon());
    ASSERT_GT(game->Moves(), 0);
    ASSERT_GT(game->Time(), 0.0f);
    ASSERT_FALSE(game->QueuedMoves().empty());
    ASSERT_GT(game->history.Count(), 0);

    QuietLog quiet;
    game->NewGame(3);
    EXPECT_FALSE(game->IsWon());
    EXPECT_EQ(game->Moves(), 0);
    EXPECT_EQ(game->Time(), 0.0f);
    EXPECT_TRUE(game->QueuedMoves().empty());
    EXPECT_EQ(game->history.Count(), 0);
    EXPECT_EQ(game->history.currentIndex, 0);
    EXPECT_FALSE(game->CanAutoPlay());
    EXPECT_EQ(Cards(*game, 0), "?? ??");
    EXPECT_EQ(Cards(*game, 1), "");
}

// In the first game the single card is dealt away and the stock is hidden. The shipped game keeps
// 24 of its 52 cards in the stock, so that one stays visible.
TEST(NewGame, AStockLeftEmptyByTheDealIsHidden) {
    auto emptied = DealGame(R"(game T
stock 0 0
tableau 1 0
addcard 0 hearts 1 open
deal 0 to 1 1 open
)");
    EXPECT_TRUE(emptied->StackAt(0)->hidden);
    EXPECT_FALSE(emptied->StackAt(1)->hidden);

    auto kept = ShippedGame("klondike.txt");
    EXPECT_FALSE(kept->StackAt(0)->hidden);
    EXPECT_EQ(kept->StackAt(0)->Count(), 24);
}

TEST(ReshuffleAndDeal, DealsRefillsAndStopsAtTheRedealLimit) {
    auto game = DealGame(stockGame);
    LogCapture log;
    // Two deals, one refill, two deals; then the stock is empty with its one refill used.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(game->CanDeal()) << i;
        // Reading the flag also clears it. Without this call, a request left from the round before
        // could satisfy the check after the deal.
        game->RequiresGraphicsUpdate();
        EXPECT_TRUE(game->ReshuffleAndDeal()) << i;
        EXPECT_EQ(game->Moves(), i + 1);
        EXPECT_EQ(game->history.Count(), i + 1);
        EXPECT_TRUE(game->RequiresGraphicsUpdate());
        EXPECT_TRUE(game->IsWon()); // CheckWin ran: no pile has a win rule
    }
    // H2 and then HA go to the waste, the refill puts them back in their first order, and the next
    // two deals repeat the same result. The refill counts as a move and a history record just like
    // a deal, hence five of each.
    EXPECT_EQ(Cards(*game, 0), "");
    EXPECT_EQ(Cards(*game, 1), "H2 HA");
    EXPECT_FALSE(log.Contains("No more redeals"));

    // A refused deal must leave the move count, the history and the cards as they were; CanDeal
    // gives the same answer beforehand.
    EXPECT_FALSE(game->CanDeal());
    EXPECT_FALSE(game->ReshuffleAndDeal());
    EXPECT_TRUE(log.Contains("No more redeals"));
    EXPECT_EQ(game->Moves(), 5);
    EXPECT_EQ(game->history.Count(), 5);
    EXPECT_EQ(Cards(*game, 1), "H2 HA");
}

TEST(ReshuffleAndDeal, PlaysTheWaitingRecordsFirst) {
    auto game = DealGame(stockGame);
    game->ReshuffleAndDeal();
    // The waste's card goes back onto the stock face up; its OpenTop step still waits.
    game->MoveAndBuild(game->StackAt(1), 0, game->StackAt(0));
    ASSERT_EQ(game->QueuedMoves().size(), 1u);
    // Taken after the move back to the stock, so the difference measured below belongs to the next
    // deal alone. The waiting step it plays first does not count as a move.
    int moves = game->Moves();
    QuietLog quiet;
    EXPECT_TRUE(game->ReshuffleAndDeal());
    EXPECT_TRUE(game->QueuedMoves().empty());
    EXPECT_EQ(game->Moves(), moves + 1);
    EXPECT_EQ(Cards(*game, 0), "??");
    EXPECT_EQ(Cards(*game, 1), "H2");
}

// A missing stock is refused in the same way as a used-up redeal limit, down to the log entry.
TEST(ReshuffleAndDeal, AGameWithoutStockCannotDeal) {
    auto game = DealGame("game T\ntableau 0 0\naddcard 0 hearts 1 open\n");
    EXPECT_FALSE(game->CanDeal());
    LogCapture log;
    EXPECT_FALSE(game->ReshuffleAndDeal());
    EXPECT_TRUE(log.Contains("No more redeals"));
    EXPECT_EQ(game->Moves(), 0);
}

// Pile 0 moves single cards; pile 1 builds down.
constexpr std::string_view singleCardGame = R"(game T
move singlecardonly
tableau 0 0
build descending
tableau 1 0
addcard 0 hearts 5 open
addcard 0 spades 9 open
addcard 0 diamonds 3 open
addcard 1 clubs 6 open
)";

TEST(Moves, SingleCardSourcesJudgeAndMoveOnlyTheChosenCard) {
    auto game = DealGame(singleCardGame);
    SolStack* from = game->StackAt(0);
    SolStack* to = game->StackAt(1);

    // CardsAt(0) returns H5 S9 D3, the chosen card with everything on it. The game's CanBuild
    // shortens this very object to H5, because the source pile moves single cards, and then judges
    // H5 on C6.
    Stack run = from->CardsAt(0);
    EXPECT_TRUE(game->CanBuild(to, run, from));
    EXPECT_EQ(run.Print(), "H5");
    // Unshortened, the run H5 S9 D3 would not follow C6 down.
    Stack whole = from->CardsAt(0);
    EXPECT_FALSE(to->CanBuild(whole));

    // The card is taken from under S9 and D3, which close up in the source pile. For such a pile
    // the index names one card, not the start of a run.
    EXPECT_TRUE(game->MoveAndBuild(from, 0, to));
    EXPECT_EQ(Cards(*game, 0), "S9 D3");
    EXPECT_EQ(Cards(*game, 1), "C6 H5");
}

// Pile 0 holds indices 0 to 2, so 3 is one past the end. The call still returns true and counts a
// move, so neither result tells a caller that a card changed piles.
TEST(Moves, SingleCardMovePastTheEndMovesNothing) {
    auto game = DealGame(singleCardGame);
    EXPECT_TRUE(game->MoveAndBuild(game->StackAt(0), 3, game->StackAt(1)));
    EXPECT_EQ(Cards(*game, 0), "H5 S9 D3");
    EXPECT_EQ(Cards(*game, 1), "C6");
    EXPECT_EQ(game->Moves(), 1);
}

TEST(Moves, RunsMoveWholeAndTheUncoveredCardWaitsForTheQueue) {
    auto game = DealGame(R"(game T
tableau 0 0
tableau 1 0
addcard 0 clubs 3 closed
addcard 0 hearts 9 open
addcard 0 spades 8 open
)");
    SolStack* from = game->StackAt(0);
    EXPECT_TRUE(game->CanMove(from, 1));
    // No move rule is set here, so being face down is what keeps C3 from starting a run.
    EXPECT_FALSE(game->CanMove(from, 0));
    game->RequiresGraphicsUpdate();
    EXPECT_TRUE(game->MoveAndBuild(from, 1, game->StackAt(1)));
    EXPECT_EQ(game->Moves(), 1);
    EXPECT_EQ(Cards(*game, 0), "??");
    EXPECT_EQ(Cards(*game, 1), "H9 S8");
    // The flag was cleared just before the move, so this shows that a plain move asks for no
    // graphics update, unlike a deal from the stock.
    EXPECT_FALSE(game->RequiresGraphicsUpdate());
    // No pile has a win rule, yet the win is not recorded while the step that turns C3 still
    // waits. It appears once the queue has been played.
    EXPECT_FALSE(game->IsWon());
    ASSERT_EQ(game->QueuedMoves().size(), 1u);
    const Move& step = game->QueuedMoves().front();
    EXPECT_EQ(step.moveType, Move::MoveType::OpenTop);
    EXPECT_EQ(step.fromStack, from);
    EXPECT_EQ(step.toStack, nullptr);
    EXPECT_EQ(step.cardIndex, 0);

    // Despite its name this call changes the game: it plays the waiting step, which turns C3 face
    // up without adding to the move count.
    EXPECT_TRUE(game->HasQueuedMoves());
    EXPECT_EQ(Cards(*game, 0), "C3");
    EXPECT_EQ(game->Moves(), 1);
    EXPECT_TRUE(game->IsWon());
}

TEST(Moves, OnlyAMoveOntoAFoundationArmsAutoPlay) {
    auto game = DealGame(R"(game T
foundation 0 0
tableau 1 0
tableau 2 0
addcard 1 hearts 1 open
addcard 1 hearts 2 open
)");
    SolStack* foundation = game->StackAt(0);
    SolStack* tableau = game->StackAt(1);
    SolStack* other = game->StackAt(2);
    game->MoveAndBuild(tableau, 1, foundation);
    EXPECT_TRUE(game->CanAutoPlay());
    // The first read used the flag up, so one move onto a foundation allows one start of auto
    // play.
    EXPECT_FALSE(game->CanAutoPlay());
    game->MoveAndBuild(tableau, 0, foundation);
    // The ace landing on the foundation had armed the flag again. Moving it away clears the flag
    // unread, so the latest move decides.
    game->MoveAndBuild(foundation, 1, other);
    EXPECT_FALSE(game->CanAutoPlay());
}

TEST(Win, EveryPileMustPassAndAWinStaysRecorded) {
    SolGame empty;
    // IsWon reports a stored result, so it stays false until CheckWin has run. With no piles there
    // is none to fail, and the check passes.
    EXPECT_FALSE(empty.IsWon());
    EXPECT_TRUE(empty.CheckWin());
    EXPECT_TRUE(empty.IsWon());

    auto game = DealGame(R"(game T
win totalcards:1
foundation 0 0
foundation 1 0
addcard 0 hearts 1 open
)");
    EXPECT_FALSE(game->CheckWin()); // the second foundation is empty
    EXPECT_FALSE(game->IsWon());
    // AddCard puts the card straight onto the pile without a move, so CheckWin has to be called by
    // hand. Each foundation now holds the one card its rule asks for.
    game->StackAt(1)->AddCard(Suit::Hearts, Rank::Two);
    EXPECT_TRUE(game->CheckWin());
    EXPECT_TRUE(game->IsWon());
    // Later positions do not take the win back; only the next deal does.
    game->MoveAndBuild(game->StackAt(1), 0, game->StackAt(0));
    EXPECT_FALSE(game->CheckWin());
    EXPECT_TRUE(game->IsWon());
    EXPECT_TRUE(game->Undo());
    EXPECT_TRUE(game->IsWon());
    EXPECT_EQ(game->Score(), 0);
}

TEST(PlayTime, CountsGapsOfUpToTwoSeconds) {
    auto game = DealGame(stockGame);
    // Before the first move the clock is neither read nor counted.
    EXPECT_EQ(game->UpdateTime(100.0f), 0.0f);
    game->ReshuffleAndDeal();

    struct Step {
        float clock;
        float time;
    };
    // A pause adds nothing but still moves the reference point: after the reading at 5.01, the one
    // at 6.0 adds 0.99 to the 3.0 counted so far.
    const Step steps[] = {
        {1.0f, 1.0f},  // measured from 0: the clock was never read
        {3.0f, 3.0f},  // exactly 2 s is play time
        {5.01f, 3.0f}, // 2.01 s is a pause
        {6.0f, 3.99f}, {6.5f, 4.49f},
    };
    for (const Step& s : steps)
        EXPECT_FLOAT_EQ(game->UpdateTime(s.clock), s.time) << s.clock;
    EXPECT_FLOAT_EQ(game->Time(), 4.49f);

    // The next deal measures its first gap from the last reading of this one.
    QuietLog quiet;
    game->NewGame(1);
    EXPECT_EQ(game->UpdateTime(7.0f), 0.0f);
    game->ReshuffleAndDeal();
    // NewGame sets the time back to zero but keeps the last clock reading, 6.5. The call at 7.0
    // came before the first move and was not taken as a reading, so the gap is 8.0 - 6.5 = 1.5.
    EXPECT_FLOAT_EQ(game->UpdateTime(8.0f), 1.5f);
    game->NewGame(1);
    game->ReshuffleAndDeal();
    // The gap from 8.0 is 2.5 seconds, more than the two allowed, so it counts as a pause. The
    // next reading is measured from 10.5.
    EXPECT_FLOAT_EQ(game->UpdateTime(10.5f), 0.0f);
    EXPECT_FLOAT_EQ(game->UpdateTime(11.0f), 0.5f);
}

TEST(Lookups, ByPositionAndByKindIncludingDerivedKinds) {
    auto game = DealGame(R"(game T
cell 0 0
freecell 1 0
foundation 2 0
tableau 3 0
freecell 4 0
)");
    // An index outside the list gives null rather than an error, for the typed lookup below as
    // well.
    EXPECT_EQ(game->StackAt(-1), nullptr);
    EXPECT_EQ(game->StackAt(5), nullptr);
    EXPECT_EQ(game->StackAt(4), game->stacks[4].get());

    // A Freecell is also a Cell, so the typed lookup accepts it, but a plain Cell is no Freecell
    // and gives null.
    EXPECT_NE(game->StackAt<Cell>(1), nullptr);
    EXPECT_EQ(game->StackAt<Freecell>(0), nullptr);
    EXPECT_EQ(game->StackAt<Tableau>(2), nullptr);
    EXPECT_EQ(game->StackAt<Tableau>(9), nullptr);

    EXPECT_EQ(game->FindStack<Talon>(), nullptr);
    EXPECT_EQ(game->FindStack<Freecell>(), game->stacks[1].get());
    EXPECT_EQ(game->FindStack<Cell>(), game->stacks[0].get());

    std::vector<int> cells;
    for (Cell* c : game->FindStacks<Cell>())
        cells.push_back(c->id);
    // The piles come back in table order, with the derived ones at 1 and 4 among them.
    EXPECT_EQ(cells, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(game->FindStacks<Freecell>().size(), 2u);
    EXPECT_TRUE(game->FindStacks<Talon>().empty());
}

TEST(CardTaps, SelectingLogsTheCardAndTappingAgainSendsItHome) {
    auto game = DealGame(R"(game T
build ascending samesuit startace
foundation 0 0
tableau 1 0
addcard 1 spades 2 open
addcard 1 hearts 1 open
)");
    LogCapture log;
    // This card belongs to no pile, which is enough for OnSelectCard to log its notation. With
    // null, the name of the call is logged alone.
    Card ace(Suit::Hearts, Rank::Ace);
    game->OnSelectCard(&ace);
    game->OnSelectCard(nullptr);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"OnSelectCard", "HA", "OnSelectCard"}));

    SolStack* tableau = game->StackAt(1);
    // The tap sends the top card, HA, to the empty foundation, which must start with an ace. That
    // leaves S2 on top, and the samesuit rule keeps it off the hearts.
    EXPECT_TRUE(game->OnClickCard(tableau));
    EXPECT_EQ(Cards(*game, 0), "HA");
    EXPECT_FALSE(game->OnClickCard(tableau)); // a Two of another suit does not follow
    EXPECT_FALSE(game->OnClickCard(nullptr));
}

// In a game of the base class both hooks answer false, and the moving one must leave cards, move
// count and queue untouched.
TEST(FreecellHooks, PlainGameRefusesAndChangesNothing) {
    auto game = DealGame(singleCardGame);
    Stack run = game->StackAt(0)->CardsAt(2);
    EXPECT_FALSE(game->CanBuildWithFreecells(game->StackAt(1), run, game->StackAt(0)));
    EXPECT_FALSE(game->MoveAndBuildWithFreecells(game->StackAt(0), 2, game->StackAt(1)));
    EXPECT_EQ(Cards(*game, 0), "H5 S9 D3");
    EXPECT_EQ(game->Moves(), 0);
    EXPECT_TRUE(game->QueuedMoves().empty());
}

} // namespace
