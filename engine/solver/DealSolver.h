#pragma once

#include "ChainBound.h"
#include "PairingBound.h"
#include "PositionTable.h"
#include "SolverBlocked.h"
#include "SolverForty.h"
#include "SolverFreecellScore.h"
#include "SolverPlay.h"
#include "SolverPosition.h"
#include "SolverPurpose.h"
#include "SolverRules.h"
#include "SolverSafeHome.h"
#include "SolverTalon.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SolitaireEngine {

class SolGame;

// Decides a dealt position of any game: won (with the moves), lost (every reachable position
// was searched) or unknown (the node budget or the memory cap ran out). Construct it from the
// game on the game's thread; Solve works on its own copy and may run on any thread.
class DealSolver {
public:
    enum class Verdict { Won, Lost, Unknown };

    struct Settings {
        // Positions expanded, over both passes; the same deal gives the same answer everywhere.
        uint64_t nodeBudget = 500'000;
        // Bytes for the positions seen and the search's own stack.
        std::size_t memoryCap = std::size_t{256} << 20;
        // Set from another thread to stop a search early; its verdict is then Unknown.
        const std::atomic<bool>* cancel = nullptr;
    };

    struct Result {
        Verdict verdict = Verdict::Unknown;
        uint64_t nodes = 0;
        std::vector<SolverMove> line;
        // The most memory the search held at once.
        std::size_t peakBytes = 0;
        // Why the game could not be searched at all, else empty.
        std::string unsupported;
    };

    DealSolver(const SolGame& game, Settings settings);
    // With rules compiled once for the game, which every deal of it shares (across threads too:
    // they are never written).
    DealSolver(const SolGame& game, Settings settings, std::shared_ptr<const SolverRules> compiled);
    explicit DealSolver(const SolGame& game) : DealSolver(game, Settings{}) {}
    // The move tables refer to the rules held here.
    DealSolver(const DealSolver&) = delete;
    DealSolver& operator=(const DealSolver&) = delete;

    Result Solve();

    const SolverRules& Rules() const { return *rules; }
    std::shared_ptr<const SolverRules> SharedRules() const { return rules; }
    const SolverPosition& Start() const { return start; }
    // The position's key: equal for positions that differ only by the order of piles that may
    // trade places.
    uint64_t Key(const SolverPosition& p) const;

    static std::string_view VerdictName(Verdict v);

private:
    enum class Pass { Quick, Complete };
    // A successor: the move, its score and its position, packed into an arena.
    struct Entry {
        SolverMove move;
        // What the move waits for (see SolverPurpose::Awaits): the only moves searched next.
        uint16_t awaits;
        int32_t score;
        uint32_t offset;
    };
    struct Frame {
        std::size_t begin;
        std::size_t end;
        std::size_t next;
        std::size_t arenaMark;
    };
    // A position of the best-first pass, with the way it was reached.
    struct Node {
        int32_t parent;
        SolverMove move;
        uint16_t depth;
        uint16_t awaits;
        uint32_t offset;
    };
    // Where moves change two piles alone, a position's key and score lie before it in the arena,
    // so that its successors' start from them.
    bool remember = false;
    static constexpr std::size_t knownBytes = 12;
    std::size_t _store(std::vector<uint8_t>& into, const SolverPosition& p, uint64_t key,
                       std::optional<int32_t> score) const;
    void _load(const uint8_t* at, SolverPosition& p, std::optional<uint64_t>& key,
               std::optional<int32_t>& score) const;

    // Best first, by score, with positions kept until the memory runs out: quick, not complete
    // with Pass::Quick. It can go on from where it stopped, with the other pass too.
    void _bestFirstStart();
    Verdict _bestFirst(uint64_t budget, Pass pass, Result& result);
    void _push(int32_t score, int32_t node);
    uint64_t _left(const Result& result) const;
    // Depth first over every reachable position: complete.
    Verdict _depthFirst(uint64_t budget, Result& result);
    // Appends the unseen successors of `p` (their positions to `arena`) to `out`; true when a
    // move wins, which is then in `winning`.
    // A move of a whole pile onto an empty one of its group, where moves change two piles alone:
    // the piles only trade places, which leaves the key as it was.
    bool _swap(const SolverPosition& p, const SolverMove& m) const;
    // Leaves in `list` only its first move that is played without branching, if it has one.
    // `homeOnly`: the list holds only the moves home.
    bool _single(const SolverPosition& p, Pass pass, std::vector<SolverMove>& list, bool homeOnly);
    // `key` and `score` are the position's own where known.
    bool _successors(const SolverPosition& p, uint16_t awaits, Pass pass, std::vector<Entry>& out,
                     std::vector<uint8_t>& arena, std::optional<uint64_t> key,
                     std::optional<int32_t> score);
    // Holds `p` among the positions seen; false when it or a position that can do all it can was
    // seen before.
    // A position that waits for a move is not the same one as where it does not.
    bool _insert(const SolverPosition& p, uint64_t key, uint16_t awaits);
    uint64_t _pileTerm(const SolverPosition& p, int pile) const;
    // What the successors of one position share, worked out once when first asked.
    struct Parent {
        explicit Parent(const SolverPosition& position) : p(position) {}
        const SolverPosition& p;
        std::optional<uint64_t> key;
        std::optional<int32_t> score;
        uint64_t wanted[2] = {};
        bool wantedKnown = false;
        uint64_t known = 0;
        uint64_t terms[SolverPosition::maxPiles];
        uint64_t scored = 0;
        int32_t parts[SolverPosition::maxPiles];

