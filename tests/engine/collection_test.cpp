// The shipped game collection: every listed game loads cleanly, deals inside its table with whole
// decks, and survives random play with every card of the deal kept exactly once and the history
// leading back to the deal; small laid-out tables check that each game judges drops by its own
// rules and that its stock deals and runs out as the game says.

#include "GameFixtures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

using namespace SolitaireEngine;
using namespace FeltGameTests;

namespace {

// Checks the list against the definition files; the next test goes the other way, from the files
// to the list.
TEST(GameList, EveryEntryNamesADefinitionWithTheSameTitleAndType) {
    auto lines = ReadListLines();
    ASSERT_FALSE(lines.empty()) << "no game list in " << GamesDir();
    std::set<std::string> files;
    for (const ListLine& line : lines) {
        // A blank line comes back as one empty field and is allowed. Any other line must have
        // exactly three fields, which is asserted before the title and type are read.
        if (line.fields.size() == 1 && line.fields[0].empty()) continue;
        ASSERT_EQ(line.fields.size(), 3u) << "not file, title and type: " << line.fields[0];
        SCOPED_TRACE(line.file());
        EXPECT_TRUE(files.insert(line.file()).second) << "listed twice";
        EXPECT_TRUE(line.file().ends_with(".txt"));
        // With Windows line ends, the carriage return would cling to the last field on the line,
        // where it is hard to see in a failed comparison.
        EXPECT_EQ(line.type().find('\r'), std::string::npos) << "carriage return";
        auto path = GamesDir() / line.file();
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        GameInfo info;
        Interpreter::ExtractGameInfo(info, ReadText(path));
        EXPECT_EQ(info.title, line.title());
        EXPECT_EQ(info.type, line.type());
    }
}

TEST(GameList, EveryDefinitionIsListed) {
    auto listed = ListedFiles();
    // A set makes each lookup below direct. Files that do not end in ".txt" may lie in the
    // directory unlisted.
    std::set<std::string> files(listed.begin(), listed.end());
    for (const auto& entry : std::filesystem::directory_iterator(GamesDir())) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".txt")) {
            EXPECT_TRUE(files.count(name)) << name << " is not listed";
        }
    }
}

// The parameter is the file name of one listed game. The instantiation at the end of the file
// supplies the names, so each TEST_P runs once per game in the list.
class ListedGame : public ::testing::TestWithParam<std::string> {};

// Loading does not have to fail on a line that was not understood, so the test recognises such
// lines by how their log entries begin.
bool IsUnreadLine(const std::string& entry) {
    return entry.starts_with("?") || entry.starts_with("unhandled command");
}

TEST_P(ListedGame, LoadsAndDealsWithoutUnreadLines) {
    // The capture has to exist before the game is loaded, because entries about unread lines can
    // come from the loading itself as well as from the deal.
    FeltTest::LogCapture log;
    auto game = LoadListedGame(GetParam());
    game->NewGame(1);
    for (const std::string& entry : log.entries)
        EXPECT_FALSE(IsUnreadLine(entry)) << entry;
    EXPECT_FALSE(game->stacks.empty());
}

TEST_P(ListedGame, DealsInsideTheTableWithWholeDecks) {
    std::unique_ptr<SolGame> game;
    {
        // The silence ends with this block, and so does the one around each deal below. Neither is
        // still in place when the LogCapture around VerifyGame starts.
        FeltTest::LogSilence quiet;
        game = LoadListedGame(GetParam());
    }
    constexpr int deals = 40;
    for (int seed = 1; seed <= deals; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        {
            FeltTest::LogSilence quiet;
            game->NewGame(seed);
            // Settle answers below zero when the table does not come to rest. The checks that
            // follow only mean something on a table at rest, so this has to be fatal.
            ASSERT_GE(Settle(*game), 0);
        }
        {
            FeltTest::LogCapture log;
            // VerifyGame reports what it finds through the log, so a good table is one that logs
            // nothing. The message below may call front() because gtest builds it only when the
            // check fails, and then there is at least one entry.
            game->VerifyGame("verify ");
            EXPECT_TRUE(log.entries.empty()) << log.entries.front();
        }
        auto cards = CardCensus(*game).size();
        // Zero is also a multiple of 52, so an empty table would pass the next check. With both
        // checks 52 or 104 cards pass, while 0 and 103 fail.
        EXPECT_GT(cards, 0u);
        EXPECT_EQ(cards % 52, 0u) << cards << " cards";
        EXPECT_FALSE(game->IsWon());
    }
}

