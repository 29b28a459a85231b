// The definition loader fed random and mangled text: it must never fail, crash or leak (the test
// runs under AddressSanitizer and UndefinedBehaviorSanitizer in CI), it logs only the entries
// the loader defines, and a deal depends only on the text and the seed.

#include "engine/base/Text.h"
#include "engine/base/Utility.h"
#include "engine/cards/Rand.h"
#include "engine/game/SolGame.h"
#include "engine/rules/Interpreter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace SolitaireEngine;

namespace {

// Generates random game definitions, whole and damaged, and pushes them through loading, dealing
// and play while checking what must hold for any text. Source supplies the draws; Line builds one
// line from the word lists, Definition joins lines into a text and Mangle damages its bytes.
// Checker.Run judges one input and reads the log its caller collects, so the log sink must be
// installed before Run and put back before the checker goes away. The second test sends the same
// kind of texts through SolGame, and the third compares two generators with one seed.
constexpr int inputCount = 3000;
constexpr int32_t fuzzSeed = 20240601;

class QuietGame : public SolGame {
public:
    void OnUpdate() override {}
};

// Draws from the engine's own generator: its sequence is the same on every platform.
class Source {
public:
    explicit Source(int32_t seed) : r(seed) {}
    // Yields 0 to n - 1, as the index in Pick requires. A bound of zero or less gives 0 without a
    // draw, so the generator does not advance.
    int Below(int n) { return n <= 0 ? 0 : r.Next(n); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T, std::size_t N> const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }

private:
    Rand r;
};

const char* const pileWords[] = {"stock",   "talon",  "foundation", "waste",    "reserve",
                                 "tableau", "cell",   "freecell",   "discard",  "foundations",
                                 "Tableau", "stock2", "cellar",     "freecells"};
const char* const ruleWords[] = {"build",   "move",   "win",    "dealrule",
                                 "candeal", "winner", "builder"};
const char* const flags[] = {
    "allownone",      "ascending",     "descending",        "samesuit",
    "samerank",       "samecolor",     "alternatecolor",    "startking",
    "startace",       "startany",      "startbasecard",     "ascendingordescending",
    "entirecolumn",   "wrapkingace",   "emptylinks",        "noemptylinks",
    "singlecardonly", "topcardonly",   "firstcardonly",     "hidden",
    "autofill",       "noplaceholder", "openwhenuncovered", "vertical",
    "horizontal"};
// With id in the list a definition can try to give a pile another id, while Run still demands that
// each id equals the pile's position.
const char* const integers[] = {"totalcards", "maxcards",   "totalvalue", "showcards",
                                "id",         "maxredeals", "dealcount",  "reshufflecount"};
const char* const commandWords[] = {"adddeck", "addsuit",  "addcard", "removecard", "shuffle",
                                    "deal",    "shuffled", "dealer",  "addcards"};
const char* const suitWords[] = {"hearts", "diamonds", "spades", "clubs", "x", "", "blackclubs"};
const char* const faceWords[] = {"open", "closed", "down", "OPEN", ""};
// Number, Line and Mangle all draw from here. 2147483647 and -2147483648 are the limits of a
// 32-bit int, and the run of nines does not fit in 64 bits.
const char* const junk[] = {"",
                            " ",
                            "\t",
                            "\r",
                            "x",
                            "-",
                            "+",
                            ":",
                            "::",
                            "1e9",
                            "nan",
                            "inf",
                            "-0",
                            "1.5",
                            "..",
                            "\x01",
                            "\xFF",
                            "\xEF\xBB\xBF",
                            "#",
                            "99999999999999999999",
                            "-2147483648",
                            "2147483647",
                            "game",
                            "to"};

// Small values dominate, so that many of them name a pile that exists. Case 1 gives -3 to 4, and
// case 3 something that may not be a number.
std::string Number(Source& s) {
    switch (s.Below(6)) {
    case 0:
        return std::to_string(s.Below(8));
    case 1:
        return std::to_string(s.Below(8) - 3);
    case 2:
        return std::to_string(s.Below(3)) + "." + std::to_string(s.Below(100));
    case 3:
        return s.Pick(junk);
    case 4:
        return std::to_string(s.Below(60));
    default:
        return std::to_string(s.Below(14));
    }
}

// Adds none to four keywords, each with its own leading space, so that callers can append the
// result directly to a line.
std::string Keywords(Source& s) {
    std::string text;
    int n = s.Below(5);
    for (int i = 0; i < n; ++i) {
        text += ' ';
        if (s.Chance(70))
            text += s.Pick(flags);
        else
            text += std::string(s.Pick(integers)) + (s.Chance(80) ? ":" : ": ") + Number(s);
    }
    return text;
}

std::string Line(Source& s) {
    // The repeated labels are weights: of 13 draws, four give a pile line, two a rule, three a
    // command, and one each an attach line, a header, an empty line and loose junk.
    switch (s.Below(13)) {
    case 0:
    case 1:
    case 2:
    case 12: {
        std::string line = s.Pick(pileWords);
        int coordinates = s.Below(4);
        for (int i = 0; i < coordinates; ++i) {
            line += ' ';
            line += Number(s);
        }
        return line + Keywords(s);
    }
    case 3:
    case 4:
        return std::string(s.Pick(ruleWords)) + Keywords(s);
    case 5:
    case 6:
    case 7: {
        std::string line = s.Pick(commandWords);
        int words = s.Below(7);
        // Positions follow the form deal 0 to 2 3 open: words 1 and 3 lean to pile numbers, later
        // ones to a face. The "to" comes only from junk, so a complete deal is rare here and
        // Definition adds a core.
        for (int i = 1; i <= words; ++i) {
            line += ' ';
            if ((i == 1 || i == 3) && s.Chance(60))
                line += std::to_string(s.Below(6)); // a pile that likely exists
            else if (i == 2 && s.Chance(60))
                line += s.Pick(suitWords);
            else if (i >= 4 && s.Chance(50))
                line += s.Pick(faceWords);
            else
                line += s.Chance(80) ? Number(s) : std::string(s.Pick(junk));
        }
        return line;
    }
    case 8:
        return "attach " + Number(s) + (s.Chance(80) ? " to " : " ") + Number(s);
    case 9: {
        const char* headers[] = {"game ", "type ", "size ", "Game ", "gamex", "type", "size"};
        return std::string(s.Pick(headers)) + Number(s) + " " + Number(s);
    }
    case 10:
        return "";
    default: {
        std::string line;
        int n = s.Below(4);
        for (int i = 0; i < n; ++i)
            line += std::string(s.Pick(junk)) + (s.Chance(50) ? " " : "");
        return line;
    }
    }
}

std::string Definition(Source& s) {
    std::string text;
    if (s.Chance(10)) text += "\xEF\xBB\xBF";
    if (s.Chance(10)) text += Line(s) + "\n"; // a line before the header
    if (s.Chance(90)) text += "game Fuzz " + std::to_string(s.Below(1000)) + "\n";
    int lines = s.Below(40);
    const char* endings[] = {"\n", "\n", "\n", "\r\n", "\n\n", " \n", "\t\n"};
    // Some inputs carry a playable core among the random lines, so that deals have cards to move.
    int core = s.Chance(35) ? s.Below(lines + 1) : -1;
    // Runs one step past the last line, so that a core at position lines, the end of the text, is
    // still written. With core at -1 the comparison never matches.
    for (int i = 0; i <= lines; ++i) {
        if (i == core)
            text += "build descending alternatecolor\nstock 0 0 dealcount:" +
                    std::to_string(s.Below(4)) +
                    "\nwaste 1 0\ntableau 2 0\nattach 1 to 0\n"
                    "attach 2 to 0\nadddeck 0 closed\nshuffle 0\ndeal 0 to 2 3 open\n";
        if (i < lines)
            text += Line(s) + (s.Chance(95) ? std::string(s.Pick(endings)) : std::string(" "));
    }
    return text;
}

// Byte-level damage to a text.
void Mangle(Source& s, std::string& text) {
    int edits = 1 + s.Below(6);
    for (int e = 0; e < edits; ++e) {
        // The position is drawn afresh for each edit because the edits before it may have changed
        // the length. It lies at 0 to size - 1, or at 0 when nothing is left.
        std::size_t at =
            text.empty() ? 0 : static_cast<std::size_t>(s.Below(static_cast<int>(text.size())));
        switch (s.Below(7)) {
        case 0:
            text.insert(at, 1, static_cast<char>(s.Below(256)));
            break;
        case 1:
            if (!text.empty()) text.erase(at, static_cast<std::size_t>(1 + s.Below(8)));
            break;
        case 2:
            if (!text.empty()) text[at] = static_cast<char>(s.Below(256));
            break;
        case 3:
            text.insert(at, s.Pick(junk));
            break;
        case 4:
            text.resize(at);
            break;
        case 5: {
            // Repeats up to 40 bytes from the position on: "abc" at 1 becomes "abcbc". substr
            // makes a copy first, so the insert does not read from the text it is shifting.
            std::size_t len = std::min<std::size_t>(text.size() - std::min(at, text.size()), 40);
            text.insert(at, text.substr(at, len));
            break;
        }
        default:
            for (std::size_t i = at; i < text.size() && i < at + 20; ++i)
                if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 32);
            break;
        }
    }
}

