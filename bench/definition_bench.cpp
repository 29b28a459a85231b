// Cost of the largest definitions the loader accepts: a deal of many decks with face words, and
// hints over one long pile. Both should grow at most with the square of the cards.

#include "engine/base/Utility.h"
#include "engine/game/SolGame.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace SolitaireEngine;

namespace {

// `decks` full decks on pile 0, face up, above four empty tableaus and a foundation.
std::unique_ptr<SolGame> LongPile(int decks) {
    Utility::SetLogSink(nullptr);
    std::string text = "game long pile\nbuild descending\nmove descending\n";
    for (int i = 0; i < 4; ++i)
        text += "tableau " + std::to_string(i) + " 0\n";
    text += "\nfoundation 5 0\n";
    for (int i = 0; i < decks; ++i)
        text += "adddeck 0 open\n";
    auto game = std::make_unique<SolGame>();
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

void BM_FindMovesLongPile(benchmark::State& state) {
    auto game = LongPile(static_cast<int>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        found += game->solver.FindMoves().size();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(found);
    state.SetComplexityN(state.range(0) * 52);
}
BENCHMARK(BM_FindMovesLongPile)->RangeMultiplier(2)->Range(1, 16)->Complexity();

} // namespace