// Random play in both orders in which actions reach the game, felt-cli's and the table's, with
// the checks after every step.
TEST_P(ListedGame, RandomPlayKeepsEveryCardAndTheHistoryLeadsBackToTheDeal) {
    // Both orders play the same three deals, so a failure in only one of them points at the order
    // of actions and not at the cards.
    FeltTest::LogSilence quiet;
    auto game = LoadListedGame(GetParam());
    constexpr int deals = 3;
    for (PlayOrder order : {PlayOrder::Protocol, PlayOrder::Table})
        for (int deal = 1; deal <= deals; ++deal) {
            SCOPED_TRACE(
                (order == PlayOrder::Table ? "table order, deal " : "felt-cli order, deal ") +
                std::to_string(deal));
            // The factor spreads the seeds: the deals are 7919, 15838 and 23757, away from the
            // small seeds that the other tests use.
            game->NewGame(deal * 7919);
            PlayAndCheck(*game, {static_cast<uint32_t>(deal), 150, order});
            // A fatal failure inside PlayAndCheck leaves only that function. Without this line the
            // loops would go on to the next deal with a game already known to be broken.
            if (HasFatalFailure()) return;
        }
}

// A second game at the same position: the same cards in the same places, the same base rank, an
// empty queue.
void CopyPosition(const SolGame& game, SolGame& copy) {
    // The copy may still have moves queued from the hint tried before. They are played out first,
    // so that none of them lands on the new position.
    copy.PlayQueuedMoves();
    ASSERT_TRUE(copy.QueuedMoves().empty());
    // The encoded state carries the piles and their cards. The base rank is not taken from it,
    // which is why the foundations are matched up by hand below.
    ASSERT_TRUE(copy.history.Apply(game.history.Encode()));
    // Foundations are paired by their place in the two lists. This needs both games to come from
    // the same definition; with fewer foundations in the copy, the index would run past the end.
    auto from = game.FindStacks<Foundation>();
    auto to = copy.FindStacks<Foundation>();
    for (std::size_t i = 0; i < from.size(); ++i)
        to[i]->baseRank = from[i]->baseRank;
}

// Every hint names a move the player can make: at each step of random play, each listed move is
// accepted by the player's move on a copy of the game.
TEST_P(ListedGame, EveryHintIsAMoveThePlayerCanMake) {
    FeltTest::LogSilence quiet;
    auto game = LoadListedGame(GetParam());
    auto copy = LoadListedGame(GetParam());
    // The copy gets a deal of its own once, before any position is laid over it. Which deal it is
    // does not matter, as CopyPosition replaces it.
    copy->NewGame(1);
    RandomPlayer player(*game, 1212);
    constexpr int steps = 60;
    for (int seed : {1, 2, 3}) {
        game->NewGame(seed);
        ASSERT_GE(Settle(*game), 0);
        for (int step = 0; step < steps && !game->IsWon(); ++step) {
            // The hints are found on the game but tried on the copy, so the game stays at the
            // position for which they were listed.
            std::vector<Move> hints = game->solver.FindMoves();
            for (const Move& hint : hints) {
                // A hint that is accepted changes the copy, so the position is restored before
                // each hint and not just once per step.
                CopyPosition(*game, *copy);
                // A hint points at piles of the original game. Their ids are used to find the
                // matching piles of the copy, because pointers into one game mean nothing in the
                // other.
                int from = hint.fromStack->id, to = hint.toStack->id;
                EXPECT_NE(from, to);
                EXPECT_TRUE(
                    copy->PlayerMove(copy->StackAt(from), hint.cardIndex, copy->StackAt(to)))
                    << "seed " << seed << " step " << step << ": hint " << from << " "
                    << hint.cardIndex << " " << to << "\n"
                    << game->Print();
            }
            // HasFailure also counts the non-fatal checks above and a failed assertion inside
            // CopyPosition. Stopping here keeps one bad hint from being reported again at every
            // later step.
            if (HasFailure()) return;
            player.Step();
        }
    }
}

// A table for one check: the listed piles get these cards, bottom first ("#" marks a face-down
// card); every other pile is empty.
using Layout = std::vector<std::pair<int, std::string_view>>;

// Builds the flat form that History reads: for each pile a marker with its number, then its cards
// from the bottom up. For {{11, "#C2 HQ"}}, pile 11 gives its marker, the hash of C2 plus 1000 and
// the hash of HQ. A pile named twice in the layout gets both groups of cards, one on top of the
// other.
void LayOut(SolGame& game, const Layout& layout) {
    History::State state;
    for (int p = 0; p < static_cast<int>(game.stacks.size()); ++p) {
        // Every pile gets its marker, even one that the layout does not name. That is how the
        // cards of the earlier deal or layout are cleared from the unnamed piles.
        state.push_back(History::pileMarker + p);
        for (const auto& [pile, cards] : layout) {
            if (pile != p) continue;
            std::size_t start = 0;
            // Exactly one space parts two cards, since a second one would give an empty card name.
            // After the last card, start lies beyond the end and the loop stops; an empty string
            // adds no card at all.
            while (start < cards.size()) {
                std::size_t end = cards.find(' ', start);
                if (end == std::string_view::npos) end = cards.size();
                std::string_view word = cards.substr(start, end - start);
                bool down = word.starts_with('#');
                Card card(down ? word.substr(1) : word);
                // Adding 1000 to the hash marks the card as face down in the encoded state.
                state.push_back(card.GetHash() + (down ? 1000 : 0));
                start = end + 1;
            }
        }
    }
    ASSERT_TRUE(game.history.Apply(state));
    // The refills and the foundations' common base rank follow the new table.
    game.OnUpdate();
    // Refills queued by the update are played here, so a test sees the table after them. An empty
    // Canfield space, for example, has already taken the top card of the reserve by the time this
    // returns.
    ASSERT_GE(Settle(game), 0);
}