std::string RandomBytes(Source& s) {
    std::string text(static_cast<std::size_t>(s.Below(400)), '\0');
    // Separators get 30 in 100 so that the noise still breaks into lines and words. Below(5)
    // covers the five characters and leaves out the literal's closing zero; the other draws can
    // give any byte, zero included.
    for (char& c : text)
        c = static_cast<char>(s.Chance(30) ? "\n \r\t:"[s.Below(5)] : s.Below(256));
    return text;
}

// Every pile, its cards with their faces and its links, as one text.
std::string Snapshot(const SolGame& game) {
    std::string text;
    for (const auto& pile : game.stacks) {
        text += std::string(pile->KindName()) + ":";
        for (const auto& c : pile->cards)
            text += std::to_string(c->GetHash()) + ",";
        text += "|";
        // Links are written as positions, not addresses, and in their stored order, so two deals
        // compare equal when they link the same piles.
        for (const Stack* a : pile->attachments)
            for (std::size_t i = 0; i < game.stacks.size(); ++i)
                if (game.stacks[i].get() == a) text += std::to_string(i) + ",";
        text += "\n";
    }
    return text;
}

struct Checker {
    int failures = 0;
    // Filled by the sink that the test installs, not by Checker; Run clears it before each stage
    // it judges.
    std::vector<std::string> log;

