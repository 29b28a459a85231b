// The game definition language, its loader and the deal commands.

#include "LogCapture.h"
#include "engine/base/Text.h"
#include "engine/base/Utility.h"
#include "engine/cards/Rand.h"
#include "engine/game/SolGame.h"
#include "engine/rules/Interpreter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace SolitaireEngine;
using FeltTest::LogCapture;

namespace {

// A plain game whose update hook only counts, so that the loader and the deal commands are seen
// alone.
class CountingGame : public SolGame {
public:
    // Counts calls of the update hook. It stays 0 while a definition loads and grows by one for
    // each RunInitCommands call, which CallsTheUpdateHookOncePerDeal relies on.
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

// A game loaded through its own interpreter, as the game core does it.
struct Loaded {
    // Must stay declared above the interpreter: members are built in declaration order and
    // destroyed in reverse, so the game exists before its address is handed over and is still
    // there when the interpreter is destroyed.
    CountingGame game;
    Interpreter interpreter{&game};
    // Messages written while the text was loaded, kept apart from those of a deal, which Deal
    // returns. An empty list means that no line was refused or unhandled.
    std::vector<std::string> loadLog;

    // The capture lives only inside this constructor, so its entries are copied out before it
    // ends. The check has to be an EXPECT, because the fatal ASSERT macros return from the
    // function and do not compile in a constructor.
    explicit Loaded(std::string_view text) {
        LogCapture log;
        EXPECT_TRUE(interpreter.LoadText(text));
        loadLog = log.entries;
    }
    // Uses at(), so an index without a pile throws std::out_of_range instead of reading past the
    // list. That matters in tests where a refused pile line makes the list shorter than the text
    // suggests.
    SolStack& Pile(int i) { return *game.stacks.at(i); }
    int Piles() const { return static_cast<int>(game.stacks.size()); }
    // Deals with a fixed seed and returns the log of the deal.
    std::vector<std::string> Deal(int32_t seed = 1) {
        // A new generator for each call makes a deal depend on the seed alone: Deal(7) called
        // twice on the same game gives the same cards. The generator is gone after the return, so
        // it serves this one run of the commands.
        Rand r(seed);
        LogCapture log;
        interpreter.RunInitCommands(&r);
        return log.entries;
    }
};

// The named fields a rule set has set, space separated, in declaration order.
struct FieldList final : FieldVisitor {
    // Collects the result over the whole visit, so one FieldList describes one rule set. A second
    // visit with the same object would append to the first text.
    std::string text;
    void Add(std::string item) {
        if (!text.empty()) text += ' ';
        text += item;
    }
    // Lists a flag by name only when it is set. A cleared flag and one that was not mentioned look
    // the same in the result.
    void Flag(std::string_view name, bool& field) override {
        if (field) Add(std::string(name));
    }
    // Takes -1 as "not set" and leaves it out. A total of 13 appears as "totalcards=13", while a 0
    // would be listed because it differs from -1.
    void Integer(std::string_view name, int32_t& field) override {
        if (field != -1) Add(std::string(name) + "=" + std::to_string(field));
    }
};

// The parameter is not const because the visitor interface passes each field by reference to
// non-const. FieldList itself changes none of them.
std::string Fields(Ruleset& r) {
    FieldList list;
    r.VisitNamedFields(list);
    return list.text;
}

// The four rule sets of a pile: "build | move | win | deal".
std::string Rules(SolStack& pile) {
    // The separators are written even for empty rule sets, so the position tells which set is
    // meant. A pile with only "samesuit" as build rule gives "samesuit |  |  | ", and one without
    // rules gives " |  |  | ".
    return Fields(pile.buildRule) + " | " + Fields(pile.moveRule) + " | " + Fields(pile.winRule) +
           " | " + Fields(pile.dealRule);
}

// The notation of every card, face-down ones marked with "*".
std::string Faces(const Stack& s) {
    // Runs from the bottom card to the top one, so the last entry is the next card to be dealt. A
    // closed queen of diamonds under an open five reads "DQ* D5", and an empty pile gives an empty
    // string.
    std::string text;
    for (const auto& c : s.cards) {
        if (!text.empty()) text += ' ';
        text += c->GetNotation();
        if (!c->open) text += '*';
    }
    return text;
}

// Joins n copies with single spaces and no space at the ends, in the same layout as Faces and
// Stack::Print. With n of 0 the loop does not run and the text is empty.
std::string Repeat(const std::string& card, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i) text += ' ';
        text += card;
    }
    return text;
}

