/*
 * Checks the preference store and the game statistics kept in it. The first tests use the store
 * alone: fallbacks, value types, and what a second store reads back from the same file after a
 * flush. The later ones go through StatsComponent, which turns a game's file name into an id and
 * keeps its figures under keys such as klondike.played. They write those keys directly to set up a
 * state, or read them to see what the component left there.
 */
#include "Fixture.h"

#include "settings/PreferenceKeys.h"
#include "settings/StatsComponent.h"

#include "platform/Scene.h"

#include <tuple>

using namespace Felt;

TEST_F(FrontendTest, AFreshStoreReadsEveryDefault) {
    struct Case {
        const char* key;
        int fallback;
        int reads;
    };
    for (Case c : {Case{"sounds", 1, 1}, Case{"music", 1, 1}, Case{"fancydrag", 0, 0},
                   Case{"messycards", 0, 0}, Case{"background", 0, 0}, Case{"cardcolor", 0, 0},
                   Case{"cardset", 0, 0}, Case{"firstLaunch", 0, 0}, Case{"cardBack", 0, 0},
                   Case{"cardFront", 0, 0}, Case{"bg", 0, 0}, Case{"klondike.favorite", 0, 0}})
        EXPECT_EQ(Store().GetInt(c.key, c.fallback), c.reads) << c.key;
    EXPECT_EQ(Store().GetString(PreferenceKeys::defaultGame, ""), "");
    // Reading with a fallback must not store it: sounds was read above with fallback 1 and still
    // has no key.
    EXPECT_FALSE(Store().HasKey("sounds"));
}

TEST_F(FrontendTest, KeysAreCaseSensitiveAndValuesKeepTheirType) {
    Store().SetInt("cardBack", 3);
    EXPECT_EQ(Store().GetInt("CardBack", 0), 0);
    Store().SetString("defaultGame", "12");
    // A string of digits is not converted: the int read finds a string and returns its fallback.
    EXPECT_EQ(Store().GetInt("defaultGame", -1), -1);
    Store().SetInt("defaultGame", 4);
    EXPECT_EQ(Store().GetString("defaultGame", "none"), "none");
    EXPECT_EQ(Store().GetInt("defaultGame", -1), 4);
    // On/off settings are on when non-zero.
    Store().SetInt("sounds", 2);
    EXPECT_NE(Store().GetInt("sounds", 1), 0);
    Store().DeleteKey("sounds");
    EXPECT_EQ(Store().GetInt("sounds", 7), 7);
}

TEST_F(FrontendTest, FlushedValuesSurviveARestartWithTheirTypes) {
    Store().SetInt("music", 0);
    Store().SetString("defaultGame", "freecell.txt");
    Store().SetInt("klondike.played", 12);
    Store().DeleteKey("klondike.played");
    Store().Flush();
    // The second store opens the same file, so the writes have to be finished first.
    Store().WaitForWrites();
    Felt::PreferenceStore reopened(StoreFile());
    EXPECT_EQ(reopened.GetInt("music", 1), 0);
    EXPECT_EQ(reopened.GetString("defaultGame", ""), "freecell.txt");
    EXPECT_EQ(reopened.GetInt("defaultGame", -1), -1);
    EXPECT_FALSE(reopened.HasKey("klondike.played"));
}

TEST_F(FrontendTest, GameIdsDropEveryTxt) {
    struct Case {
        const char* file;
        const char* id;
    };
    for (Case c : {Case{"klondike.txt", "klondike"}, Case{"a.txt.txt", "a"},
                   Case{"spider", "spider"}, Case{"my.txtgame", "mygame"}, Case{"", ""}})
        EXPECT_EQ(StatsComponent::_gameId(c.file), c.id) << c.file;
}

TEST_F(FrontendTest, WonNeverPassesPlayed) {
    auto* stats = runtime.NewEmptyScene().CreateObject("stats")->AddComponent<StatsComponent>();
    struct Case {
        int played, won, after;
    };
    // A win is added and the result capped at the games played: 1 of 3 becomes 2, 3 of 3 stays 3,
    // and a stored 5 of 3 is pulled down to 3. With nothing played the win is not counted.
    for (Case c : {Case{0, 0, 0}, Case{3, 1, 2}, Case{3, 3, 3}, Case{3, 5, 3}}) {
        Store().SetInt("klondike.played", c.played);
        Store().SetInt("klondike.won", c.won);
        stats->IncrementGamesWon("klondike.txt");
        EXPECT_EQ(stats->GetGamesWon("klondike"), c.after) << c.played << "/" << c.won;
    }
}