    void Check(bool ok, const std::string& what, const std::string& text) {
        // Stops reporting after ten failures, so that one bad input cannot flood the output.
        // ADD_FAILURE does not end the test, so Run goes on to its later checks.
        if (ok || failures >= 10) return;
        ++failures;
        ADD_FAILURE() << what << "\ninput (" << text.size() << " bytes): \"" << text << "\"";
    }

    // One input: load, deal twice, play with the piles.
    void Run(const std::string& text, int32_t seed) {
        QuietGame game;
        Interpreter interpreter(&game);
        log.clear();
        Check(interpreter.LoadText(text), "LoadText returned false", text);
        for (const std::string& entry : log)
            Check(entry.starts_with("?"), "unexpected load log entry: " + entry, text);
        Check(Interpreter::ExtractGameInfo(game, text), "ExtractGameInfo returned false", text);

        for (std::size_t i = 0; i < game.stacks.size(); ++i) {
            Check(game.stacks[i]->id == static_cast<int32_t>(i), "id is not the position", text);
            for (const Stack* a : game.stacks[i]->attachments) {
                bool known = false;
                for (const auto& p : game.stacks)
                    known |= p.get() == a;
                Check(known, "attachment outside the game", text);
            }
        }
        for (const std::string& command : interpreter.initCommands)
            Check(!command.empty() && command == Text::Lower(Text::Trim(command)),
                  "stored command not lower case and trimmed", text);

        // Both deals run on the same game, each with a new generator from the same seed. The
        // second starts from the piles as the first left them, so cards already lying there must
        // not change the result.
        std::string snapshots[2];
        for (std::string& snapshot : snapshots) {
            log.clear();
            Rand r(seed);
            interpreter.RunInitCommands(&r);
            for (const std::string& entry : log)
                Check(entry.starts_with("unhandled command "),
                      "unexpected deal log entry: " + entry, text);
            snapshot = Snapshot(game);
        }
        Check(snapshots[0] == snapshots[1], "the same seed dealt differently", text);

        // Every card of a deal is a real card, and no card object lies in two places.
        std::set<const Card*> seen;
        for (const auto& pile : game.stacks) {
            for (const auto& c : pile->cards) {
                Check(c->IsValid(), "blank card dealt", text);
                Check(seen.insert(c.get()).second, "card object in two places", text);
            }
        }

        // The rules and the stock on whatever the definition made.
        for (const auto& pile : game.stacks) {
            int n = pile->Count();
            // Tries the first, middle and last index and one step outside on each side; for an
            // empty pile that is just -1 and 0. The answers are ignored, as only the calls
            // themselves are on trial.
            for (int idx : {-1, 0, n / 2, n - 1, n}) {
                pile->CanMove(idx);
                for (const auto& other : game.stacks) {
                    Stack run = pile->CardsAt(idx);
                    other->CanBuild(run);
                }
            }
            pile->CheckWin();
            Utility::PrintObject(pile->buildRule);
            Utility::PrintObject(*pile);
            if (auto* talon = dynamic_cast<Talon*>(pile.get())) {
                // A stock that may refill without limit can keep CanDeal true, so eight steps
                // bound the loop.
                for (int i = 0; i < 8 && talon->CanDeal(); ++i)
                    talon->ReshuffleAndDeal();
            }
        }
        int cards = 0;
        for (const auto& pile : game.stacks)
            cards += pile->Count();
        // Dealing and refilling should only move cards between piles, so the total must still
        // equal the number of distinct cards seen before play.
        Check(cards == static_cast<int>(seen.size()), "the stock lost or made cards", text);
    }
};

