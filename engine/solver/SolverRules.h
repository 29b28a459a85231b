#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace SolitaireEngine {

class SolGame;
class Ruleset;

// One rule set of a pile, read once from the game's rule objects into plain values.
struct CompiledRuleset {
    bool allowNone = false;
    bool ascending = false;
    bool descending = false;
    bool sameSuit = false;
    bool sameRank = false;
    bool sameColor = false;
    bool alternateColor = false;
    bool startKing = false;
    bool startAce = false;
    bool startBaseCard = false;
    bool ascendingOrDescending = false;
    bool entireColumn = false;
    bool wrapKingAce = false;
    bool emptyLinks = false;
    bool noEmptyLinks = false;
    bool singleCardOnly = false;
    bool topCardOnly = false;
    bool firstCardOnly = false;
    int32_t totalCards = -1;
    int32_t maxCards = -1;
    int32_t totalValue = -1;

    // Any rule at all: a rule set without one accepts every run.
    bool IsTrivial() const;
    bool operator==(const CompiledRuleset&) const = default;
};

// What the solver knows about one pile: its kind, its rules and its links, by pile position.
struct CompiledPile {
    enum class Kind : uint8_t {
        Other,
        Talon,
        Foundation,
        Waste,
        Discard,
        Tableau,
        Reserve,
        Cell,
        Freecell
    };
    Kind kind = Kind::Other;
    CompiledRuleset build;
    CompiledRuleset move;
    CompiledRuleset win;
    CompiledRuleset deal;
    bool autofill = false;
    // The top card turns face up once every attached pile is empty.
    bool openWhenUncovered = false;
    std::vector<int> attachments;
    // Another pile lists this one among its attachments.
    bool attached = false;
    int32_t maxRedeals = -1;
    int32_t dealCount = 1;
    // Piles of one group behave alike and may trade places without changing the game.
    int group = -1;
    // Only the pile's count, top and bottom card can ever matter again: its cards never leave
    // and no rule reads the ones between.
    bool topOnly = false;
    // The bits of the top card's value that the build rule reads, for such a pile.
    uint8_t topMask = 0xFF;

    bool IsCell() const { return kind == Kind::Cell || kind == Kind::Freecell; }

    // Tables for a quick refusal, by the cards' values without their faces: whether the build
    // rule could take a run whose first card is `first` onto `top` (the pair alone is judged),
    // and whether the start rule could take a run starting with `first` on the empty pile. Every
    // accepted build passes them; the full tests decide.
    bool MayBuild(uint8_t top, uint8_t first) const {
        unsigned i = (top & 0x7Fu) << 7 | (first & 0x7Fu);
        return pairs[i >> 6] >> (i & 63) & 1;
    }
    bool MayStart(uint8_t first) const { return starts[(first & 0x7Fu) >> 6] >> (first & 63) & 1; }
    // Whether MayBuild (or MayStart, on an empty pile) holds for any first card in `firsts`, a
    // set of card values.
    bool MayTakeAny(uint8_t top, bool onto, const uint64_t firsts[2]) const {
        const uint64_t* row = onto ? &pairs[(top & 0x7Fu) << 1] : starts.data();
        return ((row[0] & firsts[0]) | (row[1] & firsts[1])) != 0;
    }
    std::array<uint64_t, 128 * 128 / 64> pairs{};
    std::array<uint64_t, 2> starts{};
};

// The rules of one game as tables, built once per game from its loaded piles. Everything the
// search asks is answered from here, never from the game's rule objects.
class SolverRules {
public:
    enum class Variant : uint8_t { Plain, Freecell, Pairing, Spider };

    std::vector<CompiledPile> piles;
    Variant variant = Variant::Plain;
    int talon = -1;
    int waste = -1;
    int discard = -1;
    // First foundation: it decides whether the base rank is tracked.
    int firstFoundation = -1;
    bool tracksBaseRank = false;
    // Piles whose win rule tests anything.
    std::vector<int> winPiles;
    // Cards of one value appear once: the safe-move rule needs it.
    bool uniqueCards = false;
    // Cards to foundations may be played without branching where this game allows it.
    bool safeFoundationMoves = false;
    // Besides the foundations, only one-card cells and columns that build down in suit: no card
    // but the next lower one of its own suit can ever lie on a card, and that one is on its
    // foundation once the card may follow it there. So every card that may go up is safe to
    // play at once, and a card taken back down from a foundation has nowhere useful to go:
    // nothing it could hold is still on the table, and it covers its own foundation.
    bool suitBuilds = false;
    // Every foundation builds up: the search scores cards lying above lower ones.
    bool ascendingFoundations = false;
    // Every card leaves the table for the one foundation, which builds up or down by one without
    // wrapping, and the stock is dealt once onto it one card at a time: a card on the table with
    // no neighbour in rank left to follow loses the game.
    bool oneFoundationByRank = false;
    // For a pairing game whose cells must all be emptied by pairs making 13: per cell, the
    // cells that cover it or that it covers, however deep; none of them can ever be its partner.
    // Empty for any other game.
    std::vector<uint64_t> pairingKin;
    // Empty when the solver can play the game; else why not (a rule it does not know).
    std::string unsupported;

    static SolverRules Compile(const SolGame& game);

private:
    void _groupPiles();
    void _findTopOnlyPiles();
    void _fillQuickTables();
    void _decideSafeMoves(const SolGame& game);
    void _findOneFoundationByRank();
    void _findPairingKin();
};

} // namespace SolitaireEngine
