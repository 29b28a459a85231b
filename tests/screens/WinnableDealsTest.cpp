// Winnable deals only: new games come from the game's bank of proven seeds, a used-up bank is
// extended by the solver on its worker thread while the table goes on, and switching it off
// deals at random.

#include "ScreenFixture.h"

#include "engine/solver/DealSolver.h"
#include "screens/SceneNames.h"
#include "settings/AppContext.h"
#include "settings/GameList.h"
#include "settings/PreferenceKeys.h"
#include "table/SolitaireComponent.h"
#include "table/WinnableDeals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace Felt;
using SolitaireEngine::DealSolver;

namespace {

// Plays new games on a real table and compares their seeds with the bank loaded separately for the
// same game. Preferences and draw counters are stored before the table opens, because opening it
// already deals once. Where the bank is used up, the cases step frames and also let real time
// pass, so that the worker's search can finish and its deal can reach the table. The solver is
// then run again, apart from the table, to confirm that a deal can be won.
class WinnableDealsTest : public ScreenTest {
protected:
    SolitaireComponent* OpenTable(const char* game) {
        // The table takes its game from the launch settings while it opens, so this has to come
        // before Open.
        Context().launch.game = QString::fromLatin1(game);
        Open(SceneNames::game, 1080, 1920);
        return Find<SolitaireComponent>();
    }
    static bool InBank(const WinnableDeals::Bank& bank, int32_t seed) {
        return std::find(bank.seeds.begin(), bank.seeds.end(), seed) != bank.seeds.end();
    }
    static DealSolver::Verdict Solve(const SolitaireEngine::SolGame& game) {
        DealSolver::Settings settings;
        // A bound on the search, so that a hard deal ends it with some other verdict than Won
        // instead of running on.
        settings.nodeBudget = 2'000'000;
        return DealSolver(game, settings).Solve().verdict;
    }
};

TEST_F(WinnableDealsTest, NewGamesComeFromTheBankAndTheSolverWinsThem) {
    auto* table = OpenTable("klondike");
    ASSERT_TRUE(table && table->game);
    const WinnableDeals::Bank bank = WinnableDeals::LoadBank("klondike");
    ASSERT_GT(bank.seeds.size(), 100u);
    // The deal made on opening counts too: with the three new games below that makes four, the
    // number the drawn counter must show.
    std::vector<int32_t> dealt = {table->game->CurrentSeed()};
    for (int i = 0; i < 3; ++i) {
        table->NewGame(0);
        Step(2);
        dealt.push_back(table->game->CurrentSeed());
    }
    for (int32_t seed : dealt)
        EXPECT_TRUE(InBank(bank, seed)) << seed;
    // std::unique only finds equal neighbours, hence the sort; it returns the end only when no
    // seed is repeated.
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(std::unique(dealt.begin(), dealt.end()), dealt.end()) << "a banked deal came twice";
    EXPECT_EQ(Solve(*table->game), DealSolver::Verdict::Won) << table->game->CurrentSeed();
    EXPECT_EQ(Store().GetInt(WinnableDeals::DrawnKey("klondike"), 0), 4);

    const int32_t seed = table->game->CurrentSeed();
    // A restart replays the deal in play and must not draw another seed from the bank.
    table->Restart();
    EXPECT_EQ(table->game->CurrentSeed(), seed);
}

TEST_F(WinnableDealsTest, AUsedUpBankIsExtendedOnTheWorkerWhileTheTableGoesOn) {
    const WinnableDeals::Bank bank = WinnableDeals::LoadBank("freecell");
    // A drawn count equal to the bank's size means that no banked seed is left, so the first deal
    // already needs a search.
    Store().SetInt(WinnableDeals::DrawnKey("freecell"), int(bank.seeds.size()));
    auto* table = OpenTable("freecell");
    ASSERT_TRUE(table && table->game);
    // The first table deals at random while the search runs, then gives way untouched.
    for (int i = 0; i < 3000 && table->FindingDeal(); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(table->FindingDeal());
    const int32_t first = table->game->CurrentSeed();
    // Seeds up to the bank's tried number have been searched before, so a new find must lie beyond
    // them.
    EXPECT_GT(first, bank.tried);

    table->NewGame(0);
    EXPECT_TRUE(table->FindingDeal());
    EXPECT_EQ(table->game->CurrentSeed(), first) << "the deal in play stays while the search runs";
    QQuickItem* spinner = Widget("DealSpinner");
    ASSERT_NE(spinner, nullptr);
    for (int i = 0; i < 3000 && table->FindingDeal(); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(table->FindingDeal());
    Step(2);
    EXPECT_FALSE(spinner->isVisible());
    const int32_t second = table->game->CurrentSeed();
    EXPECT_GT(second, first);
    // The seed after the one found is stored, so the next search goes on from there and does not
    // find this deal again.
    EXPECT_EQ(Store().GetInt(WinnableDeals::NextSeedKey("freecell"), 0), second + 1);
    EXPECT_EQ(Solve(*table->game), DealSolver::Verdict::Won) << second;
}

TEST_F(WinnableDealsTest, SwitchedOffNewGamesDealAtRandom) {
    // Switched off before the table opens, so that its first deal is not drawn from the bank
    // either and the counter below stays at zero.
    Store().SetInt(PreferenceKeys::winnableOnly, 0);
    auto* table = OpenTable("klondike");
    ASSERT_TRUE(table && table->game);
    const WinnableDeals::Bank bank = WinnableDeals::LoadBank("klondike");
    table->NewGame(0);
    Step(2);
    EXPECT_FALSE(InBank(bank, table->game->CurrentSeed()));
    EXPECT_EQ(Store().GetInt(WinnableDeals::DrawnKey("klondike"), 0), 0);
}

TEST_F(WinnableDealsTest, EveryShippedBankReadsWithItsRange) {
    const QStringList games = GameList::Files();
    ASSERT_FALSE(games.isEmpty());
    for (const QString& game : games) {
        WinnableDeals::Bank bank = WinnableDeals::LoadBank(game);
        // A bank may be empty (no deal the solver could win in its budget); its range is read.
        EXPECT_GT(bank.tried, 0) << game.toStdString();
        // Holds because the seeds are different numbers from 1 to the tried number.
        EXPECT_GE(bank.tried, int32_t(bank.seeds.size())) << game.toStdString();
        for (int32_t seed : bank.seeds)
            EXPECT_TRUE(seed >= 1 && seed <= bank.tried) << game.toStdString();
    }
    // An unknown game gives an empty bank, not a failure.
    EXPECT_TRUE(WinnableDeals::LoadBank("nope").seeds.empty());
}

TEST_F(WinnableDealsTest, AGameWithAnEmptyBankDealsAtRandomWithoutASearch) {
    // The tests' own game: every shipped bank holds seeds.
    ASSERT_TRUE(WinnableDeals::LoadBank("emptybank").seeds.empty());
    auto* table = OpenTable("emptybank");
    ASSERT_TRUE(table && table->game);
    table->NewGame(0);
    // Checked directly after NewGame, with no frame in between, so a search that had been started
    // would still show.
    EXPECT_FALSE(table->FindingDeal());
    EXPECT_NE(table->game->CurrentSeed(), 0);
}

} // namespace