TEST(LoaderFuzz, RandomAndMangledDefinitions) {
    Checker checker;
    auto previous =
        Utility::SetLogSink([&checker](std::string_view e) { checker.log.emplace_back(e); });
    Source source(fuzzSeed);
    for (int i = 0; i < inputCount && checker.failures == 0; ++i) {
        std::string text;
        // Of ten inputs one is raw bytes, three are damaged definitions and six are left whole:
        // 300, 900 and 1800 of the 3000.
        switch (i % 10) {
        case 0:
            text = RandomBytes(source);
            break;
        case 1:
        case 2:
        case 3:
            text = Definition(source);
            Mangle(source, text);
            break;
        default:
            text = Definition(source);
            break;
        }
        checker.Run(text, 1 + source.Below(1000000));
    }
    // Put back before checker is destroyed, since the sink refers to it. Nothing in the loop
    // returns early, so this line is reached.
    Utility::SetLogSink(std::move(previous));
    EXPECT_EQ(checker.failures, 0);
}

TEST(LoaderFuzz, ThroughTheGameCore) {
    // The same kind of texts through SolGame, the way the table loads and deals a game.
    auto previous = Utility::SetLogSink({});
    Source source(fuzzSeed + 1);
    for (int i = 0; i < 300; ++i) {
        std::string text = Definition(source);
        if (i % 3 == 0) Mangle(source, text);
        SolGame game;
        EXPECT_TRUE(game.LoadText(text));
        EXPECT_TRUE(game.NewGame(1 + source.Below(1000)));
        std::string first = Snapshot(game);
        // Restart must bring back the deal of the last NewGame, so its snapshot has to match the
        // one taken before.
        game.Restart();
        EXPECT_EQ(Snapshot(game), first);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "input: \"" << text << "\"";
            break;
        }
    }
    Utility::SetLogSink(std::move(previous));
}

TEST(LoaderFuzz, TheInputsAreFixed) {
    // The generator of the inputs is the deal generator, so the inputs are the same everywhere.
    Source a(fuzzSeed), b(fuzzSeed);
    // Each source advances on its own, so one extra draw on either side would part the texts that
    // follow.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(Definition(a), Definition(b));
}

} // namespace
