// Deal codes: what a player types back gives the same game and seed; a wrong code says why.

#include "GameFixtures.h"
#include "engine/game/DealCode.h"

#include <gtest/gtest.h>

#include <set>

using namespace SolitaireEngine;
using namespace FeltGameTests;

namespace {

// The collection that codes are decoded against. It leaves out "yukon.txt", which the test of
// wrong codes relies on.
const std::vector<std::string> games = {"klondike.txt", "freecell.txt", "spider.txt"};

TEST(DealCode, EverySeedRoundTripsForEveryGame) {
    // The values sit at edges: 32 and 1024 are powers of 32, the number of symbols a code can use,
    // and the last three reach the ends of the signed range and a negative seed.
    const int32_t seeds[] = {1, 31, 32, 167, 1023, 1024, 99999, INT32_MAX, INT32_MIN, -1};
    for (const std::string& game : games)
        for (int32_t seed : seeds) {
            const std::string code = DealCode::Encode(game, seed);
            DealCode::Decoded d = DealCode::Decode(code, games);
            EXPECT_TRUE(d.Ok()) << code << ": " << d.error;
            EXPECT_EQ(d.game, game) << code;
            EXPECT_EQ(d.seed, seed) << code;
        }
}

TEST(DealCode, BankSeedsGiveShortCodesAndAnySeedFitsInEleven) {
    EXPECT_EQ(DealCode::Encode("klondike.txt", 167).size(), 7u); // "XXXX-XX"
    EXPECT_EQ(DealCode::Encode("klondike.txt", -1).size(), 13u); // 11 symbols and 2 dashes
    const std::string code = DealCode::Encode("klondike.txt", -1);
    // Without these four letters, 32 of the 36 letters and digits remain.
    for (char c : code)
        EXPECT_EQ(std::string("ILOU").find(c), std::string::npos) << code;
}

TEST(DealCode, ReadsAsPlayersTypeIt) {
    const std::string code = DealCode::Encode("freecell", 4242); // the name without ".txt"
    std::string typed;
    // Retypes the code as a player might: no dashes, small letters, a space after each symbol, "o"
    // for zero and "l" for one.
    for (char c : code) {
        if (c == '-') continue;
        char lower = char(std::tolower(static_cast<unsigned char>(c)));
        typed += c == '0' ? 'o' : c == '1' ? 'l' : lower;
        typed += ' ';
    }
    DealCode::Decoded d = DealCode::Decode(typed, games);
    ASSERT_TRUE(d.Ok()) << typed << ": " << d.error;
    EXPECT_EQ(d.game, "freecell.txt");
    EXPECT_EQ(d.seed, 4242);
}

TEST(DealCode, WrongCodesSayWhatIsWrong) {
    const std::string good = DealCode::Encode("spider.txt", 777);
    std::string mistyped = good;
    // The replacement is a symbol that codes do use, so the error must come from the check and not
    // from an unknown letter.
    mistyped[1] = mistyped[1] == 'A' ? 'B' : 'A';
    std::string swapped = good;
    // Index 4 is the dash, so these are the first two symbols after it. If they are equal the swap
    // changes nothing, and the next line changes one instead.
    std::swap(swapped[5], swapped[6]);
    if (swapped == good) swapped[5] = swapped[5] == 'A' ? 'B' : 'A';
    // Encoding needs no collection, so a code can be made for a game that Decode will not find.
    const std::string otherGame = DealCode::Encode("yukon.txt", 777);
    struct Case {
        std::string code;
        std::string error;
    } cases[] = {
        {"", "A deal code has 5 to 11 letters and digits"},
        {"AB-CD", "A deal code has 5 to 11 letters and digits"}, // four symbols
        {"ABCD-EFGH-JKMN", "A deal code has 5 to 11 letters and digits"},
        {"ABCU-7", "\"U\" is not used in deal codes"},
        {"AB#D-7", "\"#\" is not used in deal codes"},
        {"ZZZZ-ZZZZ-ZZZ", "The deal number of this code is too large"},
        {mistyped, "This code has a typing mistake"},
        {otherGame, "This code is for a game that is not in this collection"},
    };
    for (const Case& c : cases) {
        DealCode::Decoded d = DealCode::Decode(c.code, games);
        EXPECT_EQ(d.error, c.error) << c.code;
        EXPECT_TRUE(d.game.empty()) << c.code;
    }
    // A swap is caught by the check or reads as another deal of the same game, never silently
    // as this one.
    DealCode::Decoded d = DealCode::Decode(swapped, games);
    EXPECT_TRUE(!d.Ok() || d.seed != 777) << swapped;
}

TEST(DealCode, EveryListedGameHasItsOwnCode) {
    const std::vector<std::string> files = ListedFiles();
    ASSERT_FALSE(files.empty());
    std::set<uint32_t> ids;
    for (const std::string& file : files) {
        // Two files with the same id could not be told apart when a code is read back, so decoding
        // is also tried against the whole list.
        EXPECT_TRUE(ids.insert(DealCode::GameId(file)).second) << file << " shares its code";
        DealCode::Decoded d = DealCode::Decode(DealCode::Encode(file, 5), files);
        EXPECT_EQ(d.game, file);
    }
}

} // namespace
