// The seed banks of the collection: a sample of every bank is solved again at the bank's budget
// and its line replayed to a win through the player's moves.

#include "GameFixtures.h"
#include "engine/solver/DealSolver.h"
#include "engine/solver/SolverReplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

using namespace SolitaireEngine;
using namespace FeltGameTests;
using FeltTest::LogSilence;

namespace {

std::filesystem::path BanksDir() {
    return std::filesystem::path(FELT_SOURCE_DIR) / "resources" / "banks";
}

struct Bank {
    std::string header;
    std::vector<int32_t> seeds;
};

// The first line becomes the header and each later non-empty line one seed, in file order. A file
// that cannot be opened gives an empty header and no seeds, while a line that does not start with
// a number makes std::stoi throw.
Bank ReadBank(const std::filesystem::path& path) {
    Bank bank;
    std::ifstream in(path);
    std::getline(in, bank.header);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) bank.seeds.push_back(std::stoi(line));
    return bank;
}

TEST(SolverBanks, EveryListedGameHasABankWithItsCounts) {
    const std::regex header(
        "# [a-z0-9_]+: won [0-9]+ lost [0-9]+ unknown [0-9]+ of seeds 1-[0-9]+, node budget "
        "([0-9]+|default); won seeds, cheapest first");
    for (const std::string& file : ListedFiles()) {
        // Cut at the first dot: "klondike.txt" looks for the bank "klondike.txt" under BanksDir by
        // way of "klondike".
        std::string game = file.substr(0, file.find('.'));
        auto path = BanksDir() / (game + ".txt");
        ASSERT_TRUE(std::filesystem::exists(path)) << game;
        Bank bank = ReadBank(path);
        EXPECT_TRUE(std::regex_match(bank.header, header)) << bank.header;
        // The set drops repeats, so seeds 4, 9, 4 would leave 2 against 3.
        std::set<int32_t> distinct(bank.seeds.begin(), bank.seeds.end());
        EXPECT_EQ(distinct.size(), bank.seeds.size()) << game << ": a seed twice";
    }
}

TEST(SolverBanks, TheCheapestSeedsOfEveryBankAreWon) {
    LogSilence quiet;
    const std::regex budgetText("node budget ([0-9]+)");
    for (const std::string& file : ListedFiles()) {
        std::string game = file.substr(0, file.find('.'));
        Bank bank = ReadBank(BanksDir() / (game + ".txt"));
        DealSolver::Settings settings;
        std::smatch budget;
        // A header that says "default" has no digits to match, so the budget set by
        // DealSolver::Settings stays.
        if (std::regex_search(bank.header, budget, budgetText))
            settings.nodeBudget = std::stoull(budget[1]);
        // At most two seeds a bank, the cheapest by the header's order; an empty bank runs no
        // solve.
        for (std::size_t i = 0; i < std::min<std::size_t>(2, bank.seeds.size()); ++i) {
            SCOPED_TRACE(game + " seed " + std::to_string(bank.seeds[i]));
            auto played = LoadListedGame(file);
            played->NewGame(bank.seeds[i]);
            DealSolver solver(*played, settings);
            DealSolver::Result result = solver.Solve();
            // Stops the whole test, later banks included, because only a won deal has a line to
            // replay.
            ASSERT_EQ(result.verdict, DealSolver::Verdict::Won);
            EXPECT_TRUE(SolverReplay::PlayLine(*played, result.line));
        }
    }
}

} // namespace
