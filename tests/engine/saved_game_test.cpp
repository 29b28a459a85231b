// A game in progress written as text and read back: the same table, counters and redeals, and
// every kind of text that must not be taken up.

#include "GameFixtures.h"
#include "engine/game/SavedGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace SolitaireEngine;
using namespace FeltGameTests;

namespace {

// The file is read once, on the first call, and every later call returns the same string. Being
// static, it also outlives the games and views made from it.
const std::string& KlondikeText() {
    static const std::string text = ReadText(GamesDir() / "klondike.txt");
    return text;
}

// Loaded but not dealt, since SavedGame::Read is what has to put the cards on the table.
std::unique_ptr<SolGame> Loaded(std::string_view text) {
    auto game = std::make_unique<SolGame>();
    game->LoadText(text);
    return game;
}

// Klondike after a turn through the whole stock and a few hinted moves, settled.
std::unique_ptr<SolGame> PlayedKlondike() {
    QuietLog quiet;
    auto game = DealGame(KlondikeText(), 7);
    // 26 rounds are enough to take the talon past a reshuffle, so the saved redeal count is not
    // zero.
    for (int i = 0; i < 26; ++i)
        game->ReshuffleAndDeal();
    for (int i = 0; i < 3; ++i) {
        const auto& moves = game->solver.FindMoves();
        if (moves.empty()) break;
        // The move is copied before it is played, so it does not depend on the solver's list while
        // the table changes. Settle follows each move so that the next search starts from a table
        // at rest.
        Move m = moves.front();
        game->PlayerMove(m.fromStack, m.cardIndex, m.toStack);
        Settle(*game);
    }
    game->UpdateTime(0);
    game->UpdateTime(1.5f);
    return game;
}

// Only the first match is replaced. If the pattern is not found the text comes back unchanged;
// Read would then accept it and the refusal test would fail, so an outdated pattern does not go
// unnoticed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SavedGame, ReadingBackGivesTheSameTableCountersAndRedeals) {
    auto played = PlayedKlondike();
    // Without at least one reshuffle the comparison of redeals below would only compare zero with
    // zero.
    ASSERT_GE(played->FindStack<Talon>()->reshuffleCount, 1);
    std::string text = SavedGame::Write(*played, KlondikeText());

    QuietLog quiet;
    auto again = Loaded(KlondikeText());
    std::string why;
    ASSERT_TRUE(SavedGame::Read(*again, KlondikeText(), text, why)) << why;
    EXPECT_EQ(again->history.Encode(), played->history.Encode());
    EXPECT_EQ(again->Print(), played->Print());
    EXPECT_EQ(again->Moves(), played->Moves());
    // Time passes through text on its way, so it is compared with a small tolerance; the other
    // values must be equal.
    EXPECT_NEAR(again->Time(), played->Time(), 0.001);
    EXPECT_EQ(again->CurrentSeed(), played->CurrentSeed());
    EXPECT_EQ(again->FindStack<Talon>()->reshuffleCount,
              played->FindStack<Talon>()->reshuffleCount);
    // Taken up where it was left: nothing to undo, nothing queued, the table to be drawn.
    EXPECT_FALSE(again->history.CanUndo());
    EXPECT_TRUE(again->QueuedMoves().empty());
    EXPECT_TRUE(again->RequiresGraphicsUpdate());
    // And written again, the same text.
    EXPECT_EQ(SavedGame::Write(*again, KlondikeText()), text);
}

TEST(SavedGame, TextsThatDoNotFitTheGameAreRefused) {
    auto played = PlayedKlondike();
    const std::string text = SavedGame::Write(*played, KlondikeText());
    // 7 is the length of "\nstate " with its newline and blank. The first five characters of the
    // state are taken as a four-character pile mark and a blank, and the card runs from there to
    // the next blank.
    const std::string state = text.substr(text.find("\nstate ") + 7);
    const std::string firstCard = state.substr(5, state.find(' ', 5) - 5);
    struct Case {
        const char* name;
        std::function<std::string()> saved;
        // Cases that change only the saved text leave this out and get the Klondike definition.
        std::string definition = KlondikeText();
    };
    // Each case spoils one thing. "a card twice", for example, puts the first card in again just
    // before the mark 3001, at the end of the first pile.
    const Case cases[] = {
        {"empty", [] { return std::string(); }},
        {"another format", [&] { return Replaced(text, "saved game 1", "saved game 0"); }},
        {"another definition", [&] { return text; },
         Replaced(KlondikeText(), "tableau 6 1", "tableau 6 2")},
        {"no moves line", [&] { return Replaced(text, "\nmoves ", "\nmove "); }},
        {"unreadable seed", [&] { return Replaced(text, "\nseed ", "\nseed x"); }},
        {"negative moves", [&] { return Replaced(text, "\nmoves ", "\nmoves -"); }},
        {"a card twice", [&] { return Replaced(text, "3001", firstCard + " 3001"); }},
        {"a pile missing", [&] { return Replaced(text, " 3012", ""); }},
        {"piles out of order", [&] { return Replaced(text, "3001", "3002"); }},
        {"a card that is none", [&] { return Replaced(text, " " + firstCard + " ", " 999 "); }},
        {"a stock too many", [&] { return Replaced(text, "\nredeals ", "\nredeals 0 "); }},
        {"cut short", [&] { return text.substr(0, text.size() / 2); }},
    };
    QuietLog quiet;
    for (const Case& c : cases) {
        // A new game for each case, so that nothing a refused read may have left behind reaches
        // the next one.
        auto game = Loaded(c.definition);
        std::string why;
        EXPECT_FALSE(SavedGame::Read(*game, c.definition, c.saved(), why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(SavedGame, AWonGameIsNotTakenUp) {
    // One ace and a foundation that is complete with one card: a single move from pile 1 to pile 0
    // wins the game.
    const std::string_view oneCard = R"(game One
type other
size 2 1

build ascending startace
move allownone
win totalcards:1
foundation 0 0

build allownone
move topcardonly
tableau 1 0

addcard 1 hearts 1 open
)";
    QuietLog quiet;
    auto game = DealGame(oneCard);
    ASSERT_TRUE(game->PlayerMove(game->StackAt(1), 0, game->StackAt(0)));
    Settle(*game);
    ASSERT_TRUE(game->IsWon());
    std::string text = SavedGame::Write(*game, oneCard);
    auto again = Loaded(oneCard);
    std::string why;
    // The text is intact and belongs to this definition, so the exact reason is checked to show
    // that the win itself is why it is refused.
    EXPECT_FALSE(SavedGame::Read(*again, oneCard, text, why));
    EXPECT_EQ(why, "the game was already won");
}

} // namespace
