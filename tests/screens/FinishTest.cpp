// Finish: once the solver's line wins and the rest is tedious, one press plays the line a move
// at a time with the table's own glides, each move a move of the history, up to the win screen.

#include "ScreenFixture.h"

#include "engine/rules/SolStack.h"
#include "engine/solver/SolverReplay.h"
#include "screens/SceneNames.h"
#include "settings/AppContext.h"
#include "table/SolitaireComponent.h"
#include "table/WinnableDeals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Felt;

namespace {

class FinishTest : public ScreenTest {
protected:
    void Settle(SolitaireComponent* table) {
        for (int i = 0; i < 4000; ++i) {
            Step();
            if (table->liveMark.Current() != LiveMark::State::Checking && !table->IsBusy()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Step(2);
    }
    static bool Tedious(const SolitaireEngine::SolGame& game) {
        if (auto* talon = game.FindStack<SolitaireEngine::Talon>(); talon && talon->Count() > 0)
            return false;
        for (const auto& pile : game.stacks)
            for (int i = 0; i < pile->Count(); ++i)
                if (!pile->CardAt(i)->open) return false;
        return true;
    }
};

TEST_F(FinishTest, OnePressPlaysTheLineMoveByMoveToTheWinScreen) {
    const int32_t seed = WinnableDeals::LoadBank("klondike").seeds.at(0);
    Context().launch.game = "klondike";
    Context().launch.seed = seed;
    Open(SceneNames::game, 1080, 1920);
    auto* table = Find<SolitaireComponent>();
    ASSERT_TRUE(table && table->game);
    Settle(table);
    ASSERT_EQ(table->liveMark.Current(), LiveMark::State::Winnable);
    QQuickItem* finish = Widget("FinishButton");
    ASSERT_NE(finish, nullptr);
    EXPECT_FALSE(finish->isVisible()) << "cards still face down";

    // Plays the solver's line by hand until every card is face up and the stock is empty.
    const std::vector<SolitaireEngine::SolverMove> line = table->liveMark.Line();
    std::size_t played = 0;
    while (played < line.size() && !Tedious(*table->game)) {
        ASSERT_TRUE(SolitaireEngine::SolverReplay::PlayMove(*table->game, line[played++]));
        SolitaireEngine::SolverReplay::Settle(*table->game);
    }
    ASSERT_LT(played, line.size());
    table->CreateSprites();
    Settle(table);
    ASSERT_TRUE(table->CanFinish());
    EXPECT_TRUE(finish->isVisible());

    // The finish plays player moves, each saved in the history as the table saves any move,
    // so undo takes them back one by one.
    const int before = table->game->history.Count();
    Click(finish);
    // Cards go one move at a time: the table glides between them.
    bool sawGlide = false;
    for (int i = 0; i < 3000 && !table->game->IsWon(); ++i) {
        Step();
        sawGlide |= table->isAnimating;
    }
    EXPECT_TRUE(table->game->IsWon());
    EXPECT_TRUE(sawGlide);
    EXPECT_GT(table->game->history.Count(), before);
    EXPECT_TRUE(StepUntilScene(SceneNames::win, 600));
}

} // namespace
