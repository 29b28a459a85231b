// A deal's own moves are not the player's: a game counts as played at the player's first move.
#include "TableFixture.h"

#include "platform/Resources.h"

using namespace Felt;

TEST_F(TableTest, APyramidDealThatDiscardsAKingIsNotPlayedYet) {
    const std::string pyramid =
        Platform::Resources::LoadText(QStringLiteral("games/pyramid")).toStdString();
    // The first deal whose uncovered bottom row holds a King, which the deal itself discards.
    int32_t seed = 1;
    for (; seed < 500; ++seed) {
        auto probe = SolitaireEngine::SolGame::InstantiateGame("pyramid.txt");
        probe->LoadText(pyramid);
        probe->NewGame(seed);
        if (probe->StackAt(2)->Count() > 0) break;
    }
    ASSERT_LT(seed, 500) << "no deal discards a King";
    Build(pyramid.c_str(), QSizeF(1080, 1920), 540, "pyramid.txt", seed);
    ASSERT_GT(Pile(2)->Count(), 0);
    Settle();
    EXPECT_EQ(game->Moves(), 0);
    EXPECT_EQ(Store().GetInt("no-such-game.played", -1), -1);
    // The player's first move counts the game.
    ASSERT_TRUE(table->ReshuffleAndDeal());
    Settle();
    EXPECT_EQ(game->Moves(), 1);
    EXPECT_EQ(Store().GetInt("no-such-game.played", 0), 1);
}
