#include "table/LiveMark.h"

#include "engine/game/SolGame.h"

#include <algorithm>

namespace Felt {

using SolitaireEngine::DealSolver;

void LiveMark::Observe(const SolitaireEngine::SolGame& game, bool atRest) {
    SolitaireEngine::History::State now = game.history.Encode();
    // Moves made from the deal along the line on the table: the history keeps the position
    // before each move, and after an undo its index stands one below the position shown.
    const SolitaireEngine::History& h = game.history;
    const int index = h.Count() == 0                    ? 0
                      : h.currentIndex == h.Count() - 1 ? h.Count()
                                                        : h.currentIndex + 1;
    if (state == State::Off || index != seenIndex || now != seen) {
        _noticed(std::move(now), index);
        worker.Cancel();
    }
    if (searchPending && atRest) _start(game);
}

void LiveMark::_noticed(SolitaireEngine::History::State now, int index) {
    seen = std::move(now);
    seenIndex = index;
    moveIndex = index;
    // Undo goes back along the line played: a position before one shown winnable is winnable.
    // A new deal starts again by Reset.
    winnableAt = std::min(winnableAt, moveIndex);
    line.clear();
    state = State::Checking;
    ++ticket;
    searchPending = true;
}

void LiveMark::_start(const SolitaireEngine::SolGame& game) {
    searchPending = false;
    auto solver =
        std::make_unique<DealSolver>(game, worker.Settings(nodeBudget, std::size_t{64} << 20));
    worker.Start(std::move(solver), ticket);
}

bool LiveMark::Poll() {
    if (state != State::Checking) return false;
    std::optional<SolveWorker::Answer> answer = worker.Take();
    if (!answer || answer->ticket != ticket) return false;
    switch (answer->result.verdict) {
    case DealSolver::Verdict::Won:
        state = State::Winnable;
        line = std::move(answer->result.line);
        winnableAt = moveIndex;
        break;
    case DealSolver::Verdict::Lost:
        state = State::Lost;
        break;
    case DealSolver::Verdict::Unknown:
        state = State::Unknown;
        break;
    }
    return true;
}

void LiveMark::Reset() {
    worker.Cancel();
    state = State::Off;
    searchPending = false;
    seen.clear();
    seenIndex = -2;
    winnableAt = -1;
    line.clear();
}

QString LiveMark::Text() const {
    switch (state) {
    case State::Off:
        return {};
    case State::Checking:
        return QStringLiteral("Checking\u2026");
    case State::Winnable:
        return QStringLiteral("Winnable");
    case State::Lost:
        if (LostAtMove() > 0)
            return QStringLiteral("No longer winnable since move %1 (undo %2)")
                .arg(LostAtMove())
                .arg(UndosBack());
        return QStringLiteral("Not winnable");
    case State::Unknown:
        return QStringLiteral("Can't tell");
    }
    return {};
}

} // namespace Felt
