#pragma once

#include "engine/game/History.h"
#include "engine/solver/SolverPlay.h"
#include "table/SolveWorker.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace SolitaireEngine {
class SolGame;
}

namespace Felt {

// Whether the game in play can still be won, asked of the solver on a worker thread after every
// move. The position is copied for the worker on the game's thread; each answer carries the
// ticket of the position it was asked for, and only the answer for the position on the table
// is ever shown or used.
class LiveMark {
public:
    enum class State { Off, Checking, Winnable, Lost, Unknown };

    // Notices a new position at once (the mark then says nothing of the old one) and starts its
    // search when `atRest`: no card travelling and no queued step, so the copy is the position
    // the player sees.
    void Observe(const SolitaireEngine::SolGame& game, bool atRest);
    // Takes the worker's answer when it is for the position on the table; true when the mark
    // changed.
    bool Poll();
    void Reset();

    State Current() const { return state; }
    bool Busy() const { return state == State::Checking; }
    QString Text() const;
    // The winning line from the position on the table, when the solver found one.
    const std::vector<SolitaireEngine::SolverMove>& Line() const { return line; }
    // The move after which the game could no longer be won (counted from the deal, 1 the first),
    // and how many undos take it back there; 0 when not known.
    int LostAtMove() const { return state == State::Lost && winnableAt >= 0 ? winnableAt + 1 : 0; }
    int UndosBack() const {
        return state == State::Lost && winnableAt >= 0 ? moveIndex - winnableAt : 0;
    }

    uint64_t nodeBudget = 200'000;
    void OnAnswer(std::function<void()> wake) { worker.onAnswer = std::move(wake); }

private:
    void _noticed(SolitaireEngine::History::State now, int index);
    void _start(const SolitaireEngine::SolGame& game);

    SolveWorker worker;
    State state = State::Off;
    uint64_t ticket = 0;
    SolitaireEngine::History::State seen;
    int seenIndex = -2;
    bool searchPending = false;
    int moveIndex = 0;
    // The latest move count, on the line played, at which the game was shown winnable; -1 none.
    int winnableAt = -1;
    std::vector<SolitaireEngine::SolverMove> line;
};

} // namespace Felt