// Gives ace to king in the layout of Faces, with X for the ten so that each notation is two
// characters long. The ranks go through std::string because looping over the bare literal would
// also visit its terminating zero and add a fourteenth entry.
std::string Suit13(char suit, bool open) {
    std::string text;
    for (char r : std::string("A23456789XJQK")) {
        if (!text.empty()) text += ' ';
        text += suit;
        text += r;
        if (!open) text += '*';
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// ExtractGameInfo

struct InfoCase {
    const char* text;
    const char* title;
    const char* type;
    // Expected sizes are the written numbers plus one half, so "size 7 4" gives 7.5 and 4.5.
    // Halves are exact in binary floating point, which is why the test may compare with EXPECT_EQ.
    // A pair of zeros means that the fresh GameInfo was left as it was.
    float width, height;
};

TEST(ExtractGameInfo, HeaderLines) {
    // The title keeps its case, and "game " is taken out wherever it occurs in lower case: "game
    // Royal game Row" becomes "Royal Row", while "Game Example" keeps its first word. Type text is
    // lower-cased. Words are split at single spaces, so "size  7 4" yields "size", "", "7", "4";
    // the empty second word is no number and the size stays unset.
    const InfoCase cases[] = {
        {"game Example Patience", "Example Patience", "", 0, 0},
        {"Game Example", "Game Example", "", 0, 0}, // recognised, but the keyword stays
        {"GAME Example", "GAME Example", "", 0, 0},
        {"game Royal game Row", "Royal Row", "", 0, 0},
        {"  game   Spaced Out  \r", "Spaced Out", "", 0, 0},
        {"game", "", "", 0, 0}, // no space: no title
        {"gamex Title", "", "", 0, 0},
        {"game Klondike\ngame Second", "Second", "", 0, 0}, // later lines overwrite
        {"type example", "", "example", 0, 0},
        {"Type Example CARDS", "", "example cards", 0, 0},
        {"type  two spaces ", "", "two spaces", 0, 0},
        {"type", "", "", 0, 0},
        {"typewriter x", "", "", 0, 0},
        {"type game of type x", "", "game of x", 0, 0},
        {"size 7 4", "", "", 7.5f, 4.5f},
        {"SIZE 7 4", "", "", 7.5f, 4.5f},
        {"size 7", "", "", 0, 0},
        {"size 7 x", "", "", 0, 0},
        {"size x 4", "", "", 0, 0},
        {"size 6.5 -1 extra", "", "", 7.0f, -0.5f},
        {"size  7 4", "", "", 0, 0},       // two spaces: the second word is empty
        {"sizes 7 4", "", "", 7.5f, 4.5f}, // starts with "size"
        {"size 7 4\nsize 3", "", "", 7.5f, 4.5f},
        {"size 7 4\nsize 1 2", "", "", 1.5f, 2.5f},
        {"game Example Patience\ntype example\nsize 7 4", "Example Patience", "example", 7.5f,
         4.5f},
        // A line may match more than one test: "game type x" is a title line only.
        {"game type 3 4", "type 3 4", "", 0, 0},
        {"", "", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\"");
        // A fresh GameInfo for each row, since ExtractGameInfo leaves fields alone that the text
        // does not set. A shared one would carry the title of one row into the next.
        GameInfo info;
        // The call reports success even for a text without a single header line, so its result
        // cannot be used to tell whether a title was found.
        EXPECT_TRUE(Interpreter::ExtractGameInfo(info, c.text));
        EXPECT_EQ(info.title, c.title);
        EXPECT_EQ(info.type, c.type);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        // The path is no part of the text, so extraction must leave it empty.
        EXPECT_EQ(info.path, "");
    }
}

TEST(ExtractGameInfo, KeepsValuesTheTextDoesNotMention) {
    GameInfo info;
    info.title = "Old";
    info.type = "old";
    info.width = 3;
    info.height = 2;
    // "size 9" lacks the second number, and then neither value is taken: width stays 3 instead of
    // becoming 9.5. A size line works as a pair or not at all.
    Interpreter::ExtractGameInfo(info, "nothing here\nsize 9");
    EXPECT_EQ(info.title, "Old");
    EXPECT_EQ(info.type, "old");
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, 2);
}

TEST(ExtractGameInfo, ReadsEveryLineIncludingTheBody) {
    GameInfo info;
    // Header lines are picked up anywhere, also above the game line and between rule and pile
    // lines. The body reader is stricter: it skips what stands before the first game line.
    Interpreter::ExtractGameInfo(info, "tableau 0 0\ngame A\nbuild x\nsize 2 2\ntype late");
    EXPECT_EQ(info.title, "A");
    EXPECT_EQ(info.type, "late");
    EXPECT_EQ(info.width, 2.5f);
}

// ---------------------------------------------------------------------------------------------
// Line kinds

enum class Kind { Pile, RefusedPile, Build, Move, Win, DealRule, Command, Header, Unhandled };

struct LineCase {
    // Written as an author might type it, with odd case, tabs or a carriage return. The test
    // derives the trimmed, lower-case form from it for comparison with logs and stored commands.
    const char* line;
    Kind kind;
    // Read only in the Pile case, so the other rows leave it at its default.
    const char* pileKind = ""; // for Pile
};

TEST(LoadText, LineKinds) {
    // Most keywords match by the start of the line, so "builder samesuit" is a build rule and
    // "dealer" a command. Pile lines are recognised in the same way, but their first word must
    // then be an exact kind: "foundations" and "cellar" are taken as pile lines and refused.
    const LineCase cases[] = {
        {"stock 0 0", Kind::Pile, "Talon"},
        {"talon 0 0", Kind::Pile, "Talon"},
        {"foundation 0 0", Kind::Pile, "Foundation"},
        {"waste", Kind::Pile, "Waste"},
        {"reserve 1", Kind::Pile, "Reserve"},
        {"tableau 0 0", Kind::Pile, "Tableau"},
        {"cell 0 0", Kind::Pile, "Cell"},
        {"freecell 0 0", Kind::Pile, "Freecell"},
        {"discard 0 0", Kind::Pile, "Discard"},
        {"Tableau 0 0", Kind::Pile, "Tableau"},
        {"  TABLEAU 0 0\t\r", Kind::Pile, "Tableau"},
        {"foundations 1 2", Kind::RefusedPile},
        {"stocks 1 2", Kind::RefusedPile},
        {"cellar", Kind::RefusedPile},
        {"tableau\t0\t0", Kind::RefusedPile},
        {"discarded pile", Kind::RefusedPile},
        {"build samesuit", Kind::Build},
        {"BUILD SameSuit", Kind::Build},
        {"builder samesuit", Kind::Build},
        {"buildsamesuit", Kind::Build},
        {"move samesuit", Kind::Move},
        {"movement samesuit", Kind::Move},
        {"win samesuit", Kind::Win},
        {"winner samesuit", Kind::Win},
        {"dealrule samesuit", Kind::DealRule},
        {"candeal samesuit", Kind::DealRule},
        {"adddeck", Kind::Command},
        {"AddDeck 0 Open", Kind::Command},
        {"addsuit 0 hearts", Kind::Command},
        {"addcard 0 hearts 1 open", Kind::Command},
        {"removecard 0 hearts 1", Kind::Command},
        {"shuffle", Kind::Command},
        {"shuffled", Kind::Command},
        {"deal 0 to 1", Kind::Command},
        {"dealer", Kind::Command},
        {"adddecks", Kind::Command},
        {"type x", Kind::Header},
        {"typewriter", Kind::Header},
        {"size 3 3", Kind::Header},
        {"sizeable", Kind::Header},
        {"game again", Kind::Header},
        {"gamer", Kind::Header},
        {"", Kind::Header},
        {"   \t\r", Kind::Header},
        {"hello world", Kind::Unhandled},
        {"Hello", Kind::Unhandled},
        {"\tfoo bar\r", Kind::Unhandled},
        {"# comment", Kind::Unhandled},
        {"// comment", Kind::Unhandled},
        {"attach", Kind::Unhandled},
        {"attach 0", Kind::Unhandled},
        {"attach 0 to", Kind::Unhandled},
        {"attach 0 to 5", Kind::Unhandled},
        {"attach x to 0", Kind::Unhandled},
        {"attach -1 to 0", Kind::Unhandled},
        {" attach 0 to 0 ", Kind::Unhandled}, // no pile 0 before the line
        {"foundation", Kind::Pile, "Foundation"},
        {"xtableau 0 0", Kind::Unhandled},
        {"bui", Kind::Unhandled},
        {"wi", Kind::Unhandled},
        {"deaL", Kind::Command},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.line << "\"");
        // Log messages and stored commands hold the line trimmed and in lower case, so the
        // expected text is brought into that form first.
        std::string line = Text::Lower(Text::Trim(c.line));
        // The line between a header and a pile that shows which rule text it set.
        Loaded l(std::string("game t\n") + c.line + "\nreserve 5 5");
        // The last pile is the "reserve 5 5" placed after the line under test. It takes over
        // whatever rule text is pending and so makes visible what the line did, even when the line
        // created no pile itself.
        SolStack& last = *l.game.stacks.back();
        switch (c.kind) {
        case Kind::Pile:
            // Fatal because the next checks index both piles. A failure here leaves the whole
            // test, so later rows are not run.
            ASSERT_EQ(l.Piles(), 2);
            EXPECT_EQ(l.Pile(0).KindName(), c.pileKind);
            EXPECT_EQ(l.Pile(0).id, 0);
            EXPECT_EQ(l.Pile(1).id, 1);
            EXPECT_TRUE(l.loadLog.empty());
            break;
        case Kind::RefusedPile:
            EXPECT_EQ(l.Piles(), 1);
            // A refused line uses up no number, so the reserve after it is pile 0.
            EXPECT_EQ(l.Pile(0).id, 0);
            // A refused pile line is logged as "?" directly followed by the line. Unhandled lines
            // get "?: " instead, and the two forms tell the cases apart.
            EXPECT_EQ(l.loadLog, std::vector<std::string>{"?" + line});
            break;
        case Kind::Build:
        case Kind::Move:
        case Kind::Win:
        case Kind::DealRule: {
            ASSERT_EQ(l.Piles(), 1);
            EXPECT_TRUE(l.loadLog.empty());
            // Indexed by the distance from Kind::Build, so these texts must keep the order Build,
            // Move, Win, DealRule of the enum. For Kind::Win the distance is 2, which picks the
            // text with "samesuit" in the third place.
            const char* expected[] = {"samesuit |  |  | ", " | samesuit |  | ", " |  | samesuit | ",
                                      " |  |  | samesuit"};
            EXPECT_EQ(Rules(last),
                      expected[static_cast<int>(c.kind) - static_cast<int>(Kind::Build)]);
            EXPECT_TRUE(l.interpreter.initCommands.empty());
            break;
        }
        // Command lines are stored and not checked at load. A misspelt "dealer" passes silently
        // here and is reported only when the deal runs it.
        case Kind::Command:
            EXPECT_EQ(l.Piles(), 1);
            EXPECT_TRUE(l.loadLog.empty());
            EXPECT_EQ(l.interpreter.initCommands, std::vector<std::string>{line});
            EXPECT_EQ(Rules(last), " |  |  | ");
            break;
        // Empty lines share this case because they leave no pile, command, rule or message either.
        // They still differ from header lines inside a group: after a pile line an empty line ends
        // the group, while a header line does not.
        case Kind::Header:
            EXPECT_EQ(l.Piles(), 1);
            EXPECT_TRUE(l.loadLog.empty());
            EXPECT_TRUE(l.interpreter.initCommands.empty());
            EXPECT_EQ(Rules(last), " |  |  | ");
            break;
        case Kind::Unhandled:
            EXPECT_EQ(l.Piles(), 1);
            EXPECT_EQ(l.loadLog, std::vector<std::string>{"?: " + line});
            EXPECT_TRUE(l.interpreter.initCommands.empty());
            EXPECT_EQ(Rules(last), " |  |  | ");
            break;
        }
    }
}

TEST(LoadText, AlwaysReturnsTrueAndStoresCommandsLowerCaseAndTrimmed) {
    // Trimming touches only the ends. The two spaces inside "SHUFFLE  0" survive in the stored
    // command, and they matter later, when splitting at single spaces yields an empty word between
    // them.
    Loaded l("game x\n  SHUFFLE  0 \r\nDeal 0 To 1 2 OPEN\n");
    EXPECT_EQ(l.interpreter.initCommands,
              (std::vector<std::string>{"shuffle  0", "deal 0 to 1 2 open"}));
    EXPECT_EQ(l.game.title, "x");
}