        uint64_t Term(const DealSolver& solver, int pile);
        int32_t Part(const DealSolver& solver, int pile);
    };
    // The key and the score of `next`, just played from the parent: from the two piles the move
    // changed where it changed no others (and, for the score, left the foundations alone).
    uint64_t _keyAfter(Parent& parent, const SolverPosition& next) const;
    int32_t _scoreAfter(Parent& parent, const SolverPosition& next) const;
    static uint64_t _passTerm(const SolverPosition& p, int reshuffles);
    bool _safeToFoundation(const SolverPosition& p, const SolverMove& m) const;
    bool _forcedInQuickPass(const SolverMove& m) const;
    // A move of a foundation's top card back into play that the pass leaves out.
    bool _takenBack(const SolverMove& m, Pass pass);
    // A run moved off a card it already follows in order: left out of the quick pass.
    bool _relocation(const SolverPosition& p, const SolverMove& m) const;
    // A spider run that trades one link for another just as loose: left out of the quick pass.
    bool _idle(const SolverPosition& p, const SolverMove& m) const;
    // Provably lost by a card that nothing left can ever take it (see oneFoundationByRank).
    bool _deadCard(const SolverPosition& p) const;
    int32_t _score(const SolverPosition& p) const;
    // The line as the engine plays it: every move's deals as moves of their own.
    static void _spellDeals(std::vector<SolverMove>& line);
    std::size_t _bytes() const;

    std::shared_ptr<const SolverRules> rules;
    SolverPlay play;
    SolverTalon talon;
    SolverPurpose purpose;
    // A turn of the first pass: how it scores positions and which moves it leaves out.
    struct Turn {
        FreecellScore score;
        Pass pass;
        // Depth first from scratch, every move, each position's successors best first.
        bool deep = false;
    };
    // None for a game searched one way only.
    std::vector<Turn> _turns() const;
    bool _emptyColumnsTakeKings() const;
    // Free cell games built in alternate colours whose empty columns take any card: turns that
    // search depth first too, and a complete best-first search from scratch after them.
    bool _mixedTurns() const;
    // The last turn searched best first, so its search can go on.
    bool resumable = false;
    Verdict _quickRounds(uint64_t budget, Result& result);
    const FreecellScore* scorer = nullptr;
    uint64_t firstShare = 2000;
    ChainBound chain;
    PairingBound pairing;
    // Set for the games whose positions it judges better than the general score.
    std::unique_ptr<const SolverForty> forty;
    std::unique_ptr<const SolverSafeHome> safeHome;
    std::unique_ptr<const SolverBlocked> blocked;
    SolverPosition start;
    bool readable = false;
    Settings settings;
    PositionTable seen;
    std::vector<Entry> entries;
    std::vector<Frame> frames;
    std::vector<Node> nodes;
    std::vector<uint8_t> arena;
    std::vector<SolverMove> moves;
    SolverMove winning;
    // The quick pass left a move out somewhere, so its end proves nothing.
    bool pruned = false;
    // The best-first pass's queue, a heap.
    std::vector<std::pair<int64_t, int32_t>> queue;
    int64_t sequence = 0;
    // Every buffer's most elements, within the memory cap; a search stops when one is full.
    struct Limits {
        std::size_t arena, nodes, queue, entries, frames;
    } limits{};
    void _setLimits();
    // Grows the buffers for one more expansion; false when one is full.
    bool _makeRoom();
    bool _full() const;
    bool _cancelled() const {
        return settings.cancel && settings.cancel->load(std::memory_order_relaxed);
    }
};

} // namespace SolitaireEngine