// One drop and the answer expected for it. The index counts from the bottom of the pile, so index
// 0 of "HX D9" lifts both cards and index 1 only the Nine. The layout has to survive settling: the
// Canfield case that plays from the reserve fills all four tableau piles, since otherwise the
// reserve card would go to a space before the drop is judged.
struct RuleCase {
    std::string_view file;
    Layout layout;
    int from;
    int index;
    int to;
    bool accepted;
    std::string_view rule;
};

// Each game's own rules, as the table would apply them to a player's drop.
const RuleCase ruleCases[] = {
    {"whitehead.txt", {{6, "CX"}, {7, "S9"}}, 7, 0, 6, true, "builds down in the same colour"},
    {"whitehead.txt", {{6, "CX"}, {7, "H9"}}, 7, 0, 6, false, "not in another colour"},
    {"whitehead.txt", {{6, "DJ"}, {7, "HX D9"}}, 7, 0, 6, false, "only runs of one suit move"},
    {"whitehead.txt", {{7, "HX H9"}}, 7, 0, 6, true, "an empty pile takes any card"},
    {"gargantua.txt", {{11, "HQ"}}, 11, 0, 10, false, "an empty pile takes only a King"},
    {"gargantua.txt", {{11, "#C2 HQ"}, {12, "SK"}}, 11, 1, 12, true, "down in alternating colours"},
    {"yukon.txt", {{4, "CX"}, {5, "#S2 D9 C5 H2"}}, 5, 1, 4, true, "any face-up group moves"},
    {"yukon.txt", {{4, "HX"}, {5, "D9 C5"}}, 5, 0, 4, false, "down in alternating colours"},
    {"yukon.txt", {{5, "#S2 D9 C5"}}, 5, 0, 4, false, "a face-down card stays"},
    {"yukon.txt", {{5, "#S2 HK C5 H2"}}, 5, 1, 4, true, "a King with any cards fills a space"},
    {"yukon.txt", {{5, "#S2 HQ C5 H2"}}, 5, 1, 4, false, "only a King fills a space"},
    {"yukon.txt", {{4, "HA"}, {5, "SK"}}, 5, 0, 4, false, "no King on an Ace"},
    {"russian.txt", {{4, "HX"}, {5, "H9 C5"}}, 5, 0, 4, true, "down by suit, any group"},
    {"russian.txt", {{5, "#S2 HK C5 H2"}}, 5, 1, 4, true, "a King with any cards fills a space"},
    {"russian.txt", {{4, "HA"}, {5, "HK"}}, 5, 0, 4, false, "no King on an Ace"},
    {"russian.txt", {{4, "DX"}, {5, "H9 C5"}}, 5, 0, 4, false, "not in another suit"},
    {"alaska.txt", {{4, "H8"}, {5, "H9 C5"}}, 5, 0, 4, true, "up by suit"},
    {"alaska.txt", {{4, "HX"}, {5, "H9 C5"}}, 5, 0, 4, true, "down by suit"},
    {"alaska.txt", {{4, "S8"}, {5, "H9 C5"}}, 5, 0, 4, false, "not in another suit"},
    {"alaska.txt", {{5, "#S2 HK C5 H2"}}, 5, 1, 4, true, "a King with any cards fills a space"},
    {"alaska.txt", {{4, "HA"}, {5, "HK"}}, 5, 0, 4, false, "no King on an Ace"},
    {"alaska.txt", {{4, "HK"}, {5, "HA"}}, 5, 0, 4, false, "no Ace on a King"},
    {"freecell.txt", {{8, "HK S9 H8 C7"}, {9, "DX"}}, 8, 3, 9, true, "a run through free cells"},
    {"freecell.txt",
     {{8, "HK S9 H8 C7"}, {9, "DX"}},
     8,
     1,
     9,
     true,
     "a run is lifted by its lowest card"},
    {"freecell.txt",
     {{8, "HK S9 H8 C7"}, {9, "DX"}},
     8,
     0,
     9,
     false,
     "not with a card it does not take"},
    {"freecell.txt", {{8, "HK S9 C8 H7"}, {9, "DX"}}, 8, 1, 9, false, "only a built run is lifted"},
    {"freecell.txt", {{8, "C7"}, {0, "HA"}}, 8, 0, 0, false, "a free cell holds one card"},
    {"freecell_bakersgame.txt", {{8, "S9 S8"}, {9, "SX"}}, 8, 1, 9, true, "down by suit"},
    {"freecell_bakersgame.txt", {{8, "S9 H8"}, {9, "SX"}}, 8, 1, 9, false, "not in another suit"},
    {"freecell_eightoff.txt", {{13, "HQ"}}, 13, 0, 12, false, "an empty pile takes a King"},
    {"freecell_seahaven.txt", {{9, "SQ"}}, 9, 0, 8, false, "an empty pile takes a King"},
    {"freecell_forecell.txt", {{9, "SQ"}}, 9, 0, 8, false, "an empty pile takes a King"},
    {"beleaguered.txt", {{4, "H9"}, {5, "SX"}}, 4, 0, 5, true, "down regardless of suit"},
    {"beleaguered.txt", {{4, "H9 C3"}, {5, "SX"}}, 4, 0, 5, false, "only the top card moves"},
    {"streets.txt", {{4, "H9"}}, 4, 0, 6, true, "an empty row takes any card"},
    {"fortress.txt", {{4, "H9"}, {5, "H8"}}, 4, 0, 5, true, "up by suit"},
    {"fortress.txt", {{4, "H9"}, {5, "SX"}}, 4, 0, 5, false, "not in another suit"},
    {"spider_1suit.txt", {{9, "H9"}, {10, "SX"}}, 9, 0, 10, true, "down regardless of suit"},
    {"spider_2suits.txt",
     {{9, "SX H9"}, {10, "SJ"}},
     9,
     0,
     10,
     false,
     "only runs of one suit move"},
    {"spider_scorpion.txt", {{1, "#C2 D9 C5 H2"}, {2, "DX"}}, 1, 1, 2, true, "any group, by suit"},
    {"spider_scorpion.txt", {{1, "D9 C5"}, {2, "CX"}}, 1, 0, 2, false, "not in another suit"},
    {"spider_scorpion.txt", {{2, "H5"}}, 2, 0, 1, false, "an empty pile takes a King"},
    {"spider_scorpion.txt", {{2, "#C2 SK D9 H3"}}, 2, 1, 1, true, "a King group fills a space"},
    {"spider_scorpion.txt", {{1, "HA"}, {2, "HK"}}, 2, 0, 1, false, "no King on an Ace"},
    {"spider_wasp.txt", {{2, "H5"}}, 2, 0, 1, true, "an empty pile takes any card"},
    {"spider_wasp.txt", {{2, "#C2 S5 D9 H3"}}, 2, 1, 1, true, "any group fills a space"},
    {"spider_wasp.txt", {{1, "HA"}, {2, "HK"}}, 2, 0, 1, false, "no King on an Ace"},
    {"pyramid.txt", {{24, "H5"}, {25, "D8"}}, 24, 0, 25, true, "uncovered cards adding to 13"},
    {"pyramid.txt", {{24, "H5"}, {25, "D7"}}, 24, 0, 25, false, "not adding to 13"},
    {"pyramid.txt", {{18, "C8"}, {24, "H5"}, {25, "D2"}}, 24, 0, 18, false, "a covered card"},
    {"pyramid.txt", {{18, "C8"}, {24, "H5"}}, 18, 0, 24, false, "a covered card stays"},
    {"pyramid.txt", {{1, "S6"}, {24, "H7"}}, 1, 0, 24, true, "the waste card pairs"},
    {"golf.txt", {{0, "H9"}, {8, "SX"}}, 0, 0, 8, true, "one rank down"},
    {"golf.txt", {{0, "H9"}, {8, "S8"}}, 0, 0, 8, true, "one rank up"},
    {"golf.txt", {{0, "H9"}, {8, "SJ"}}, 0, 0, 8, false, "not two ranks away"},
    {"tripeaks.txt", {{0, "H9"}, {3, "D2"}, {29, "SX"}}, 0, 0, 29, false, "a covered card stays"},
    {"tripeaks.txt", {{0, "H9"}, {29, "SX"}}, 0, 0, 29, true, "an uncovered card plays"},
    {"blackhole.txt", {{0, "SA"}, {1, "C3 H2"}}, 1, 1, 0, true, "one rank up"},
    {"blackhole.txt", {{0, "SA"}, {1, "H2 C3"}}, 1, 1, 0, false, "not two ranks away"},
    {"allinarow.txt", {{1, "C3 H7"}}, 1, 1, 0, true, "the first card starts the hole"},
    {"canfield.txt", {{2, "S9"}, {7, "H9"}}, 7, 0, 3, true, "the base rank starts a foundation"},
    {"canfield.txt", {{2, "S9"}, {7, "HA"}}, 7, 0, 3, false, "an Ace is not the base rank"},
    {"canfield.txt", {{2, "S9 SX SJ SQ SK"}, {7, "SA"}}, 7, 0, 2, true, "King to Ace wraps"},
    {"canfield.txt", {{7, "HA"}, {8, "SK"}}, 8, 0, 7, true, "the tableau wraps too"},
    {"canfield.txt", {{2, "H4 H5"}, {7, "H6 S5"}}, 7, 0, 2, false, "one card at a time on a base"},
    {"canfield.txt", {{2, "H4 H5"}, {7, "S7 H6"}}, 7, 1, 2, true, "its top card alone plays"},
    {"canfield.txt",
     {{6, "#D4 C9"}, {7, "HX"}, {8, "C2"}, {9, "C3"}, {10, "C4"}},
     6,
     1,
     7,
     true,
     "the reserve's top card plays"},
    {"fortythieves.txt", {{10, "H9"}, {11, "HX"}}, 10, 0, 11, true, "down by suit"},
    {"fortythieves.txt", {{10, "HX H9"}, {11, "HJ"}}, 10, 0, 11, false, "only the top card moves"},
    {"josephine.txt", {{10, "HX H9"}, {11, "HJ"}}, 10, 0, 11, true, "runs of one suit move"},
    {"maria.txt", {{10, "H9"}, {11, "SX"}}, 10, 0, 11, true, "down in alternating colours"},
    {"maria.txt", {{10, "H9"}, {11, "DX"}}, 10, 0, 11, false, "not in one colour"},
    {"gypsy.txt", {{9, "H9 S8"}, {10, "CX"}}, 9, 0, 10, true, "runs move"},
    {"fan.txt", {{5, "HQ"}}, 5, 0, 4, false, "an empty fan takes a King"},
    {"fan.txt", {{5, "HK"}}, 5, 0, 4, true, "an empty fan takes a King"},
    {"flowergarden.txt", {{4, "HA C5 D9"}}, 4, 0, 0, true, "any bouquet card plays"},
    {"flowergarden.txt", {{4, "HA C5 D9"}, {5, "SX"}}, 4, 2, 5, true, "onto a bed, any suit"},
    {"flowergarden.txt", {{5, "SX C4"}, {6, "SJ"}}, 5, 0, 6, false, "only a bed's top card moves"},
};

