// Cost of the largest definitions the loader accepts: a deal of many decks with face words, and
// hints over one long pile or beside many piles. Deals grow with the cards, hints at most with
// the square of a pile's length plus the piles times its length.

#include "engine/base/Utility.h"
#include "engine/game/SolGame.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

using namespace SolitaireEngine;

namespace {

// `decks` full decks on pile 0, face up, above four empty tableaus and a foundation; the file
// name picks the game class.
std::unique_ptr<SolGame> LongPile(int decks, std::string_view fileName = "long.txt") {
    Utility::SetLogSink(nullptr);
    std::string text = "game long pile\nbuild descending\nmove descending\n";
    for (int i = 0; i < 4; ++i)
        text += "tableau " + std::to_string(i) + " 0\n";
    text += "\nfoundation 5 0\n";
    for (int i = 0; i < decks; ++i)
        text += "adddeck 0 open\n";
    auto game = SolGame::InstantiateGame(fileName);
    game->LoadText(text);
    game->NewGame(1);
    return game;
}

void BM_DealManyDecks(benchmark::State& state) {
    auto game = LongPile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        game->NewGame(1);
        benchmark::DoNotOptimize(game->stacks.front()->cards.data());
    }
    state.SetComplexityN(state.range(0) * 52);
}
BENCHMARK(BM_DealManyDecks)->RangeMultiplier(2)->Range(1, 16)->Complexity();

void _findMovesOnALongPile(benchmark::State& state, const char* file) {
    auto game = LongPile(static_cast<int>(state.range(0)), file);
    std::size_t found = 0;
    for (auto _ : state) {
        found += game->solver.FindMoves().size();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(found);
    state.SetComplexityN(state.range(0) * 52);
}

void BM_FindMovesLongPile(benchmark::State& state) {
    _findMovesOnALongPile(state, "long.txt");
}
BENCHMARK(BM_FindMovesLongPile)->RangeMultiplier(2)->Range(1, 16)->Complexity();

// The free cell game asks its own legality tests, which count the free places for every run.
void BM_FindMovesLongPileFreecell(benchmark::State& state) {
    _findMovesOnALongPile(state, "freecell.txt");
}
BENCHMARK(BM_FindMovesLongPileFreecell)->RangeMultiplier(2)->Range(1, 16)->Complexity();

// Twenty decks on one pile beside `piles` empty ones that refuse everything: every run is tried
// on every pile.
void BM_FindMovesWideTable(benchmark::State& state) {
    Utility::SetLogSink(nullptr);
    std::string text = "game wide\nbuild allownone\n";
    for (int i = 0; i < state.range(0); ++i)
        text += "tableau 0 0\n";
    text += "\n";
    for (int i = 0; i < 20; ++i)
        text += "adddeck 0 open\n";
    SolGame game;
    game.LoadText(text);
    game.NewGame(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.solver.FindMoves().size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindMovesWideTable)->RangeMultiplier(10)->Range(10, 1000)->Complexity();

} // namespace
