/*
 * Feeds literal game lists to ParseGameList and compares the entries it returns, flattened to
 * strings, with the expected ones, so field splitting, skipped lines and order are checked
 * together.
 */
#include "GameList.h"

#include <gtest/gtest.h>

#include <string>

using namespace FeltCli;

namespace {

// Entries as "file|title|type", one per element, to compare whole results at once.
std::vector<std::string> Listed(std::string_view text) {
    std::vector<std::string> out;
    // Entries keep the parser's order, so a wrong sort fails the comparison just as a wrong field
    // does.
    for (const GameEntry& e : ParseGameList(text))
        out.push_back(std::string(e.file) + "|" + std::string(e.title) + "|" + std::string(e.type));
    return out;
}

struct ListCase {
    const char* what;
    std::string_view text;
    std::vector<std::string> entries;
};

} // namespace

TEST(GameList, ParsesAndSortsLikeTheSelection) {
    // In the third case the lines have 2, 4, 3, 1, 3 and 1 fields; only the two with 3 remain, and
    // the one starting with a tab sorts before "c.txt".
    const ListCase cases[] = {
        {"empty list", "", {}},
        {"sorted by the whole line",
         "spider.txt\tSpider\tspider\nfreecell.txt\tFreeCell\tfreecell\nklondike."
         "txt\tKlondike\tklondike\n",
         {"freecell.txt|FreeCell|freecell", "klondike.txt|Klondike|klondike",
          "spider.txt|Spider|spider"}},
        {"other field counts skipped; two tabs alone are three empty fields",
         "a.txt\tA\nb.txt\tB\tb\textra\nc.txt\tC\tc\n\n\t\t\nd.txt",
         {"||", "c.txt|C|c"}},
        {"carriage return kept in the type", "k.txt\tK\tk\r\n", {"k.txt|K|k\r"}},
        {"empty fields still count", "x.txt\t\tpatience", {"x.txt||patience"}},
        {"no final line feed needed", "z.txt\tZ\tz", {"z.txt|Z|z"}},
    };
    for (const ListCase& c : cases)
        EXPECT_EQ(Listed(c.text), c.entries) << c.what;
}