TEST(GameRules, DropsAreJudgedByEachGamesOwnRules) {
    FeltTest::LogSilence quiet;
    for (const RuleCase& c : ruleCases) {
        SCOPED_TRACE(std::string(c.file) + ": " + std::string(c.rule));
        // Each case loads its own game, so no history, queue or base rank from one case reaches
        // the next.
        auto game = LoadListedGame(std::string(c.file));
        game->NewGame(1);
        ASSERT_GE(Settle(*game), 0);
        LayOut(*game, c.layout);
        SolStack* from = game->StackAt(c.from);
        SolStack* to = game->StackAt(c.to);
        ASSERT_TRUE(from && to);
        // Settling may have moved cards since the layout was written, and a layout may be
        // mistyped. The index is checked so that such a case fails here and not as a wrong verdict
        // on the rule.
        ASSERT_LT(c.index, from->Count());
        // The question and the move itself must agree. CanPlayerMove comes first because an
        // accepted PlayerMove changes the table.
        EXPECT_EQ(game->CanPlayerMove(from, c.index, to), c.accepted);
        EXPECT_EQ(game->PlayerMove(from, c.index, to), c.accepted);
    }
}

// Plays the queue to its end, one record at a time, each queued move checked before it is played:
// it takes the top card of its pile alone, a card the player could pick up, onto a pile that
// accepts that card. So a run carried through the free cells is a sequence of moves a player
// could make card by card.
void SettleCardByCard(SolGame& game) {
    for (int played = 0; !game.QueuedMoves().empty(); ++played) {
        // The bound turns a queue that keeps refilling itself into a failure instead of a test
        // that never ends.
        ASSERT_LT(played, 1000);
        // The record is copied, not referenced, because playing it takes it off the queue.
        const Move next = game.QueuedMoves().front();
        // Only plain card moves are held to the player's rules. Records of other types are played
        // without these checks.
        if (next.moveType == Move::MoveType::Move) {
            SCOPED_TRACE("step " + std::to_string(played) + ": " +
                         std::to_string(next.fromStack->id) + " to " +
                         std::to_string(next.toStack->id));
            // With the index at the top card, CardsAt below yields one card, so CanBuild judges
            // that card alone and not a whole run.
            ASSERT_EQ(next.cardIndex, next.fromStack->Count() - 1) << "not the top card";
            ASSERT_TRUE(next.fromStack->CanMove(next.cardIndex));
            Stack card = next.fromStack->CardsAt(next.cardIndex);
            ASSERT_TRUE(next.toStack->CanBuild(card)) << "a move the rules forbid";
        }
        // This call, in spite of its name, is what plays the front record. Nothing else in the
        // loop shortens the queue, so it has to be made once for each round.
        ASSERT_TRUE(game.HasQueuedMoves());
    }
}

