// Speed of the game in play: dealing Klondike, listing hints, one move with its follow-up steps,
// and the undo history.

#include "engine/base/Utility.h"
#include "engine/game/SolGame.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

using namespace SolitaireEngine;

namespace {

// The shipped Klondike: draw one, unlimited redeals. Piles: 0 stock, 1 waste, 2-5 foundations,
// 6-12 tableaus.
std::string KlondikeText() {
    std::ifstream file(FELT_SOURCE_DIR "/resources/games/klondike.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The table switches the log off; so do the benchmarks.
std::unique_ptr<SolGame> Klondike(int32_t seed) {
    Utility::SetLogSink(nullptr);
    auto game = std::make_unique<SolGame>();
    game->LoadText(KlondikeText());
    game->NewGame(seed);
    return game;
}

void BM_NewGameKlondike(benchmark::State& state) {
    auto game = Klondike(1);
    int32_t seed = 1;
    for (auto _ : state) {
        game->NewGame(seed);
        seed = seed == 0x7FFFFFFE ? 1 : seed + 1;
        benchmark::DoNotOptimize(game->stacks.front()->cards.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewGameKlondike);

void BM_FindMovesKlondike(benchmark::State& state) {
    auto game = Klondike(42);
    std::size_t found = 0;
    for (auto _ : state) {
        found += game->solver.FindMoves().size();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindMovesKlondike);

// A card goes from the top of one tableau to another and back, so the position stays the same
// from one iteration to the next; the history is dropped now and then to keep memory flat.
void BM_MoveAndBuildSettled(benchmark::State& state) {
    auto game = Klondike(42);
    SolStack* a = game->StackAt(12);
    SolStack* b = game->StackAt(11);
    for (auto _ : state) {
        game->MoveAndBuild(a, a->Count() - 1, b);
        game->PlayQueuedMoves();
        std::swap(a, b);
        if (game->history.Count() >= 4096) game->history.Clear();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoveAndBuildSettled);

void BM_HistorySaveRestore(benchmark::State& state) {
    auto game = Klondike(42);
    History& history = game->history;
    for (auto _ : state) {
        history.Save();
        history.Restore(history.Count() - 1);
        if (history.Count() >= 4096) history.Clear();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HistorySaveRestore);

} // namespace
