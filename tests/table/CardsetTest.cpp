/*
 * Checks the tables that turn a card code into a position on a card set's sheet. LoadIndices picks
 * a table by name and fills the set; GetIndex and the index operator then read from it. Unknown
 * names and codes outside the table have defined results, and the log shows which tables were
 * built.
 */
#include "Fixture.h"

#include "table/Cardset.h"

using SolitaireEngine::Cardset;

TEST_F(FrontendTest, CardsetTablesMapCardsToTheirSheetPositions) {
    struct Case {
        const char* table;
        size_t entries;
        std::vector<std::pair<int, int>> lookups;
    };
    const Case cases[] = {
        {"cardset2",
         56,
         {{0, 0}, {26, 39}, {39, 26}, {52, 52}, {53, 53}, {54, 54}, {55, 0}, {13, 13}}},
        {"cardset3", 56, {{26, 39}, {39, 26}, {54, 54}}},
        {"cardset6", 56, {{26, 39}, {39, 26}, {53, 53}}},
        {"cardset1", 52, {{0, 26}, {26, 39}, {39, 0}, {52, 26}, {13, 13}, {51, 12}}},
        {"cardset5", 56, {{26, 26}, {39, 39}, {52, 52}}},
    };
    for (const Case& c : cases) {
        Cardset set;
        // Loading has to come first, since the lookups below read the table it fills.
        EXPECT_EQ(set.LoadIndices(c.table).size(), c.entries) << c.table;
        for (auto [code, position] : c.lookups) {
            EXPECT_EQ(set.GetIndex(code), position) << c.table << " code " << code;
            EXPECT_EQ(set[code], position);
        }
    }
    Cardset four;
    four.LoadIndices("cardset4");
    for (int k = 0; k <= 54; ++k)
        EXPECT_EQ(four.GetIndex(k), k);
}

TEST_F(FrontendTest, CardsetCodesOutsideTheTableReadEntryZero) {
    Cardset set;
    set.LoadIndices("cardset1");
    // Entry zero of this table is 26, which tells it apart from a plain result of 0.
    EXPECT_EQ(set.GetIndex(-1), 26);
    EXPECT_EQ(set.GetIndex(1000), 26);
    EXPECT_EQ(set.GetIndex(Cardset::shadow), 26);
}

TEST_F(FrontendTest, CardsetLogsItsBuildersAndFallsBackToTheFirstTable) {
    Cardset set;
    set.LoadIndices("cardset3");
    // The third table is built on top of the second, so both appear.
    EXPECT_EQ(log, QStringList({"cardset3_indices", "cardset2_indices"}));
    log.clear();
    const std::vector<int>& first = set.LoadIndices("cardBack0");
    EXPECT_EQ(log, QStringList({"no spritesheet index loaded", "cardset1_indices"}));
    // The result refers to the set's own table, so a later load changes what it shows.
    EXPECT_EQ(&first, &set.spriteIndices);
    EXPECT_EQ(first.size(), 52u);
    log.clear();
    set.LoadIndices("");
    // Names are case sensitive, so this one is unknown as well.
    set.LoadIndices("Cardset2");
    EXPECT_EQ(log.count("no spritesheet index loaded"), 2);
}

TEST_F(FrontendTest, CardsetTitlesAndCount) {
    auto titles = Cardset::Titles();
    ASSERT_EQ(titles.size(), 6u);
    EXPECT_EQ(titles[0], "cardset 1");
    EXPECT_EQ(titles[5], "cardset 6");
    titles[0] = "changed";
    EXPECT_EQ(Cardset::Titles()[0], "cardset 1");
    EXPECT_EQ(Cardset::Count(), 6);
}