// A lift from a pile at an index counted from the bottom, as in RuleCase. The table is the same
// for all cases and stands in the test.
struct CarryCase {
    int from;
    int index;
    int to;
    bool accepted;
    std::string_view rule;
};

// FreeCell with one empty free cell and two empty columns (14 and 15): a run lifted by its lowest
// card moves when (1 + 1) x 2^k cards could be carried, k counting the empty columns other than
// the target.
TEST(GameRules, FreeCellRunIsLiftedByItsLowestCardWithTheDoubledCapacity) {
    // Pile 8 holds one run of nine cards, and pile 3 is the free cell left empty. Onto a card both
    // empty columns help: 2 x 4 = 8, so the eight cards from the Jack move to the Queen but all
    // nine do not reach the King. Into column 14 only column 15 helps: 2 x 2 = 4, so the cards
    // from the Seven move and those from the Eight do not. No Ace is on the table, so no
    // foundation can be started.
    const Layout table = {{0, "D2"}, {1, "D3"},  {2, "D4"},  {8, "HQ SJ HX S9 H8 S7 H6 S5 H4"},
                          {9, "CK"}, {10, "DQ"}, {11, "D5"}, {12, "D6"},
                          {13, "D7"}};
    const CarryCase cases[] = {
        {8, 1, 10, true, "eight cards onto a card"},
        {8, 0, 9, false, "nine cards onto a card"},
        {8, 5, 14, true, "four cards into an empty column"},
        {8, 4, 14, false, "five cards into an empty column"},
    };
    FeltTest::LogSilence quiet;
    for (const CarryCase& c : cases) {
        SCOPED_TRACE(std::string(c.rule));
        auto game = LoadListedGame("freecell.txt");
        game->NewGame(1);
        ASSERT_GE(Settle(*game), 0);
        LayOut(*game, table);
        History::State before = game->history.Encode();
        SolStack* from = game->StackAt(c.from);
        SolStack* to = game->StackAt(c.to);
        // The texts are taken before the move, since both piles will have changed by the time they
        // are compared.
        const std::string run = from->CardsAt(c.index).Print();
        const std::string onto = to->Print();
        // Lifting is judged without a target, so the answer is the same in all four cases. Eight
        // cards can be lifted because some target could take them.
        EXPECT_TRUE(game->CanMove(from, 1)) << "the longest run is lifted";
        ASSERT_EQ(game->CanPlayerMove(from, c.index, to), c.accepted);
        EXPECT_EQ(game->PlayerMove(from, c.index, to), c.accepted);
        // A refused move must have queued nothing. This then returns at once, and the encoded
        // state has to equal the one taken before the move.
        SettleCardByCard(*game);
        if (!c.accepted) {
            EXPECT_EQ(game->history.Encode(), before);
            continue;
        }
        EXPECT_EQ(to->Print(), onto.empty() ? run : onto + " " + run);
        // These are the places where cards may wait on the way: the free cell and the two empty
        // columns. The target is passed over because the run is meant to stay there.
        for (int parking : {3, 14, 15}) {
            if (parking == c.to) continue;
            EXPECT_EQ(game->StackAt(parking)->Count(), 0) << "a card stayed on " << parking;
        }
        // The run went over as many single moves, yet they count as one action of the player, so
        // one undo must reach the state before the lift.
        ASSERT_TRUE(game->Undo());
        EXPECT_EQ(game->history.Encode(), before) << "one undo takes the whole run back";
    }
}