TEST_F(FrontendTest, CountersStartAtOneShareTheIdAndReset) {
    auto* stats = runtime.NewEmptyScene().CreateObject("stats")->AddComponent<StatsComponent>();
    stats->IncrementGamesPlayed("klondike.txt");
    EXPECT_EQ(Store().GetInt("klondike.played", 0), 1);
    stats->IncrementGamesPlayed("klondike");
    stats->IncrementGamesWon("klondike");
    EXPECT_EQ(stats->GetGamesPlayed("klondike.txt"), 2);
    EXPECT_EQ(stats->GetGamesWon("klondike.txt"), 1);
    stats->ResetGame("klondike.txt");
    EXPECT_EQ(stats->GetGamesPlayed("klondike"), 0);
    EXPECT_EQ(stats->GetGamesWon("klondike"), 0);
    // A reset removes the key itself; a stored 0 would pass the two checks above but fail here.
    EXPECT_FALSE(Store().HasKey("klondike.played"));
}

// A season of one game: each step counts a game as played, maybe wins it, and the record after it.
TEST_F(FrontendTest, TheRecordFollowsStreaksAndBestFigures) {
    auto* stats = runtime.NewEmptyScene().CreateObject("stats")->AddComponent<StatsComponent>();
    struct Step {
        bool won;
        int seconds, moves;
        GameRecord after;
    };
    // Time and moves are separate minimums and may come from different games: the second win
    // improves the time to 240 but keeps 120 moves, the fourth game improves only the moves, to
    // 90. The abandoned game leaves the streak at 2 until the next win, which starts again at 1.
    const Step season[] = {
        {true, 300, 120, {1, 1, 1, 1, 300, 120}}, {true, 240, 130, {2, 2, 2, 2, 240, 120}},
        {false, 0, 0, {3, 2, 2, 2, 240, 120}}, // abandoned: seen at the next game
        {true, 500, 90, {4, 3, 1, 2, 240, 90}},   {true, 200, 95, {5, 4, 2, 2, 200, 90}},
        {true, 210, 99, {6, 5, 3, 3, 200, 90}},
    };
    int n = 0;
    for (const Step& step : season) {
        ++n;
        // Played goes first because wins are capped at the games played.
        stats->IncrementGamesPlayed("golf.txt");
        if (step.won) {
            stats->IncrementGamesWon("golf.txt");
            stats->RecordWin("golf.txt", step.seconds, step.moves);
        }
        GameRecord r = stats->GetRecord("golf");
        const GameRecord& e = step.after;
        EXPECT_EQ(std::tuple(r.played, r.won, r.streak, r.bestStreak, r.bestSeconds, r.fewestMoves),
                  std::tuple(e.played, e.won, e.streak, e.bestStreak, e.bestSeconds, e.fewestMoves))
            << "game " << n;
    }
    // A second win scene of the same deal changes nothing.
    stats->RecordWin("golf.txt", 5, 5);
    // 5 seconds would beat the best of 200, so an unchanged record shows that the repeated call
    // was ignored.
    EXPECT_EQ(stats->GetRecord("golf").streak, 3);
    EXPECT_EQ(stats->GetRecord("golf").bestSeconds, 200);

    stats->ResetGame("golf");
    GameRecord cleared = stats->GetRecord("golf");
    EXPECT_EQ(std::tuple(cleared.played, cleared.streak, cleared.bestStreak, cleared.bestSeconds),
              std::tuple(0, 0, 0, 0));
}

TEST_F(FrontendTest, ARecordReadsDamagedFiguresSafely) {
    auto* stats = runtime.NewEmptyScene().CreateObject("stats")->AddComponent<StatsComponent>();
    Store().SetInt("golf.played", -4);
    Store().SetInt("golf.won", 9);
    Store().SetInt("golf.besttime", -30);
    Store().SetInt("golf.streak", 4);
    Store().SetInt("golf.beststreak", 2);
    // Negative figures read as 0, and the 9 wins are then capped at 0 games played. The best
    // streak cannot be shorter than the current one, so 2 is raised to 4.
    GameRecord r = stats->GetRecord("golf");
    EXPECT_EQ(std::tuple(r.played, r.won, r.bestSeconds, r.streak, r.bestStreak),
              std::tuple(0, 0, 0, 4, 4));
}
