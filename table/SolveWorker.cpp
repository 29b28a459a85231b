/*
 * Runs a solver on a background thread and hands its result over through a slot guarded by a
 * mutex; starting, cancelling and destroying each join the previous thread first.
 */
#include "table/SolveWorker.h"

namespace Felt {

using SolitaireEngine::DealSolver;

SolveWorker::~SolveWorker() {
    _stop();
}

DealSolver::Settings SolveWorker::Settings(uint64_t nodeBudget, std::size_t memoryCap) const {
    DealSolver::Settings s;
    s.nodeBudget = nodeBudget;
    s.memoryCap = memoryCap;
    s.cancel = &cancel;
    return s;
}

void SolveWorker::_stop() {
    cancel = true;
    if (thread.joinable()) thread.join();
    // Lowered only after the join: the old search cannot miss the flag, and the next one does not
    // start out cancelled.
    cancel = false;
}

void SolveWorker::Cancel() {
    _stop();
    busy = false;
    std::lock_guard<std::mutex> hold(lock);
    answer.reset();
}

void SolveWorker::Start(std::unique_ptr<DealSolver> solver, uint64_t ticket) {
    Cancel();
    busy = true;
    thread = std::thread([this, ticket, s = std::move(solver)] {
        DealSolver::Result result = s->Solve();
        if (cancel.load()) return;
        {
            std::lock_guard<std::mutex> hold(lock);
            answer = Answer{ticket, std::move(result)};
        }
        // The answer is stored before busy falls, so a caller that sees a finished search can take
        // its result at once.
        busy = false;
        if (onAnswer) onAnswer();
    });
}

std::optional<SolveWorker::Answer> SolveWorker::Take() {
    std::lock_guard<std::mutex> hold(lock);
    std::optional<Answer> out = std::move(answer);
    answer.reset();
    return out;
}

} // namespace Felt