// ForeCell, Eight Off and Seahaven fill an empty column only with a King: with every free cell
// full, a Nine and an Eight cannot reach a Ten by parking the Eight in the empty column. With one
// free cell they can.
TEST(GameRules, FreeCellGamesParkOnlyWhereTheStartRuleAllows) {
    // Describes where the cells and columns lie, since the three games number their piles
    // differently: Seahaven's cells start at pile 4, those of the others at pile 0. The run is
    // written by each game's own building rule, in alternating colours for ForeCell and in one
    // suit for the other two.
    struct Case {
        std::string_view file;
        int firstCell, cells, firstColumn, columns;
        std::string_view run;
    };
    const Case cases[] = {
        {"freecell_forecell.txt", 0, 4, 8, 8, "C9 H8"},
        {"freecell_eightoff.txt", 0, 8, 12, 8, "H9 H8"},
        {"freecell_seahaven.txt", 4, 4, 8, 10, "H9 H8"},
    };
    // Eight cards are enough for the game with the most cells. No Ace is among them, so none of
    // them can start a foundation.
    const std::string_view fillers[] = {"S2", "S3", "S4", "S5", "S6", "S7", "S8", "SJ"};
    FeltTest::LogSilence quiet;
    for (const Case& c : cases) {
        for (bool oneCellFree : {false, true}) {
            SCOPED_TRACE(std::string(c.file) +
                         (oneCellFree ? ", one free cell" : ", no free cell"));
            auto game = LoadListedGame(std::string(c.file));
            game->NewGame(1);
            ASSERT_GE(Settle(*game), 0);
            const int source = c.firstColumn, target = c.firstColumn + 1, space = c.firstColumn + 2;
            // The Two beneath the run keeps the source column from becoming a second space when
            // the run leaves. It also puts the Nine at index 1 and the Eight at index 2.
            std::string run = "D2 " + std::string(c.run);
            Layout layout = {{source, run}, {target, "HX"}};
            // Starting at 1 leaves the first cell empty; starting at 0 fills them all.
            for (int i = oneCellFree ? 1 : 0; i < c.cells; ++i)
                layout.emplace_back(c.firstCell + i, fillers[i]);
            // Kings fill the remaining columns, so that only one space is left. The same King is
            // used many times, which is fine on a laid-out table that is not a real deal.
            for (int col = space + 1; col < c.firstColumn + c.columns; ++col)
                layout.emplace_back(col, "DK");
            LayOut(*game, layout);
            SolStack* from = game->StackAt(source);
            SolStack* to = game->StackAt(target);
            ASSERT_EQ(game->StackAt(space)->Count(), 0);
            EXPECT_EQ(game->CanMove(from, 1), oneCellFree) << "lifting the run";
            // The Eight does not fit on the Ten by itself. Dragging it is accepted only as a way
            // of moving the run it belongs to: the Eight goes to the free cell, the Nine to the
            // Ten and the Eight back onto the Nine.
            EXPECT_EQ(game->CanPlayerMove(from, 2, to), oneCellFree) << "dragging its top card";
            EXPECT_EQ(game->PlayerMove(from, 1, to), oneCellFree);
            SettleCardByCard(*game);
            EXPECT_EQ(to->Print(), oneCellFree ? "HX " + std::string(c.run) : "HX");
            // The space must be empty at the end in both rounds, whether the run has moved or not.
            EXPECT_EQ(game->StackAt(space)->Count(), 0);
        }
    }
}

