#pragma once

#include "SolverFreecellShape.h"
#include "SolverPosition.h"
#include "SolverRules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SolitaireEngine {

class SolGame;

// One thing the player does: a move of card `index` of pile `from` (and what the move takes
// with it) onto pile `to`, or a deal from the stock.
struct SolverMove {
    enum class Kind : uint8_t { Move, Deal };
    Kind kind = Kind::Move;
    uint8_t from = 0;
    uint8_t index = 0;
    uint8_t to = 0;
    // The free cell game carries the run through its empty cells and columns.
    bool throughCells = false;
    // Deals made first: the search plays a card the stock lays open as one move. A line the
    // solver gives out has these as deals of their own.
    uint8_t deals = 0;

    bool operator==(const SolverMove&) const = default;
    // The felt-cli play command that makes this move.
    std::string Command() const;
};

// The game's rules played on compact positions: the same tests, moves, deals and follow-up
// steps as the engine, in the same order, from the compiled tables.
class SolverPlay {
public:
    explicit SolverPlay(const SolverRules& rules);

    // The position of `game` as it stands (its queue must be empty); false when it does not fit
    // a compact position.
    static bool Read(const SolGame& game, SolverPosition& into);

    bool CanMove(const SolverPosition& p, int from, int index) const;
    // The game's test of `run` arriving on `to` from `from`.
    bool CanBuild(const SolverPosition& p, int to, const uint8_t* run, int n, int from) const;
    bool CanDeal(const SolverPosition& p) const;

    // Every move the player can make, in pile order; a move that would change nothing is left out.
    void Moves(const SolverPosition& p, std::vector<SolverMove>& out) const;
    // The moves of a top card from outside the foundations onto a foundation by itself, in the
    // order Moves lists them; false (and nothing listed) where the rules leave that to Moves.
    bool HomeMoves(const SolverPosition& p, std::vector<SolverMove>& out) const;
    // Plays a move with all its follow-up steps.
    void Play(SolverPosition& p, const SolverMove& m) const;
    // The rules have the common free cell shape, whose moves change two piles alone.
    bool Shaped() const { return shape.fits; }
    // True when the last Play changed no pile but `a` and `b` (and nothing else of the position),
    // so that what is summed over the piles can be brought up to date from those two alone.
    bool Touched(int& a, int& b) const {
        a = touched[0];
        b = touched[1];
        return a >= 0;
    }
    bool CheckWin(const SolverPosition& p) const;

    const SolverRules& rules;

private:
    struct Step {
        enum class Type : uint8_t { Move, OpenTop };
        Type type;
        uint8_t from;
        uint8_t index;
        uint8_t to;
    };
    using Queue = std::vector<Step>;
    // One card carried from pile to pile by the free cell game.
    struct Carry {
        uint8_t from;
        uint8_t to;
    };
    // A part of a run that could not be carried with these columns free.
    struct CarryAttempt {
        int lo;
        int hi;
        int from;
        int to;
        uint64_t free;
        bool operator==(const CarryAttempt&) const = default;
    };
    class Carrier;

    bool _pileCanMove(const SolverPosition& p, int from, int index) const;
    bool _evaluateMove(const SolverPosition& p, int from, const uint8_t* s, int n) const;
    bool _evaluate(const CompiledRuleset& r, const uint8_t* s, int n) const;
    // The free cell game's own tests: a built run may be lifted by its lowest card when the
    // empty cells and columns could carry it, and the steps that carry it.
    bool _freecellCanMove(const SolverPosition& p, int from, int index) const;
    // The free cell game's moves, with what every move from the position shares worked out once.
    void _freecellMoves(const SolverPosition& p, std::vector<SolverMove>& out) const;
    // The same moves and results where the rules have the common free cell shape; false when
    // the position is one they leave to the general code.
    bool _shapedMoves(const SolverPosition& p, std::vector<SolverMove>& out) const;
    bool _shapedPlay(SolverPosition& p, const SolverMove& m) const;
    // A carried move the engine's own plan decides, its steps played on `p`.
    bool _playPlanned(SolverPosition& p, const SolverMove& m) const;
    // CanBuild for one card that passed the target's table, onto a pile that is not closed.
    bool _takesOne(const SolverPosition& p, int to, const uint8_t* card) const;
    bool _isBuiltRun(const SolverPosition& p, int from, int index) const;
    // Without `steps`, only whether the run can be carried.
    bool _plan(const SolverPosition& p, int from, int index, int to,
               std::vector<Carry>* steps) const;

    // The pile's own test of `run` arriving on `to`.
    bool _pileCanBuild(const SolverPosition& p, int to, const uint8_t* run, int n) const;
    bool _uncovered(const SolverPosition& p, int pile) const;
    void _moveAndBuild(SolverPosition& p, int from, int index, int to, Queue& q) const;
    void _onUpdate(SolverPosition& p, Queue& q, std::size_t head) const;
    void _settle(SolverPosition& p, Queue& q) const;
    void _deal(SolverPosition& p, Queue& q) const;
    void _moveThroughCells(SolverPosition& p, int from, int index, int to, Queue& q) const;

    // The piles that refill themselves, and the ones that open their top card when uncovered,
    // in pile order: every step of every move asks about them.
    std::vector<int> refilling;
    std::vector<int> opening;
    FreecellShape shape;
    mutable int touched[2] = {-1, -1};
    // Kept from move to move: a search plays millions of them. One instance per thread.
    mutable Queue queue;
    mutable std::vector<Carry> carried;
    mutable std::vector<Carry> planned;
    mutable std::vector<CarryAttempt> attempts;
};

} // namespace SolitaireEngine
