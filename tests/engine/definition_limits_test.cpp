// Definitions that try to hang or exhaust the engine: texts beyond the loader's limits, stocks that
// would deal for ever, piles that refill each other, and face words on many decks. Every case
// here ends by construction (bounded loops), so none of them needs a clock.

#include "LogCapture.h"
#include "engine/game/SolGame.h"
#include "engine/rules/Interpreter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace SolitaireEngine;
using FeltTest::LogCapture;
using FeltTest::LogSilence;
using Limits = Interpreter::Limits;

namespace {

std::string Lines(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\n";
    return text;
}

std::string Piles(int count) {
    return Lines("tableau 0 0", count);
}

// Every card of the game, each card object once; fails the test when one lies in two places.
int CardsOnTable(const SolGame& game) {
    std::set<const Card*> seen;
    int count = 0;
    for (const auto& pile : game.stacks)
        for (const auto& card : pile->cards) {
            EXPECT_TRUE(seen.insert(card.get()).second) << card->GetNotation() << " twice";
            ++count;
        }
    return count;
}

struct LimitCase {
    const char* name;
    std::function<std::string()> text;
    const char* refusal; // empty: the text loads
};

TEST(DefinitionLimits, ATextBeyondALimitIsRefusedBeforeAnyWork) {
    const std::string head = "game big\n";
    const LimitCase cases[] = {
        {"text at the byte limit",
         [&] { return head + std::string(Limits::textBytes - head.size(), '\n'); }, ""},
        {"text one byte over",
         [&] { return head + std::string(Limits::textBytes - head.size() + 1, '\n'); },
         "definition refused: more than 1048576 bytes"},
        {"line at the line limit", [&] { return head + std::string(Limits::lineBytes, 'x'); }, ""},
        {"line one byte over", [&] { return head + std::string(Limits::lineBytes + 1, 'x'); },
         "definition refused: more than 4096 bytes in a line"},
        {"as many piles as allowed", [&] { return head + Piles(Limits::piles); }, ""},
        {"one pile too many", [&] { return head + Piles(Limits::piles + 1); },
         "definition refused: more than 1000 piles"},
        {"twenty decks", [&] { return head + "tableau 0 0\n" + Lines("adddeck 0", 20); }, ""},
        {"twenty decks and a card",
         [&] { return head + "tableau 0 0\n" + Lines("adddeck 0", 20) + "addcard 0 hearts 1"; },
         "definition refused: more than 1040 cards"},
        {"twenty decks as suits",
         [&] { return head + "tableau 0 0\n" + Lines("addsuit 0 hearts", 81); },
         "definition refused: more than 1040 cards"},
        {"one deal command too many",
         [&] { return head + "tableau 0 0\n" + Lines("shuffle 0", Limits::commands + 1); },
         "definition refused: more than 10000 deal commands"},
        {"one link too many",
         [&] { return head + Piles(2) + Lines("attach 0 to 1", Limits::links + 1); },
         "definition refused: more than 10000 links"},
        // Lines before the game line are never read, so they count for nothing but bytes.
        {"piles before the game line", [&] { return Piles(Limits::piles + 1) + head; }, ""},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.text();
        SolGame game;
        LogCapture log;
        bool loaded = game.LoadText(text);
        if (std::string(c.refusal).empty()) {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(game.title, "big");
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(log.entries, std::vector<std::string>{c.refusal});
        EXPECT_TRUE(game.stacks.empty());
        EXPECT_EQ(game.title, "") << "the header was read";
    }
}

TEST(DefinitionLimits, AGameAtEveryLimitDealsAllItsCards) {
    std::string text = "game big\nbuild descending\nmove descending\n" + Piles(Limits::piles) +
                       "\n" + Lines("adddeck 0 closed", 20);
    for (int to = 1; to < Limits::piles; ++to)
        text += "deal 0 to " + std::to_string(to) + " 1 open\n";
    LogSilence quiet;
    SolGame game;
    ASSERT_TRUE(game.LoadText(text));
    game.NewGame(1);
    EXPECT_EQ(CardsOnTable(game), Limits::cards);
    EXPECT_EQ(game.StackAt(0)->Count(), Limits::cards - (Limits::piles - 1));
    EXPECT_FALSE(game.solver.FindMoves().empty());
}

TEST(DefinitionLimits, AFileOverTheLimitIsNotReadWhole) {
    const auto path = std::filesystem::temp_directory_path() / "felt-limits-big-definition.txt";
    {
        std::ofstream file(path, std::ios::binary);
        file << "game big\ntableau 0 0\n" << std::string(Limits::textBytes, ' ');
    }
    SolGame game;
    LogCapture log;
    EXPECT_FALSE(game.LoadFile(path.string()));
    std::filesystem::remove(path);
    EXPECT_EQ(log.entries, std::vector<std::string>{"definition refused: more than 1048576 bytes"});
    EXPECT_TRUE(game.stacks.empty());
}

// A stock attached to itself used to put its top card back on itself for as long as a huge count
// lasted: two billion steps, with the animation delay overflowing on the way.
TEST(StockDeal, DealsEachCardAtMostOnce) {
    struct Case {
        const char* links;
        int onStock, onWaste, latestDelay;
    };
    const Case cases[] = {
        {"attach 0 to 0", 52, 0, 0},
        {"attach 1 to 0", 0, 52, 510},
        {"attach 0 to 0\nattach 1 to 0", 0, 52, 510},
        {"attach 1 to 0\nattach 0 to 0", 0, 52, 510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.links);
        LogSilence quiet;
        SolGame game;
        game.LoadText(std::string("game deal\nstock 0 0 dealcount:2147483647\nwaste 1 0\n") +
                      c.links + "\nadddeck 0 closed");
        game.NewGame(1);
        ASSERT_TRUE(game.ReshuffleAndDeal());
        EXPECT_EQ(game.StackAt(0)->Count(), c.onStock);
        EXPECT_EQ(game.StackAt(1)->Count(), c.onWaste);
        EXPECT_EQ(CardsOnTable(game), 52);
        int latest = 0;
        for (const auto& pile : game.stacks)
            for (const auto& card : pile->cards)
                latest = std::max(latest, card->delayAnimation);
        EXPECT_EQ(latest, c.latestDelay) << "one step of 10 per card dealt";
    }
}

// A deal command onto the pile it deals from, with the largest count a line can give, is done
// at once: the top card takes the deal's face and nothing else changes.
TEST(DealCommand, OntoItsOwnPileEndsAtOnce) {
    LogSilence quiet;
    SolGame game;
    game.LoadText("game self\nstock 0 0\nwaste 1 0\nadddeck 0 closed\ndeal 0 to 0 2147483647 open");
    game.NewGame(1);
    ASSERT_EQ(game.StackAt(0)->Count(), 52);
    EXPECT_TRUE(game.StackAt(0)->cards.back()->open);
    EXPECT_FALSE(game.StackAt(0)->cards.front()->open);
    EXPECT_EQ(CardsOnTable(game), 52);
}

// Pile 0 refills from pile 1, as the last link line asks; which links the loader keeps.
TEST(RefillCycle, TheLoaderDropsTheLinkThatClosesACycle) {
    struct Case {
        const char* piles;
        const char* links;
        std::vector<int> kept; // attachments of piles 0, 1, 2, as pile counts
        bool logged;
    };
    const Case cases[] = {
        {"tableau 0 0 autofill\ntableau 1 0\ntableau 2 0", "attach 0 to 0", {0, 0, 0}, true},
        {"tableau 0 0\ntableau 1 0\ntableau 2 0", "attach 0 to 0", {1, 0, 0}, false},
        {"tableau 0 0 autofill\ntableau 1 0 autofill\ntableau 2 0",
         "attach 1 to 0\nattach 0 to 1",
         {1, 0, 0},
         true},
        {"tableau 0 0 autofill\ntableau 1 0\ntableau 2 0",
         "attach 1 to 0\nattach 0 to 1",
         {1, 1, 0},
         false},
        {"tableau 0 0 autofill\ntableau 1 0 autofill\ntableau 2 0 autofill",
         "attach 1 to 0\nattach 2 to 1\nattach 0 to 2",
         {1, 1, 0},
         true},
        {"tableau 0 0 autofill\ntableau 1 0\ntableau 2 0 autofill",
         "attach 1 to 0\nattach 2 to 1\nattach 0 to 2",
         {1, 1, 1},
         false},
        {"tableau 0 0 autofill\ntableau 1 0 autofill\ntableau 2 0 autofill",
         "attach 1 to 0\nattach 2 to 0\nattach 2 to 1",
         {2, 1, 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.piles) + "\n" + c.links);
        SolGame game;
        LogCapture log;
        game.LoadText(std::string("game cycle\n") + c.piles + "\n" + c.links);
        ASSERT_EQ(game.stacks.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(static_cast<int>(game.StackAt(i)->attachments.size()), c.kept[i]) << i;
        std::string last = c.links;
        last = last.substr(last.rfind('\n') + 1);
        EXPECT_EQ(log.Contains("?: " + last), c.logged);
    }
}

// Two piles linked to each other behind the loader's back, one card between them: the refill
// must not hand the card to and fro for ever.
TEST(RefillCycle, TheQueueNeverSendsACardStraightBack) {
    LogSilence quiet;
    SolGame game;
    game.LoadText(
        "game cycle\ntableau 0 0 autofill\ntableau 1 0 autofill\naddcard 1 hearts 1 open");
    SolStack& a = *game.StackAt(0);
    SolStack& b = *game.StackAt(1);
    a.attachments.push_back(&b);
    b.attachments.push_back(&a);
    game.NewGame(1);
    int played = game.PlayQueuedMoves(1000);
    EXPECT_LT(played, 1000) << "the queue never ran dry";
    EXPECT_EQ(a.Print(), "HA");
    EXPECT_EQ(b.Count(), 0);
    EXPECT_EQ(CardsOnTable(game), 1);
}

// A face word turns every card of its pile, the older ones included, even though the cards now
// turn once at the end rather than on every command.
TEST(DealFaces, AFaceWordTurnsThePileAsItIsThen) {
    struct Case {
        const char* commands;
        const char* pile1;
        const char* pile2;
    };
    const Case cases[] = {
        {"addsuit 1 hearts down\naddcard 1 clubs 1 open",
         "H? H? H? H? H? H? H? H? H? H? H? H? H? CA", ""},
        {"addcard 1 clubs 1 open\naddsuit 1 hearts down",
         "C? H? H? H? H? H? H? H? H? H? H? H? H? H?", ""},
        {"addsuit 1 hearts down\ndeal 1 to 2 3 open\naddcard 1 clubs 2 open",
         "H? H? H? H? H? H? H? H? H? H? C2", "HK HQ HJ"},
        {"addsuit 1 hearts down\ndeal 1 to 2 3 open\naddsuit 2 clubs down",
         "H? H? H? H? H? H? H? H? H? H?", "H? H? H? C? C? C? C? C? C? C? C? C? C? C? C? C?"},
        {"addsuit 1 hearts down\ndeal 1 to 1 1 open", "H? H? H? H? H? H? H? H? H? H? H? H? HK", ""},
        {"addsuit 1 hearts down\nremovecard 1 hearts 13\naddcard 1 clubs 3 open",
         "H? H? H? H? H? H? H? H? H? H? H? H? C3", ""},
        {"addsuit 1 hearts open\naddsuit 1 spades down\ndeal 1 to 2 1 open\naddsuit 1 clubs",
         "H? H? H? H? H? H? H? H? H? H? H? H? H? S? S? S? S? S? S? S? S? S? S? S? S? CA C2 C3 C4 "
         "C5 C6 C7 C8 C9 CX CJ CQ CK",
         "SK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands);
        LogSilence quiet;
        SolGame game;
        game.LoadText(std::string("game faces\nstock 0 0\ntableau 1 0\ntableau 2 0\n") +
                      c.commands);
        game.NewGame(1);
        auto faces = [](const SolStack& pile) {
            std::string text;
            for (const auto& card : pile.cards) {
                if (!text.empty()) text += ' ';
                std::string n = card->GetNotation();
                text += card->open ? n : n.substr(0, 1) + "?";
            }
            return text;
        };
        EXPECT_EQ(faces(*game.StackAt(1)), c.pile1);
        EXPECT_EQ(faces(*game.StackAt(2)), c.pile2);
    }
}

} // namespace
