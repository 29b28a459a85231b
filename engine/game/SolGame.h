#pragma once

#include "../cards/Rand.h"
#include "../rules/GameInfo.h"
#include "../rules/Interpreter.h"
#include "../rules/SolStack.h"
#include "History.h"
#include "Move.h"
#include "Solver.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace SolitaireEngine {

// The game in play: its piles, the deal, legality, moves, the queue of follow-up steps, undo and
// redo, hints and the win. The variants override the hooks below.
class SolGame : public GameInfo {
public:
    Solver solver{this};
    History history{this};
    // In definition order; a pile's position here is its index everywhere.
    std::vector<std::unique_ptr<SolStack>> stacks;
    bool seededGame = true;
    float time = 0;

    SolGame() = default;
    SolGame(const SolGame&) = delete;
    SolGame& operator=(const SolGame&) = delete;
    virtual ~SolGame() = default;

    // The variant registered for the definition's file name, else a plain game.
    static std::unique_ptr<SolGame> InstantiateGame(std::string_view game,
                                                    std::string_view gameClass = {});
    // The registry key of a definition file name: the part before the first "_", lower case,
    // without ".txt".
    static std::string GameClassKey(std::string_view game);

    bool LoadFile(const std::string& path);
    bool LoadText(std::string_view text);

    virtual bool CanDeal();
    virtual bool NewGame(int32_t seed);
    virtual void Restart();
    // Deals from the stock, or turns the waste back over onto it in order: it never shuffles.
    virtual bool ReshuffleAndDeal();
    virtual bool CanMove(SolStack* from, int index);
    // Shortens `stack` when the source moves single cards: pass a fresh copy of the run.
    virtual bool CanBuild(SolStack* to, Stack& stack, SolStack* from);
    virtual bool MoveAndBuild(SolStack* from, int index, SolStack* to);
    virtual bool CheckWin();
    virtual bool IsWon();
    virtual int Score();
    virtual bool CanBuildWithFreecells(SolStack* to, Stack& stack, SolStack* from);
    virtual bool MoveAndBuildWithFreecells(SolStack* from, int index, SolStack* to);
    virtual bool OnClickCard(SolStack* s);
    // A second tap by the player on the selected card of pile `s`.
    bool PlayerClick(SolStack* s);
    // Whether the player may drop the card at `index` of `from`, with the cards above it, on
    // `to`, judged on the piles as they are: the card may be picked up and `to` takes the run,
    // or in a free cell game the run reaches `to` through the free cells. Never a move of
    // nothing or of a run onto its own pile.
    bool CanPlayerMove(SolStack* from, int index, SolStack* to);
    // Makes that move: plays the records still waiting, then, when CanPlayerMove allows it, the
    // plain move or the free cell steps (the move counts as made once they are queued).
    bool PlayerMove(SolStack* from, int index, SolStack* to);
    // The selection belongs to the table, which passes the selected card (or none).
    virtual void OnSelectCard(const Card* selected);
    virtual void OnUpdate();

    SolStack* StackAt(int idx) const {
        if (idx < 0 || idx >= static_cast<int>(stacks.size())) return nullptr;
        return stacks[idx].get();
    }
    template <class T> T* StackAt(int idx) const { return PileAs<T>(StackAt(idx)); }
    template <class T> T* FindStack() const {
        for (const auto& s : stacks)
            if (auto* t = PileAs<T>(s.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindStacks() const {
        std::vector<T*> found;
        for (const auto& s : stacks)
            if (auto* t = PileAs<T>(s.get())) found.push_back(t);
        return found;
    }

    float UpdateTime(float currentTime);
    // Takes up a game where it was left, its position already on the table: the counters as they
    // were, nothing queued, nothing to undo.
    void Resume(int movesSoFar, float timeSoFar);
    float Time() const { return time; }
    int Moves() const { return moves; }

    void SaveState();
    // Each gives false and changes nothing when there is no position to go to.
    bool Undo();
    bool Redo();

    Move& EnqueueMoveAndBuild(SolStack* from, int index, SolStack* to);
    // Plays the first queued record, not a query: false if none waits or it failed (queue cleared).
    bool HasQueuedMoves();
    // Bounds every run of the queue to its end, so that records that keep queuing others cannot
    // hang the caller.
    static constexpr int maxQueuedMoves = 100000;
    // Plays queued records until none is left or `limit` were played; gives how many were played.
    int PlayQueuedMoves(int limit = maxQueuedMoves);
    // Reads and clears the flag: true once after each change the table has to redraw.
    bool RequiresGraphicsUpdate();
    // The same question without clearing the answer.
    bool GraphicsUpdatePending() const { return requiresGraphicsUpdate; }
    // Reads and clears the flag: true once after each card that went to a foundation.
    bool CanAutoPlay();
    bool AutoPlay();
    bool AutoPlayToFoundation(SolStack* s);

    std::string Print() const;
    void PrintRules() const;
    void VerifyGame(std::string_view marker) const;

    int32_t CurrentSeed() const { return currentSeed; }
    const std::deque<Move>& QueuedMoves() const { return queuedMoves; }
    // For tests: a fixed seed that replaces every seed given to NewGame.
    void SetTestSeed(int32_t seed) { testSeed = seed; }

protected:
    std::deque<Move> queuedMoves;
    bool isWon = false;
    bool requiresGraphicsUpdate = false;
    int moves = 0;
    bool didMoveToFoundation = false;

    // A pending record already leaves from or arrives on `pile`.
    bool _isQueuedSource(const SolStack* pile) const;
    bool _isQueuedTarget(const SolStack* pile) const;
    std::string _pileHead(int position, const SolStack& pile) const;
    // Turns up the top card of every pile marked to open once nothing lies on it.
    void _openUncovered();

private:
    // Plays the queue to its end as part of the position it belongs to: no move is counted and
    // no history state is saved.
    void _playQueuedMovesQuietly();
    void _refill();
    void _updateBaseRank();

    // The card the last queued move took and the pile it left, so that a refill never sends the
    // card straight back there.
    CardRef refilledCard;
    const Stack* refilledFrom = nullptr;
    bool playingQuietly = false;
    int32_t testSeed = 0;
    float lastUpdateTime = 0;
    Rand gameRandom;
    int32_t currentSeed = 0;
    Interpreter interpreter{this};
};

} // namespace SolitaireEngine