// TriPeaks deals the 18 cards of the peaks above the bottom row face down; a card turns face up
// once both cards lying on it have gone, and undo covers it again.
TEST(GameRules, TriPeaksCardsTurnUpWhenUncovered) {
    constexpr int peaks = 18, bottomRow = 10, foundation = 29;
    FeltTest::LogSilence quiet;
    auto game = LoadListedGame("tripeaks.txt");
    for (int seed : {1, 2, 3}) {
        game->NewGame(seed);
        ASSERT_GE(Settle(*game), 0);
        // Each of the 28 piles holds one card: piles 0 to 17 must be face down and piles 18 to 27
        // face up.
        for (int pile = 0; pile < peaks + bottomRow; ++pile) {
            ASSERT_EQ(game->StackAt(pile)->Count(), 1);
            EXPECT_EQ(game->StackAt(pile)->TopCard()->open, pile >= peaks) << "pile " << pile;
        }
    }
    // Pile 3 lies under 9 and 10, pile 4 under 10 and 11.
    LayOut(*game, {{3, "#D2"}, {4, "#D3"}, {9, "C8"}, {10, "H7"}, {11, "S9"}, {foundation, "D6"}});
    SolStack* left = game->StackAt(3);
    SolStack* right = game->StackAt(4);
    // The Seven goes onto the Six. It lay on both face-down cards, but each still has another card
    // on it, so neither may turn up yet.
    ASSERT_TRUE(game->PlayerMove(game->StackAt(10), 0, game->StackAt(foundation)));
    ASSERT_GE(Settle(*game), 0);
    EXPECT_FALSE(left->TopCard()->open) << "still under the Eight";
    EXPECT_FALSE(right->TopCard()->open) << "still under the Nine";
    // Taken between the two moves, this is the state that the undo below has to restore, with the
    // left card face down again.
    History::State covered = game->history.Encode();
    // The Eight can go only now that the Seven tops the foundation. It was the last card on pile
    // 3, while the Nine still covers pile 4.
    ASSERT_TRUE(game->PlayerMove(game->StackAt(9), 0, game->StackAt(foundation)));
    ASSERT_GE(Settle(*game), 0);
    EXPECT_TRUE(left->TopCard()->open);
    EXPECT_FALSE(right->TopCard()->open);
    EXPECT_TRUE(game->CanMove(left, 0));
    // Turning the card up belongs to the move that uncovered it, so a single undo has to take back
    // both.
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(game->history.Encode(), covered);
    EXPECT_FALSE(left->TopCard()->open);
}

// A Canfield space is filled from the reserve while it lasts; after that the player fills it
// from the waste, or leaves it empty.
TEST(GameRules, CanfieldSpaceIsFilledFromTheReserveThenByThePlayer) {
    constexpr int waste = 1, reserve = 6, space = 7;
    FeltTest::LogSilence quiet;
    for (std::string_view file : {"canfield.txt", "canfield_draw1.txt"}) {
        SCOPED_TRACE(std::string(file));
        auto game = LoadListedGame(std::string(file));
        game->NewGame(1);
        ASSERT_GE(Settle(*game), 0);

        // Pile 7 is not named and so starts empty, while the other three tableau piles hold a
        // card. The refill therefore has just one place to go.
        LayOut(*game, {{waste, "C5 H9"}, {reserve, "#D4 S7"}, {8, "C2"}, {9, "C3"}, {10, "C4"}});
        EXPECT_EQ(game->StackAt(space)->Print(), "S7") << "the reserve fills the space";

        // The reserve is not named this time, so LayOut empties it and the space has nothing to be
        // filled from.
        LayOut(*game, {{waste, "C5 H9"}, {8, "C2"}, {9, "C3"}, {10, "C4"}});
        EXPECT_EQ(game->StackAt(space)->Count(), 0) << "the waste fills no space by itself";
        EXPECT_EQ(game->StackAt(waste)->Print(), "C5 H9");
        SolStack* from = game->StackAt(waste);
        SolStack* to = game->StackAt(space);
        // Index 1 is the Nine on top of the waste. Lifting and placing are asked about separately
        // here, and then the move is made with MoveAndBuild instead of PlayerMove.
        ASSERT_TRUE(game->CanMove(from, 1));
        Stack card = from->CardsAt(1);
        ASSERT_TRUE(game->CanBuild(to, card, from)) << "the player may fill it";
        game->MoveAndBuild(from, 1, to);
        ASSERT_GE(Settle(*game), 0);
        EXPECT_EQ(to->Print(), "H9");
        EXPECT_EQ(from->Print(), "C5");
    }
}