TEST(LoadText, NothingBeforeTheGameLineIsRead) {
    Loaded l("tableau 0 0\nbuild samesuit\nnonsense\nadddeck\ngame t\ntableau 1 0");
    ASSERT_EQ(l.Piles(), 1);
    // A coordinate is the written number plus 0.25, so 1.25 proves that the surviving pile is the
    // "tableau 1 0" below the game line and not the one above it.
    EXPECT_EQ(l.Pile(0).x, 1.25f);
    // The build rule above the game line must not wait for the first pile below it.
    EXPECT_EQ(Rules(l.Pile(0)), " |  |  | ");
    EXPECT_TRUE(l.interpreter.initCommands.empty());
    EXPECT_TRUE(l.loadLog.empty());

    // Without a game line the body is never read, yet size and type are still set, because header
    // lines are gathered over the whole text.
    Loaded none("tableau 0 0\nadddeck\nsize 3 4\ntype solo");
    EXPECT_EQ(none.Piles(), 0);
    EXPECT_TRUE(none.interpreter.initCommands.empty());
    EXPECT_EQ(none.game.width, 3.5f);
    EXPECT_EQ(none.game.type, "solo");

    // Any line starting with "game" starts the body.
    Loaded gamer("gamer\ntableau 0 0");
    // "gamer" opens the body since only the start of the line is compared, but it gives no title:
    // that needs "game" followed by a space.
    EXPECT_EQ(gamer.Piles(), 1);
    EXPECT_EQ(gamer.game.title, "");
}

// ---------------------------------------------------------------------------------------------
// Grouping of rule lines

struct GroupCase {
    // Follows a "game t" line in the test, so each body is read from its first line.
    const char* body;
    // One entry for each pile that should exist, in creation order and in the format of Rules. The
    // number of entries is therefore also the expected number of piles.
    std::vector<std::string> rules; // per pile
};

