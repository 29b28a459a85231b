// Speed of the game in play: dealing Klondike, listing hints, one move with its follow-up steps,
// and the undo history.

#include "engine/game/SolGame.h"
#include "engine/rules/Utility.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

using namespace SolitaireEngine;

namespace {

// Draw one, unlimited redeals. Piles: 0 stock, 1 waste, 2-5 foundations, 6-12 tableaus.
constexpr std::string_view klondikeText = R"(game Klondike
type packer
size 7 4

build allownone
move allownone
stock 0 0
build allownone
move topcardonly
waste 1 0 horizontal showcards:1

build ascending samesuit startace
move topcardonly
win ascending samesuit totalcards:13
foundation 3 0
foundation 4 0
foundation 5 0
foundation 6 0

build descending alternatecolor startking
move descending alternatecolor
tableau 0 1
tableau 1 1
tableau 2 1
tableau 3 1
tableau 4 1
tableau 5 1
tableau 6 1

attach 1 to 0
adddeck 0 closed
shuffle 0
deal 0 to 6 1 open
deal 0 to 7 1
deal 0 to 7 1 open
deal 0 to 8 2
deal 0 to 8 1 open
deal 0 to 9 3
deal 0 to 9 1 open
deal 0 to 10 4
deal 0 to 10 1 open
deal 0 to 11 5
deal 0 to 11 1 open
deal 0 to 12 6
deal 0 to 12 1 open
)";

// The table switches the log off; so do the benchmarks.
std::unique_ptr<SolGame> Klondike(int32_t seed) {
    Utility::SetLogSink(nullptr);
    auto game = std::make_unique<SolGame>();
    game->LoadText(klondikeText);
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
        while (game->HasQueuedMoves()) {
        }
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