// The deal size is counted as the cards that leave the stock in one deal, wherever they land:
// three to the waste in Klondike, ten in Spider.
struct StockCase {
    std::string_view file;
    int cardsPerDeal;
    // Times the stock may be gone through; -1 without limit.
    int passes;
};

const StockCase stockCases[] = {
    {"klondike_draw3.txt", 3, -1},
    {"klondike_vegas.txt", 3, 3},
    {"thoughtful.txt", 3, -1},
    {"whitehead.txt", 1, 1},
    {"gargantua.txt", 1, 2},
    {"spider_1suit.txt", 10, 1},
    {"spider_relaxed.txt", 10, 1},
    {"spider_spiderette.txt", 7, 1},
    {"spider_scorpion.txt", 3, 1},
    {"pyramid.txt", 1, 3},
    {"pyramid_relaxed.txt", 1, -1},
    {"golf.txt", 1, 1},
    {"tripeaks.txt", 1, 1},
    {"canfield.txt", 3, -1},
    {"canfield_draw1.txt", 1, -1},
    {"fortythieves.txt", 1, 1},
    {"lucas.txt", 1, 1},
    {"maria.txt", 1, 1},
    {"gypsy.txt", 8, 1},
};

TEST(GameStock, DealsItsCardsAndRunsOutAfterItsPasses) {
    FeltTest::LogSilence quiet;
    for (const StockCase& c : stockCases) {
        SCOPED_TRACE(std::string(c.file));
        auto game = LoadListedGame(std::string(c.file));
        game->NewGame(3);
        ASSERT_GE(Settle(*game), 0);
        Talon* stock = game->FindStack<Talon>();
        ASSERT_TRUE(stock);
        int before = stock->Count();
        // The first deal is made on its own, because later deals in a pass may find fewer cards
        // left than a full deal.
        ASSERT_TRUE(game->ReshuffleAndDeal());
        EXPECT_EQ(before - stock->Count(), c.cardsPerDeal);
        ASSERT_GE(Settle(*game), 0);
        constexpr int manyPasses = 20;
        // Counting starts at one because the deal above already belongs to the first pass.
        int passes = 1;
        while (passes < manyPasses) {
            // The stock is dealt until it is empty. A refusal while cards are left also ends this
            // loop, and the check after it reports that as a stock that stopped dealing.
            while (stock->Count() > 0 && game->ReshuffleAndDeal())
                ASSERT_GE(Settle(*game), 0);
            ASSERT_EQ(stock->Count(), 0) << "the stock stopped dealing";
            // On an empty stock this asks for another pass. A refusal ends the count: with three
            // passes allowed, two requests succeed, the third is refused and passes stays at 3.
            if (!game->ReshuffleAndDeal()) break;
            ASSERT_GE(Settle(*game), 0);
            ++passes;
        }
        // Reaching twenty passes counts as no limit, so a limit of twenty or more could not be
        // told apart from none.
        EXPECT_EQ(passes == manyPasses ? -1 : passes, c.passes);
    }
}

TEST(GameStock, SpiderDealsOnlyWithEveryPileFilledUnlessRelaxed) {
    const std::pair<std::string_view, bool> cases[] = {{"spider_1suit.txt", false},
                                                       {"spider_4suits.txt", false},
                                                       {"spider_spiderette.txt", false},
                                                       {"spider_relaxed.txt", true}};
    FeltTest::LogSilence quiet;
    for (const auto& [file, deals] : cases) {
        SCOPED_TRACE(std::string(file));
        auto game = LoadListedGame(std::string(file));
        game->NewGame(5);
        ASSERT_GE(Settle(*game), 0);
        auto tableaus = game->FindStacks<Tableau>();
        ASSERT_FALSE(tableaus.empty());
        // Dealing must be possible while every pile is filled. Only then does the answer after the
        // Clear show the effect of the empty pile.
        EXPECT_TRUE(game->CanDeal());
        // The pile is emptied directly, without a move or a history record. That is enough here,
        // because only CanDeal is asked afterwards.
        tableaus.front()->Clear();
        EXPECT_EQ(game->CanDeal(), deals);
    }
}

// Test names in gtest may hold only letters, digits and underscores, and must differ within a
// suite. The part before the first dot is kept, so "golf.txt" becomes "golf". Two files that
// differ only in punctuation or after that dot would get the same name.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param.substr(0, info.param.find('.')))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The list is read when the tests are registered, before any of them runs. A game added to the
// list comes under all four ListedGame tests with no change here.
INSTANTIATE_TEST_SUITE_P(Collection, ListedGame, ::testing::ValuesIn(ListedFiles()), TestName);

} // namespace