TEST(LoadText, GroupingOfRuleLines) {
    // Rule texts collect until a pile line uses them, and each further pile line gets the same
    // set. After a pile, the next line that is neither a pile nor a header line clears them before
    // it takes effect. So in "build, move, tableau, win, tableau" the second pile has the win rule
    // alone. Field names are matched inside longer words too: "noemptylinks" also sets
    // "emptylinks", as the expected text shows.
    const GroupCase cases[] = {
        {"build samesuit\ntableau\ntableau", {"samesuit |  |  | ", "samesuit |  |  | "}},
        // An empty line between two pile lines gives the second pile empty rule sets.
        {"build samesuit\ntableau\n\ntableau", {"samesuit |  |  | ", " |  |  | "}},
        // A rule line between two pile lines clears the other three rule texts.
        {"build samesuit\nmove topcardonly\ntableau\nwin totalcards:13\ntableau",
         {"samesuit | topcardonly |  | ", " |  | totalcards=13 | "}},
        // A pile line before any rule line keeps the rule sets as created.
        {"tableau\nbuild samesuit", {" |  |  | "}},
        // Header lines do not end a group.
        {"build samesuit\ntableau\ntype x\nsize 1 1\ngame again\ntableau",
         {"samesuit |  |  | ", "samesuit |  |  | "}},
        // Every other body line does: a deal command, a link, an unhandled line.
        {"build samesuit\ntableau\nadddeck\ntableau", {"samesuit |  |  | ", " |  |  | "}},
        {"build samesuit\ntableau\nattach 0 to 0\ntableau", {"samesuit |  |  | ", " |  |  | "}},
        {"build samesuit\ntableau\nnonsense\ntableau", {"samesuit |  |  | ", " |  |  | "}},
        // A refused pile line is still a pile line.
        {"build samesuit\ntableau\nfoundations 1 1\ntableau",
         {"samesuit |  |  | ", "samesuit |  |  | "}},
        // Lines before the first pile line of a group do not clear anything.
        {"build samesuit\n\n\nmove topcardonly\n\ntableau", {"samesuit | topcardonly |  | "}},
        {"build samesuit\nbuild descending\ntableau", {"descending |  |  | "}},
        {"dealrule noemptylinks\ncandeal topcardonly\nstock",
         {" |  |  | topcardonly"}}, // both are deal rule lines: the second replaces the first
        {"candeal noemptylinks\nbuild samesuit\ntableau\n\nmove topcardonly\ntableau",
         {"samesuit |  |  | emptylinks noemptylinks", " | topcardonly |  | "}},
        // The whole rule line is read, its first word included.
        {"win ascending samesuit totalcards:13\nfoundation",
         {" |  | ascending samesuit totalcards=13 | "}},
        // Three groups.
        {"build startace\nfoundation\nfoundation\n\nbuild startking\ntableau\n\ntableau",
         {"startace |  |  | ", "startace |  |  | ", "startking |  |  | ", " |  |  | "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Some bodies hold refused or unhandled lines on purpose. Their messages are checked in
        // LineKinds and would only clutter the output here.
        FeltTest::LogSilence quiet;
        CountingGame game;
        Interpreter in(&game);
        in.LoadText(std::string("game t\n") + c.body);
        // Fatal because the loop below indexes game.stacks by the size of c.rules.
        ASSERT_EQ(game.stacks.size(), c.rules.size());
        for (std::size_t i = 0; i < c.rules.size(); ++i)
            EXPECT_EQ(Rules(*game.stacks[i]), c.rules[i]) << "pile " << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Pile lines

struct PileCase {
    const char* line;
    const char* kind;
    // The written coordinates plus 0.25. Quarters are exact in binary floating point, so the test
    // compares them without a tolerance.
    float x, y;
    StackOrientation orientation;
};

TEST(LoadText, PileLines) {
    const auto H = StackOrientation::Horizontal;
    const auto V = StackOrientation::Vertical;
    // A coordinate that is missing or not a plain number counts as 0, and "1e3" is no plain number
    // here. In "tableau  1 2" the words are "tableau", "", "1", "2": x comes from the empty word
    // and is 0.25, y comes from "1" and is 1.25. Without an orientation word the reserve and waste
    // rows lie horizontally and the others vertically.
    const PileCase cases[] = {
        {"tableau 2", "Tableau", 2.25f, 0.25f, V},
        {"tableau", "Tableau", 0.25f, 0.25f, V},
        {"tableau 1.5 -2", "Tableau", 1.75f, -1.75f, V},
        {"tableau x y", "Tableau", 0.25f, 0.25f, V},
        {"tableau 1e3 5", "Tableau", 0.25f, 5.25f, V},
        {"tableau  1 2", "Tableau", 0.25f, 1.25f, V}, // two spaces: the second word is empty
        {"tableau 0 0 horizontal", "Tableau", 0.25f, 0.25f, H},
        {"reserve 0 3", "Reserve", 0.25f, 3.25f, H},
        {"reserve 0 3 vertical", "Reserve", 0.25f, 3.25f, V},
        {"reserve 0 3 vertical horizontal", "Reserve", 0.25f, 3.25f, H},
        {"reserve 0 3 horizontal vertical", "Reserve", 0.25f, 3.25f, H}, // "horizontal" wins
        {"waste 6 0", "Waste", 6.25f, 0.25f, H},
        {"waste 6 0 verticalish", "Waste", 6.25f, 0.25f, V}, // anywhere in the line
        {"stock 5 0", "Talon", 5.25f, 0.25f, V},
        {"talon 5 0", "Talon", 5.25f, 0.25f, V},
        {"freecell 3 0", "Freecell", 3.25f, 0.25f, V},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Loaded l(std::string("game t\n") + c.line);
        // Each of these lines must give a pile, however odd its numbers are. Bad coordinates fall
        // back to 0 and are not reported.
        ASSERT_EQ(l.Piles(), 1);
        SolStack& p = l.Pile(0);
        EXPECT_EQ(p.KindName(), c.kind);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.orientation, c.orientation);
        EXPECT_EQ(p.id, 0);
        EXPECT_EQ(p.game, nullptr); // set by Init at the deal
        EXPECT_TRUE(l.loadLog.empty());
    }
}

TEST(LoadText, PileLinesSetNamedFields) {
    // Fields follow the position as "name:value" or as a bare flag name. The value must touch the
    // colon: "showcards: 5" sets nothing, and showCards stays at -1.
    Loaded l("game t\n"
             "cell 1 1 hidden\n"
             "stock 0 0 dealcount:3 maxredeals:0\n"
             "waste 6 0 horizontal showcards:3\n"
             "tableau 0 0 id:9 autofill noplaceholder\n"
             "tableau 0 0 showcards: 5 reshufflecount:4\n"
             "stock 0 0 reshufflecount:4");
    ASSERT_EQ(l.Piles(), 6);
    EXPECT_TRUE(l.Pile(0).hidden);
    EXPECT_EQ(l.Pile(0).id, 0);
    // Casting to a reference throws std::bad_cast if the pile is no Talon, so the cast also checks
    // the kind that the "stock" line created.
    auto& stock = dynamic_cast<Talon&>(l.Pile(1));
    EXPECT_EQ(stock.dealCount, 3);
    EXPECT_EQ(stock.maxRedeals, 0);
    // The number counts piles of all kinds together: the cell is 0 and the stock after it is 1.
    EXPECT_EQ(stock.id, 1);
    EXPECT_EQ(l.Pile(2).showCards, 3);
    EXPECT_EQ(l.Pile(2).orientation, StackOrientation::Horizontal);
    EXPECT_EQ(l.Pile(3).id, 3); // the loader overwrites "id"
    EXPECT_TRUE(l.Pile(3).autofill);
    EXPECT_TRUE(l.Pile(3).noPlaceholder);
    EXPECT_EQ(l.Pile(4).showCards, -1);
    auto& second = dynamic_cast<Talon&>(l.Pile(5));
    // The stock line can set this counter at load, which is checked before the deal because the
    // deal sets it back.
    EXPECT_EQ(second.reshuffleCount, 4);
    l.Deal();
    EXPECT_EQ(second.reshuffleCount, 0); // every deal resets it
}

TEST(LoadText, StockWithDealCountThreeAndNoRedeals) {
    FeltTest::LogSilence quiet;
    // Hearts are added from ace to king, so the king is on top. Each deal gives three cards to
    // pile 1 and then three to pile 2, in the order of the attach lines: K Q J and X 9 8, then 7 6
    // 5 and 4 3 2, then the lone ace to pile 1.
    Loaded l("game t\nstock 0 0 dealcount:3 maxredeals:0\nwaste 1 0\nwaste 2 0\n"
             "attach 1 to 0\nattach 2 to 0\naddsuit 0 hearts closed");
    l.Deal();
    auto& stock = dynamic_cast<Talon&>(l.Pile(0));
    EXPECT_TRUE(stock.noPlaceholder); // Init with maxRedeals 0
    int deals = 0;
    // With no redeals allowed, CanDeal turns false as soon as the stock is empty, although both
    // wastes hold cards that could be turned over.
    while (stock.CanDeal()) {
        stock.ReshuffleAndDeal();
        ++deals;
        // Ends the test instead of looping forever should CanDeal stay true.
        ASSERT_LT(deals, 10);
    }
    EXPECT_EQ(deals, 3); // 6 cards a deal: 6, 6, 1
    // No "*" after the cards: they were added closed and the stock turned them face up on the way.
    EXPECT_EQ(Faces(l.Pile(1)), "HK HQ HJ H7 H6 H5 HA");
    EXPECT_EQ(Faces(l.Pile(2)), "HX H9 H8 H4 H3 H2");
    EXPECT_EQ(stock.reshuffleCount, 0); // never refilled
}

TEST(LoadText, UnknownPileKindCreatesNothing) {
    // Piles are numbered as they are created, not by their lines. After the refused line "tableau
    // 2 0" becomes pile 1, so link and deal lines must count the created piles only.
    Loaded l("game t\ntableau 0 0\nfoundations 1 1\ntableau 2 0");
    EXPECT_EQ(l.loadLog, std::vector<std::string>{"?foundations 1 1"});
    ASSERT_EQ(l.Piles(), 2);
    EXPECT_EQ(l.Pile(1).id, 1);
    EXPECT_EQ(l.Pile(1).x, 2.25f);
}

// ---------------------------------------------------------------------------------------------
// Link lines

TEST(LoadText, LinkLines) {
    // Word two names the pile to be linked and word four the pile that receives it; "attach 1 to
    // 0" puts pile 1 into the attachments of pile 0. Words are split at single spaces, so "attach
    // 1  2" reads as "attach", "1", "", "2" and links pile 1 to pile 2 without a message.
    Loaded l("game t\n"
             "tableau 0 0\ntableau 1 0\ntableau 2 0\ntableau 3 0\ntableau 4 0\n"
             "attach 1 to 0\n"
             "attach 2 x 0\n"  // the third word is not read
             "attach 0 to 0\n" // a pile may name itself
             "attach 4 to 3 and more\n"
             "attach 1 to 9\n" // no pile 9 in a game of five
             "attach 9 to 1\n"
             "attach 1 to\n"
             "attach one to 2\n"
             "attach 1  2\n" // the second space makes "2" the fourth word
             "attach 3 to -1\n");
    // A link that cannot be made is logged exactly like an unknown line and does not stop the
    // loader: valid links after it are still made.
    EXPECT_EQ(l.loadLog,
              (std::vector<std::string>{"?: attach 1 to 9", "?: attach 9 to 1", "?: attach 1 to",
                                        "?: attach one to 2", "?: attach 3 to -1"}));
    ASSERT_EQ(l.Piles(), 5);
    auto& a0 = l.Pile(0).attachments;
    ASSERT_EQ(a0.size(), 3u);
    // Attachments keep the order of the attach lines, which is the order in which a stock serves
    // its piles. The addresses are compared, since a link must point to the game's own pile and
    // not to a copy.
    EXPECT_EQ(a0[0], &l.Pile(1));
    EXPECT_EQ(a0[1], &l.Pile(2));
    EXPECT_EQ(a0[2], &l.Pile(0));
    EXPECT_EQ(l.Pile(3).attachments, std::vector<Stack*>{&l.Pile(4)});
    EXPECT_EQ(l.Pile(2).attachments, std::vector<Stack*>{&l.Pile(1)});
    EXPECT_TRUE(l.Pile(1).attachments.empty());
}

TEST(LoadText, LinksNeedPilesDeclaredBefore) {
    // Links are resolved when their line is read. The first attach line fails because only pile 0
    // exists, and the same line succeeds once pile 1 has been created.
    Loaded l("game t\ntableau 0 0\nattach 0 to 1\ntableau 1 0\nattach 0 to 1");
    EXPECT_EQ(l.loadLog, std::vector<std::string>{"?: attach 0 to 1"});
    // One entry and not two: the failed line is not kept and tried again at the end.
    EXPECT_EQ(l.Pile(1).attachments.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Deal commands

struct CommandCase {
    // Appended to dealBase, which ends with a line break, so the first command starts on its own
    // line.
    std::string commands;
    std::vector<std::string> piles; // Faces of piles 0 (stock), 1, 2, 3 after the deal
    // Messages expected from the deal, not from the load. The default of none also covers commands
    // that name a missing pile or a bad rank: these do nothing and say nothing.
    std::vector<std::string> log = {};
};

// The order of the lines fixes the numbers used in the commands: 0 is the stock, 1 and 2 are
// tableaus and 3 is the foundation. The stock is also the pile chosen when a pile word is missing
// or is no integer.
const char* dealBase = "game t\nstock 0 0\ntableau 1 0\ntableau 2 0\nfoundation 3 0\n";
// Three closed cards with the three on top, so a deal of two gives "C3 C2" and leaves "CA*". The
// final line break lets a further command be appended directly.
const char* threeClubs = "addcard 0 clubs 1 down\naddcard 0 clubs 2 down\naddcard 0 clubs 3 down\n";

// Runs each command list on a new game with the same four piles and compares all piles, so that a
// command that reaches the wrong pile is noticed as well.
TEST(RunInitCommands, DealCommands) {
    // The order in which a deck is added, bottom card first. A notation and its space take three
    // characters, so deck.substr(3) in the rows below is the deck without the ace of clubs.
    const std::string deck = "CA C2 C3 C4 C5 C6 C7 C8 C9 CX CJ CQ CK DA D2 D3 D4 D5 D6 D7 D8 D9 DX "
                             "DJ DQ DK SA S2 S3 S4 S5 S6 S7 S8 S9 SX SJ SQ SK HA H2 H3 H4 H5 H6 H7 "
                             "H8 H9 HX HJ HQ HK";
    // The same deck with each card marked as face down, built from the words of deck so that the
    // two cannot differ in order.
    std::string closedDeck;
    {
        std::istringstream words(deck);
        std::string w;
        while (words >> w)
            closedDeck += (closedDeck.empty() ? "" : " ") + w + "*";
    }
    const std::string three = threeClubs;
    // The face word has a different default in each command: addcard without one adds nothing,
    // adddeck and addsuit add open cards, and deal lays cards face down. The last shows in the
    // chain row, where C3 lies open on pile 2 and arrives on pile 3 as "C3*". Counts above the
    // cards present move what there is, so 2147483647 moves three, but 99999999999 does not fit 32
    // bits and nothing moves.
    const CommandCase cases[] = {
        {"addcard 3 hearts 12 open", {"", "", "", "HQ"}},
        {"addcard 3 hearts q open", {"", "", "", ""}},
        {"addcard 3 hearts 12", {"", "", "", ""}},
        {"addcard 3 hearts 12 down", {"", "", "", "HQ*"}},
        {"addcard 3 hearts 12 OPEN", {"", "", "", "HQ"}}, // read in lower case
        {"addcard 3 hearts 0 open", {"", "", "", ""}},
        {"addcard 3 hearts 14 open", {"", "", "", ""}},
        {"addcard 3 hearts -1 open", {"", "", "", ""}},
        {"addcard 3 hearts +13 open", {"", "", "", "HK"}},
        {"addcard 3 clubs 1 open", {"", "", "", "CA"}},
        {"addcard 3 diamonds 10 open", {"", "", "", "DX"}},
        {"addcard 3 spades 11 open", {"", "", "", "SJ"}},
        {"addcard 3 whatever 13 open", {"", "", "", "SK"}},     // any other word is spades
        {"addcard 3 blackclubs 2 open", {"", "", "", "C2"}},    // contains "clubs"
        {"addcard 3 clubsdiamonds 2 open", {"", "", "", "C2"}}, // clubs first
        {"addcard 3 diamondshearts 2 open", {"", "", "", "D2"}},
        {"addcard x hearts 1 open", {"HA", "", "", ""}}, // a non-integer pile word: the stock
        {"addcard 4 hearts 1 open", {"", "", "", ""}},   // no pile 4
        {"addcard -1 hearts 1 open", {"", "", "", ""}},
        {"addcard 1 hearts 1 open extra words", {"", "HA", "", ""}},
        {"addsuit 2 spades", {"", "", Suit13('S', true), ""}},
        {"addsuit 2 spades\naddsuit 2 spades down",
         {"", "", Suit13('S', false) + " " + Suit13('S', false), ""}},
        {"addcard 2 clubs 1 down\naddsuit 2 diamonds open",
         {"", "", "CA " + Suit13('D', true), ""}},
        {"addsuit 2", {"", "", "", ""}},
        {"addsuit", {"", "", "", ""}},
        {"addsuit stock hearts", {Suit13('H', true), "", "", ""}},
        {"adddeck", {deck, "", "", ""}},
        {"adddeck 1 closed", {"", closedDeck, "", ""}},
        {"addcard 1 hearts 1 down\nadddeck 1 open", {"", "HA " + deck, "", ""}},
        {"adddeck 7", {"", "", "", ""}},
        {"adddeck -1", {"", "", "", ""}},
        {"adddeck stock", {deck, "", "", ""}},
        {"adddeck  open", {deck, "", "", ""}}, // empty pile word: the stock; "open" the face
        {"adddeck\nremovecard 0 clubs 1", {deck.substr(3), "", "", ""}},
        {"adddeck\nadddeck\nremovecard 0 clubs 1", {deck.substr(3) + " " + deck, "", "", ""}},
        {"addcard 0 hearts 2 open\nremovecard 0 clubs 1", {"H2", "", "", ""}},
        {"addcard 0 hearts 2 down\nremovecard 0 hearts 2", {"", "", "", ""}}, // face ignored
        {"addcard 0 hearts 2 open\nremovecard 0 hearts", {"H2", "", "", ""}},
        {"addcard 0 hearts 2 open\nremovecard 0 hearts two", {"H2", "", "", ""}},
        {"addcard 0 hearts 2 open\nremovecard 0 hearts 99", {"H2", "", "", ""}},
        {"addcard 0 hearts 2 open\nremovecard 9 hearts 2", {"H2", "", "", ""}},
        {"addcard 0 hearts 2 open\nremovecard x hearts 2", {"", "", "", ""}},
        {three + "deal 0 to 1 5 open", {"", "C3 C2 CA", "", ""}},
        {three + "deal 0 to 1 2 open", {"CA*", "C3 C2", "", ""}},
        {three + "deal 0 to 1 x", {"CA* C2* C3*", "", "", ""}},
        {three + "deal 0 to 1", {"CA* C2*", "C3*", "", ""}},
        {three + "deal 0 to 1 1 open", {"CA* C2*", "C3", "", ""}},
        {three + "deal 0 to 1 1 up", {"CA* C2*", "C3*", "", ""}},
        {three + "deal 0 to 1 0 open", {"CA* C2* C3*", "", "", ""}},
        {three + "deal 0 to 1 -2 open", {"CA* C2* C3*", "", "", ""}},
        {three + "deal stock to 1 2 open", {"CA*", "C3 C2", "", ""}},
        {three + "deal 0 to stock", {"CA* C2* C3*", "", "", ""}},
        {three + "deal 0 to 9", {"CA* C2* C3*", "", "", ""}},
        {three + "deal 0 to -1", {"CA* C2* C3*", "", "", ""}},
        {three + "deal 0 x 1 1 open", {"CA* C2*", "C3", "", ""}}, // the third word is not read
        {three + "deal 0 to", {"CA* C2* C3*", "", "", ""}},
        {three + "deal 0", {"CA* C2* C3*", "", "", ""}},
        {three + "deal", {"CA* C2* C3*", "", "", ""}},
        {three + "deal 9 to 1", {"CA* C2* C3*", "", "", ""}},
        {three + "deal 0 to 1 99999999999 open", {"CA* C2* C3*", "", "", ""}},
        {three + "deal 0 to 1 2147483647 open", {"", "C3 C2 CA", "", ""}},
        {three + "deal 0 to 0 2 open", {"CA* C2* C3", "", "", ""}}, // onto itself: C3 twice
        {three + "deal 0 to 1 1 open\ndeal 1 to 2 1 open\ndeal 2 to 3 1",
         {"CA* C2*", "", "", "C3*"}},
        {"shuffled", {"", "", "", ""}, {"unhandled command shuffled"}},
        {"dealer 0 to 1", {"", "", "", ""}, {"unhandled command dealer 0 to 1"}},
        {"addcards 0 hearts 1 open",
         {"", "", "", ""},
         {"unhandled command addcards 0 hearts 1 open"}},
        {"adddeck\nadddecks\nshuffled\nshuffled",
         {deck, "", "", ""},
         {"unhandled command adddecks", "unhandled command shuffled",
          "unhandled command shuffled"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commands);
        Loaded l(std::string(dealBase) + c.commands);
        // Even the rows with unknown commands load without a message. The loader goes by the start
        // of the line, and the exact word is checked when the command runs.
        EXPECT_TRUE(l.loadLog.empty());
        std::vector<std::string> log = l.Deal();
        EXPECT_EQ(log, c.log);
        // Fatal because the loop indexes four piles. It also shows that no deal command creates or
        // removes a pile.
        ASSERT_EQ(l.Piles(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Faces(l.Pile(i)), c.piles[i]) << "pile " << i;
    }
}

TEST(RunInitCommands, Shuffle) {
    // A shuffle without a number takes the stock, which is pile 0, and "shuffle 9" names no pile
    // and must do no harm. Pile 0 is shuffled before pile 1, and the expected stacks below repeat
    // that order.
    Loaded l(std::string(dealBase) + "adddeck\nadddeck 1\nshuffle\nshuffle 1\nshuffle 9");
    l.Deal(1);
    Stack expected;
    expected.AddDeck();
    Rand r(1);
    expected.Shuffle(&r);
    EXPECT_EQ(l.Pile(0).Print(), expected.Print());
    Stack second;
    second.AddDeck();
    // Uses r where the first shuffle left it. Starting a new Rand(1) here would give the order of
    // pile 0 again and not that of pile 1.
    second.Shuffle(&r); // the same generator draws on
    EXPECT_EQ(l.Pile(1).Print(), second.Print());
    // Guards against a generator that is restarted for each command, which would leave both decks
    // in the same order.
    EXPECT_NE(l.Pile(0).Print(), l.Pile(1).Print());

    // Without a generator the shuffle draws from the shared one.
    CountingGame game;
    Interpreter in(&game);
    in.LoadText(std::string(dealBase) + "adddeck\nshuffle");
    // A null generator is allowed here. The resulting order is not fixed by the test, so only the
    // number of cards is checked.
    in.RunInitCommands(nullptr);
    EXPECT_EQ(game.stacks[0]->Count(), 52);
}

TEST(RunInitCommands, WithoutAStockTheDefaultPileIsNone) {
    // Without a stock, a pile word that is missing or no integer stands for no pile, and the
    // command does nothing. The last line runs after pile 0 has received its hearts, so a fallback
    // to pile 0 would show as cards on pile 1.
    Loaded l("game t\ntableau 0 0\ntableau 1 0\n"
             "adddeck\nadddeck x\naddsuit hearts\naddcard x hearts 1 open\nshuffle\n"
             "deal x to 1\naddsuit 0 hearts\ndeal x to 1 5 open");
    // Commands without a pile are passed over silently, unlike unknown command words.
    EXPECT_TRUE(l.Deal().empty());
    EXPECT_EQ(Faces(l.Pile(0)), Suit13('H', true));
    EXPECT_EQ(l.Pile(1).Count(), 0);
}

TEST(RunInitCommands, TheStockIsTheFirstTalon) {
    // The first pile here is a tableau and there are two stocks. The card must go to pile 1, the
    // first Talon in the list, and not simply to pile 0.
    Loaded l("game t\ntableau 0 0\nstock 1 0\ntalon 2 0\naddcard x hearts 1 open");
    l.Deal();
    EXPECT_EQ(l.Pile(0).Count(), 0);
    EXPECT_EQ(l.Pile(1).Count(), 1);
    EXPECT_EQ(l.Pile(2).Count(), 0);
}

TEST(RunInitCommands, EveryDealStartsFromNothing) {
    FeltTest::LogSilence quiet;
    Loaded l(std::string(dealBase) +
             "attach 1 to 0\nadddeck 0 closed\nshuffle 0\ndeal 0 to 2 3 open");
    l.Deal(7);
    std::string first = Faces(l.Pile(0)) + "/" + Faces(l.Pile(2));
    auto& stock = dynamic_cast<Talon&>(l.Pile(0));
    // Leaves traces for the next deal to clear: one card on the linked pile 1, then a changed
    // redeal counter and a card on pile 3.
    stock.ReshuffleAndDeal();
    stock.reshuffleCount = 3;
    // No command in this game names pile 3, so finding it empty later shows that a deal clears the
    // other piles too and not just those it fills.
    l.Pile(3).AddCard("HA");
    EXPECT_EQ(l.Pile(1).Count(), 1);

    l.Deal(7);
    // The same seed on a used game must repeat the first deal exactly, so nothing left in the
    // piles may influence it.
    EXPECT_EQ(Faces(l.Pile(0)) + "/" + Faces(l.Pile(2)), first);
    EXPECT_EQ(l.Pile(1).Count(), 0);
    EXPECT_EQ(l.Pile(3).Count(), 0);
    EXPECT_EQ(stock.reshuffleCount, 0);
    // The loader leaves this pointer null; a deal must leave it set in every pile, linked or not.
    for (int i = 0; i < l.Piles(); ++i)
        EXPECT_EQ(l.Pile(i).game, &l.game);

    // A different seed must change the cards. Otherwise the equality above could hold simply
    // because the generator is not used.
    l.Deal(8);
    EXPECT_NE(Faces(l.Pile(0)) + "/" + Faces(l.Pile(2)), first);
}

TEST(RunInitCommands, CallsTheUpdateHookOncePerDeal) {
    Loaded l(std::string(dealBase) + "adddeck");
    // Loading must not call the hook, so that the count reflects deals alone.
    EXPECT_EQ(l.game.updates, 0);
    l.Deal();
    EXPECT_EQ(l.game.updates, 1);
    l.Deal();
    EXPECT_EQ(l.game.updates, 2);
    // The hook runs even when there are no piles and no commands, so an update must cope with a
    // game whose stack list is empty.
    Loaded empty("");
    empty.Deal();
    EXPECT_EQ(empty.game.updates, 1);
}

// The mark is set by the deal and depends on two things: the stock is pile 0, and nothing is
// attached to it. Attaching the stock to another pile does not count as a link of its own.
TEST(RunInitCommands, MarksALoneFirstStockWithoutPlaceholder) {
    struct {
        const char* text;
        bool noPlaceholder;
    } cases[] = {
        {"game t\nstock 0 0\ntableau 1 0", true},
        {"game t\ntalon 0 0", true},
        {"game t\nstock 0 0\nwaste 1 0\nattach 1 to 0", false},
        {"game t\nstock 0 0\nwaste 1 0\nattach 0 to 1", true}, // links of other piles do not count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Loaded l(c.text);
        // Checked before the deal as well, to show that the loader leaves the flag alone and that
        // the change comes from the deal.
        EXPECT_FALSE(l.Pile(0).noPlaceholder);
        l.Deal();
        EXPECT_EQ(l.Pile(0).noPlaceholder, c.noPlaceholder);
    }
    // A stock that is not the first pile is left alone.
    Loaded second("game t\ntableau 0 0\nstock 1 0");
    second.Deal();
    EXPECT_FALSE(second.Pile(1).noPlaceholder);
    EXPECT_FALSE(second.Pile(0).noPlaceholder);
}

// ---------------------------------------------------------------------------------------------
// The worked example of the definition language

const char* workedExample = "game Example Patience\n"
                            "type example\n"
                            "size 7 4\n"
                            "\n"
                            "build ascending samesuit startace\n"
                            "move topcardonly\n"
                            "win ascending samesuit totalcards:13\n"
                            "foundation 3 0\n"
                            "foundation 4 0\n"
                            "\n"
                            "build descending alternatecolor startking\n"
                            "move descending alternatecolor\n"
                            "tableau 0 1 vertical\n"
                            "tableau 1 1 vertical\n"
                            "\n"
                            "build allownone\n"
                            "move topcardonly\n"
                            "stock 5 0 maxredeals:2\n"
                            "waste 6 0 horizontal showcards:3\n"
                            "attach 5 to 4\n"
                            "adddeck 4 closed\n"
                            "shuffle 4\n"
                            "deal 4 to 2 1 open\n"
                            "deal 4 to 3 1\n"
                            "deal 4 to 3 1 open\n";

TEST(WorkedExample, Loads) {
    Loaded l(workedExample);
    EXPECT_TRUE(l.loadLog.empty());
    EXPECT_EQ(l.game.title, "Example Patience");
    EXPECT_EQ(l.game.type, "example");
    EXPECT_EQ(l.game.width, 7.5f);
    EXPECT_EQ(l.game.height, 4.5f);
    ASSERT_EQ(l.Piles(), 6);

    // One row for each pile in creation order, so the row index is both the index in the list and
    // the expected id.
    struct {
        const char* kind;
        float x, y;
        StackOrientation orientation;
        const char* rules;
    } piles[] = {
        {"Foundation", 3.25f, 0.25f, StackOrientation::Vertical,
         "ascending samesuit startace | topcardonly | ascending samesuit totalcards=13 | "},
        {"Foundation", 4.25f, 0.25f, StackOrientation::Vertical,
         "ascending samesuit startace | topcardonly | ascending samesuit totalcards=13 | "},
        {"Tableau", 0.25f, 1.25f, StackOrientation::Vertical,
         "descending alternatecolor startking | descending alternatecolor |  | "},
        {"Tableau", 1.25f, 1.25f, StackOrientation::Vertical,
         "descending alternatecolor startking | descending alternatecolor |  | "},
        {"Talon", 5.25f, 0.25f, StackOrientation::Vertical, "allownone | topcardonly |  | "},
        {"Waste", 6.25f, 0.25f, StackOrientation::Horizontal, "allownone | topcardonly |  | "},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        SolStack& p = l.Pile(i);
        EXPECT_EQ(p.KindName(), piles[i].kind);
        EXPECT_EQ(p.id, i);
        EXPECT_EQ(p.x, piles[i].x);
        EXPECT_EQ(p.y, piles[i].y);
        EXPECT_EQ(p.orientation, piles[i].orientation);
        EXPECT_EQ(Rules(p), piles[i].rules);
    }
    auto& stock = dynamic_cast<Talon&>(l.Pile(4));
    EXPECT_EQ(stock.maxRedeals, 2);
    // The stock line does not mention dealcount, so this is the value a Talon starts with.
    EXPECT_EQ(stock.dealCount, 1);
    EXPECT_EQ(stock.attachments, std::vector<Stack*>{&l.Pile(5)});
    EXPECT_EQ(l.Pile(5).showCards, 3);
    // No foundation line sets showcards. The 1 comes with the pile kind, while a tableau without
    // the field keeps -1.
    EXPECT_EQ(l.Pile(0).showCards, 1);
    // Links go one way: the stock lists the waste, but the waste does not list the stock.
    for (int i = 0; i < 6; ++i)
        if (i != 4) {
            EXPECT_TRUE(l.Pile(i).attachments.empty());
        }
    EXPECT_EQ(l.interpreter.initCommands,
              (std::vector<std::string>{"adddeck 4 closed", "shuffle 4", "deal 4 to 2 1 open",
                                        "deal 4 to 3 1", "deal 4 to 3 1 open"}));
}

TEST(WorkedExample, Deals) {
    // Two seeds show that the expectations below follow from the shuffle and do not hold for one
    // lucky order only.
    for (int32_t seed : {1, 12345}) {
        SCOPED_TRACE(seed);
        Loaded l(workedExample);
        EXPECT_TRUE(l.Deal(seed).empty());

        // The same deck shuffled by the same generator, dealt from the top.
        Stack deck;
        deck.AddDeck();
        Rand r(seed);
        deck.Shuffle(&r);
        // Holds the notations from the top of the shuffled deck down, so order[0] is the first
        // card dealt and order[3] is the top of the stock after three cards have left.
        std::vector<std::string> order;
        for (int i = deck.Count() - 1; i >= 0; --i)
            order.push_back(deck.cards[i]->GetNotation());

        EXPECT_EQ(l.Pile(0).Count(), 0);
        EXPECT_EQ(l.Pile(1).Count(), 0);
        EXPECT_EQ(Faces(l.Pile(2)), order[0]);
        // The deal without a face word comes first and lays order[1] face down; the one with
        // "open" then puts order[2] on top of it.
        EXPECT_EQ(Faces(l.Pile(3)), order[1] + "* " + order[2]);
        auto& stock = dynamic_cast<Talon&>(l.Pile(4));
        ASSERT_EQ(stock.Count(), 49);
        EXPECT_EQ(stock.CountCloseCards(), 49);
        EXPECT_EQ(stock.CardsAt(0).Print(), Repeat("??", 49));
        EXPECT_EQ(stock.TopCard()->GetNotation(), order[3]);
        EXPECT_EQ(l.Pile(5).Count(), 0);
        EXPECT_FALSE(stock.noPlaceholder); // pile 0 is no stock
        // The checks above build their expectation with the same Rand and Shuffle as the game, so
        // a change in either would go unnoticed there. These fixed cards pin the actual sequence:
        // from the top, DK goes to pile 2, then DQ face down and D5 open to pile 3.
        if (seed == 1) {
            // The deck shuffled with seed 1 ends "D5 DQ DK".
            EXPECT_EQ(Faces(l.Pile(2)), "DK");
            EXPECT_EQ(Faces(l.Pile(3)), "DQ* D5");
        }

        // The stock deals one card at a time to the waste, face up, and may be refilled twice.
        FeltTest::LogSilence quiet;
        int refills = 0;
        int deals = 0;
        while (stock.CanDeal()) {
            // Has to be read before the call, which changes the count. With an empty stock the
            // call only turns the waste back; with cards left it only deals.
            bool refill = stock.Count() == 0;
            stock.ReshuffleAndDeal();
            if (refill) {
                ++refills;
                EXPECT_EQ(stock.Count(), 49);
                // A refill restores the original order, so the card dealt first in the first pass
                // is on top again.
                EXPECT_EQ(stock.TopCard()->GetNotation(), order[3]);
            } else {
                ++deals;
                EXPECT_TRUE(l.Pile(5).TopCard()->open);
            }
            ASSERT_LT(deals, 1000);
        }
        EXPECT_EQ(refills, 2);
        // The first pass and two refilled ones, each dealing 49 single cards, make 147 deals.
        EXPECT_EQ(deals, 3 * 49);
        // After the last pass no refill is left, so all 49 cards stay on the waste.
        EXPECT_EQ(l.Pile(5).Count(), 49);

        // The rules as the pile kinds apply them.
        Stack ace("HA");
        EXPECT_FALSE(l.Pile(5).CanBuild(ace)); // allownone
        // lastFail names the rule that refused the latest attempt, so it has to be read right
        // after the CanBuild call it belongs to.
        EXPECT_EQ(l.Pile(5).buildRule.lastFail, "allowNone");
        EXPECT_TRUE(l.Pile(0).CanBuild(ace));
        Stack two("H2");
        EXPECT_FALSE(l.Pile(0).CanBuild(two));
        EXPECT_EQ(l.Pile(0).buildRule.lastFail, "startAce");
        // The argument is the position of the lowest card to be moved, counted from the bottom.
        // Position 0 is the closed card and position 1 the open one on top of it.
        EXPECT_FALSE(l.Pile(3).CanMove(0)); // face down
        EXPECT_TRUE(l.Pile(3).CanMove(1));
    }
}

// ---------------------------------------------------------------------------------------------
// Odd definitions (tests/data/definitions)

std::string ReadFixture(const std::string& name) {
    // Binary mode keeps "\r\n" as it is on platforms that would otherwise translate line ends. A
    // missing file is reported by the check below, and the function still returns an empty string,
    // so the calling test goes on and may fail further down too.
    std::ifstream file(std::string(FELT_TEST_DATA) + "/definitions/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// An editor or a checkout may silently change line ends, drop a byte order mark or add a final
// line break. The fixture tests would then still pass without covering what they are meant for, so
// the bytes are checked here.
TEST(Definitions, FixtureBytesAreIntact) {
    EXPECT_NE(ReadFixture("crlf-endings.txt").find("\r\n"), std::string::npos);
    std::string tail = ReadFixture("no-trailing-newline.txt");
    // Fatal because back() on an empty string is undefined.
    ASSERT_FALSE(tail.empty());
    EXPECT_NE(tail.back(), '\n');
    EXPECT_TRUE(ReadFixture("utf8-bom.txt").starts_with("\xEF\xBB\xBF"));
    EXPECT_TRUE(ReadFixture("empty.txt").empty());
}

TEST(Definitions, UnknownKeyword) {
    Loaded l(ReadFixture("unknown-keyword.txt"));
    EXPECT_EQ(l.game.title, "Unknown Keywords");
    EXPECT_EQ(l.game.type, "test");
    EXPECT_EQ(l.game.width, 3.5f);
    EXPECT_EQ(l.game.height, 2.5f);
    // Messages come in file order and show both forms, "?" for the refused pile and "?: " for the
    // rest. "shufle 0" is unknown at load, but "shuffled 0" begins like a command and is reported
    // only by the deal.
    EXPECT_EQ(l.loadLog,
              (std::vector<std::string>{"?: sparkle 1 2", "?foundations 1 1", "?: # not a comment",
                                        "?: shufle 0", "?: attach 1 to 7"}));
    ASSERT_EQ(l.Piles(), 2);
    EXPECT_EQ(Rules(l.Pile(0)), "samesuit |  |  | ");
    EXPECT_EQ(Rules(l.Pile(1)), " |  |  | "); // the unhandled line ended the group
    EXPECT_EQ(l.Pile(0).attachments, std::vector<Stack*>{&l.Pile(1)});
    EXPECT_EQ(l.interpreter.initCommands, (std::vector<std::string>{"adddeck 0", "shuffled 0"}));
    EXPECT_EQ(l.Deal(), std::vector<std::string>{"unhandled command shuffled 0"});
    EXPECT_EQ(l.Pile(0).Count(), 52);
    EXPECT_EQ(l.Pile(0).cards[0]->GetNotation(), "CA"); // not shuffled
}

TEST(Definitions, CrlfEndings) {
    std::string crlf = ReadFixture("crlf-endings.txt");
    // The same text without carriage returns, so both kinds of line ends go through identical
    // checks and must give the same game.
    std::string lf;
    for (char c : crlf)
        if (c != '\r') lf += c;
    Loaded a(crlf), b(lf);
    for (Loaded* l : {&a, &b}) {
        EXPECT_TRUE(l->loadLog.empty());
        EXPECT_EQ(l->game.title, "CRLF Endings");
        EXPECT_EQ(l->game.type, "test");
        EXPECT_EQ(l->game.width, 2.5f);
        EXPECT_EQ(l->game.height, 1.5f);
        ASSERT_EQ(l->Piles(), 3);
        EXPECT_EQ(Rules(l->Pile(0)),
                  "descending alternatecolor startking | descending alternatecolor |  | ");
        EXPECT_EQ(Rules(l->Pile(1)), Rules(l->Pile(0)));
        EXPECT_EQ(Rules(l->Pile(2)), " |  |  | ");
        EXPECT_EQ(l->Pile(2).KindName(), "Talon");
        EXPECT_EQ(l->Pile(2).y, 1.25f);
        EXPECT_EQ(l->Pile(2).attachments, std::vector<Stack*>{&l->Pile(0)});
        EXPECT_EQ(l->interpreter.initCommands,
                  (std::vector<std::string>{"adddeck 2 closed", "shuffle 2", "deal 2 to 0 1 open",
                                            "deal 2 to 1 2 open"}));
        EXPECT_TRUE(l->Deal(1).empty());
        // The seed 1 deck again: DK is on top and goes to pile 0, then DQ and D5 go to pile 1.
        // Both deal commands end in "open", so no card is marked as closed.
        EXPECT_EQ(Faces(l->Pile(0)), "DK");
        EXPECT_EQ(Faces(l->Pile(1)), "DQ D5");
        EXPECT_EQ(l->Pile(2).CountCloseCards(), 49);
    }
}

TEST(Definitions, NoTrailingNewline) {
    Loaded l(ReadFixture("no-trailing-newline.txt"));
    EXPECT_TRUE(l.loadLog.empty());
    ASSERT_EQ(l.Piles(), 2);
    // The last line has no line break after it and must still be stored. If it were lost, pile 1
    // would stay empty and pile 0 would keep 13 cards instead of 10.
    EXPECT_EQ(l.interpreter.initCommands.back(), "deal 0 to 1 3 open");
    l.Deal();
    EXPECT_EQ(l.Pile(0).Count(), 10);
    EXPECT_EQ(Faces(l.Pile(1)), "HK HQ HJ");
}

TEST(Definitions, NoGameLine) {
    Loaded l(ReadFixture("no-game-line.txt"));
    EXPECT_TRUE(l.loadLog.empty());
    EXPECT_EQ(l.Piles(), 0);
    EXPECT_TRUE(l.interpreter.initCommands.empty());
    EXPECT_EQ(l.game.title, "");
    // Type and size come from the header pass, which needs no game line, so a game without any
    // pile can still have both.
    EXPECT_EQ(l.game.type, "orphan");
    EXPECT_EQ(l.game.width, 4.5f);
    EXPECT_EQ(l.game.height, 3.5f);
    EXPECT_TRUE(l.Deal().empty());
    // Dealing a game without piles is valid and still calls the update hook once.
    EXPECT_EQ(l.game.updates, 1);
}

TEST(Definitions, LinesBeforeGame) {
    Loaded l(ReadFixture("lines-before-game.txt"));
    EXPECT_TRUE(l.loadLog.empty());
    EXPECT_EQ(l.game.title, "Lines Before Game");
    ASSERT_EQ(l.Piles(), 1);
    // Position 0.25 is a written 0, and the empty rule sets show that no rule from above the game
    // line has reached this pile.
    EXPECT_EQ(l.Pile(0).x, 0.25f);
    EXPECT_EQ(Rules(l.Pile(0)), " |  |  | ");
    EXPECT_EQ(l.interpreter.initCommands, std::vector<std::string>{"addsuit 0 clubs open"});
    l.Deal();
    EXPECT_EQ(Faces(l.Pile(0)), Suit13('C', true));
}

TEST(Definitions, Utf8ByteOrderMark) {
    // Text decoding drops a leading byte order mark, so the first line is the game line.
    Loaded l(ReadFixture("utf8-bom.txt"));
    // If the mark stayed in front of the first line, that line would not begin with "game", the
    // body would never start and there would be no pile to check.
    EXPECT_TRUE(l.loadLog.empty());
    EXPECT_EQ(l.game.title, "Byte Order Mark");
    ASSERT_EQ(l.Piles(), 1);
    l.Deal();
    EXPECT_EQ(Faces(l.Pile(0)), Suit13('D', true));
}

TEST(Definitions, UpperCaseAndIndentation) {
    Loaded l(ReadFixture("upper-case-and-indentation.txt"));
    EXPECT_TRUE(l.loadLog.empty());
    EXPECT_EQ(l.game.title, "GAME Mixed Case Title"); // the keyword goes only in lower case
    // Unlike the title, the type is lower-cased, so it comes out the same however it is written.
    EXPECT_EQ(l.game.type, "solitaire");
    EXPECT_EQ(l.game.width, 2.5f);
    EXPECT_EQ(l.game.height, 1.5f);
    ASSERT_EQ(l.Piles(), 2);
    EXPECT_EQ(l.Pile(0).KindName(), "Tableau");
    EXPECT_EQ(l.Pile(0).y, 1.25f);
    EXPECT_EQ(Rules(l.Pile(0)), "descending alternatecolor |  |  | ");
    EXPECT_EQ(Rules(l.Pile(1)), "descending alternatecolor |  |  | ");
    EXPECT_EQ(l.Pile(1).showCards, 2);
    EXPECT_EQ(l.interpreter.initCommands, std::vector<std::string>{"adddeck 0 open"});
    l.Deal();
    EXPECT_EQ(l.Pile(0).CountOpenCards(), 52);
}

TEST(Definitions, TabSeparatedWords) {
    Loaded l(ReadFixture("tab-separated-words.txt"));
    // Words are split at spaces and not at tabs, so the whole line counts as one word. It starts
    // like a pile line but names no known kind and is refused.
    EXPECT_EQ(l.loadLog, std::vector<std::string>{"?tableau\t0\t0"});
    ASSERT_EQ(l.Piles(), 2);
    EXPECT_EQ(l.Pile(0).x, 1.25f);
    EXPECT_EQ(Rules(l.Pile(0)), " |  |  | ");
    EXPECT_EQ(Rules(l.Pile(1)), "samesuit |  |  | "); // "build\tsamesuit" is a build rule line
}

TEST(Definitions, Empty) {
    Loaded l(ReadFixture("empty.txt"));
    EXPECT_TRUE(l.loadLog.empty());
    EXPECT_EQ(l.Piles(), 0);
    EXPECT_EQ(l.game.title, "");
    EXPECT_EQ(l.game.width, 0);
    // A deal with neither piles nor commands must run through without a message.
    EXPECT_TRUE(l.Deal().empty());
}

TEST(Definitions, GameLineTwice) {
    Loaded l(ReadFixture("game-line-twice.txt"));
    EXPECT_TRUE(l.loadLog.empty());
    // A later game line replaces the title but does not restart the body, so piles created so far
    // stay and numbering goes on.
    EXPECT_EQ(l.game.title, "Second Title");
    ASSERT_EQ(l.Piles(), 2);
    EXPECT_EQ(l.Pile(1).x, 1.25f);
    EXPECT_EQ(l.Pile(1).id, 1);
}

TEST(Definitions, BadDealCommands) {
    Loaded l(ReadFixture("bad-deal-commands.txt"));
    EXPECT_TRUE(l.loadLog.empty());
    ASSERT_EQ(l.Piles(), 2);
    // All command lines are stored, good or bad, because nothing but the start of the line is
    // looked at while loading.
    EXPECT_EQ(l.interpreter.initCommands.size(), 23u);
    // Of the 23 commands a single one is reported, the one whose first word is unknown. Known
    // commands with unusable arguments are passed over without a message.
    EXPECT_EQ(l.Deal(), std::vector<std::string>{"unhandled command dealer 0 to 1"});
    EXPECT_EQ(l.Pile(0).Count(), 0);
    EXPECT_EQ(Faces(l.Pile(1)), "HA");
    EXPECT_TRUE(l.Pile(0).noPlaceholder); // a lone stock first in the list
}

TEST(Definitions, EveryFixtureLoadsThroughTheGame) {
    // The same files through SolGame::LoadFile, which trims and lower-cases each line first.
    FeltTest::LogSilence quiet;
    for (const char* name :
         {"unknown-keyword.txt", "crlf-endings.txt", "no-trailing-newline.txt", "no-game-line.txt",
          "lines-before-game.txt", "utf8-bom.txt", "upper-case-and-indentation.txt",
          "tab-separated-words.txt", "empty.txt", "game-line-twice.txt", "bad-deal-commands.txt"}) {
        SCOPED_TRACE(name);
        SolGame game;
        // Loading succeeds for all of these files, including the empty one and the one without a
        // game line. A true result therefore does not mean that the game has piles.
        EXPECT_TRUE(game.LoadFile(std::string(FELT_TEST_DATA) + "/definitions/" + name));
        Loaded direct(ReadFixture(name));
        // Compares the number of piles from both ways of loading. Titles, rules and commands are
        // checked only for the direct way, in the tests above.
        EXPECT_EQ(game.stacks.size(), direct.game.stacks.size());
    }
}

} // namespace
