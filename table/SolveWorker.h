#pragma once

#include "engine/solver/DealSolver.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Felt {

// Runs one deal solver at a time on a thread of its own. The solver is built on the game's thread
// from the game (it copies the position), so the worker never reads the live game or its cards.
// The frame loop polls Take(); an answer carries the ticket of the position it was asked for, so
// an answer for a position already left is told apart and dropped.
class SolveWorker {
public:
    struct Answer {
        uint64_t ticket = 0;
        SolitaireEngine::DealSolver::Result result;
    };

    SolveWorker() = default;
    SolveWorker(const SolveWorker&) = delete;
    SolveWorker& operator=(const SolveWorker&) = delete;
    // Cancels the search in hand and waits for it: the node budget bounds the wait, the cancel
    // flag cuts it to the next node.
    ~SolveWorker();

    // Settings whose cancel flag this worker sets; the budget and memory are the caller's.
    SolitaireEngine::DealSolver::Settings Settings(uint64_t nodeBudget,
                                                   std::size_t memoryCap) const;
    // Cancels any search in hand and starts `solver`, built with Settings().
    void Start(std::unique_ptr<SolitaireEngine::DealSolver> solver, uint64_t ticket);
    void Cancel();
    // The answer of the last search started, once; none while it runs.
    std::optional<Answer> Take();
    bool Busy() const { return busy.load(); }
    // Called on the worker's thread once an answer waits, so that a sleeping frame loop can be
    // woken; set it before the first Start.
    std::function<void()> onAnswer;

private:
    void _stop();

    std::thread thread;
    std::atomic<bool> cancel{false};
    std::atomic<bool> busy{false};
    std::mutex lock;
    std::optional<Answer> answer;
};

} // namespace Felt
