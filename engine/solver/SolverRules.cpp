/*
 * Turns a loaded game's piles and rule objects into the plain tables of SolverRules, or notes in
 * `unsupported` why the solver cannot play it. Compile copies each pile's fields and links through
 * two field visitors, then runs passes over the finished list that derive groups, top-only piles,
 * quick build tables and the flags that allow shortcuts in the search. The passes read `attached`,
 * `talon`, `firstFoundation` and `tracksBaseRank`, so those must be set before them. `unsupported`
 * is one string shared by all the checks: a later reason replaces an earlier one, and a successful
 * check does not clear it.
 */
#include "SolverRules.h"

#include "../game/SolGame.h"
#include "../game/SolGame_freecell.h"
#include "../game/SolGame_pyramid.h"
#include "../game/SolGame_spider.h"
#include "SolverEvaluate.h"
#include "SolverPosition.h"

#include <algorithm>
#include <array>
#include <map>
#include <typeinfo>

namespace SolitaireEngine {

namespace {

// Copies the named fields the solver knows; a field it does not know that is set makes the game
// unsupported, so that a new rule keyword can never be ignored silently.
class RuleReader final : public FieldVisitor {
public:
    CompiledRuleset& into;
    std::string& unknown;
    RuleReader(CompiledRuleset& r, std::string& u) : into(r), unknown(u) {}

    void Flag(std::string_view name, bool& field) override {
        // Built once, on the first call, and shared by all readers. A new rule keyword needs both
        // a member in CompiledRuleset and an entry here; until then a game that sets it is
        // refused.
        static const std::map<std::string_view, bool CompiledRuleset::*> flags = {
            {"allownone", &CompiledRuleset::allowNone},
            {"ascending", &CompiledRuleset::ascending},
            {"descending", &CompiledRuleset::descending},
            {"samesuit", &CompiledRuleset::sameSuit},
            {"samerank", &CompiledRuleset::sameRank},
            {"samecolor", &CompiledRuleset::sameColor},
            {"alternatecolor", &CompiledRuleset::alternateColor},
            {"startking", &CompiledRuleset::startKing},
            {"startace", &CompiledRuleset::startAce},
            {"startbasecard", &CompiledRuleset::startBaseCard},
            {"ascendingordescending", &CompiledRuleset::ascendingOrDescending},
            {"entirecolumn", &CompiledRuleset::entireColumn},
            {"wrapkingace", &CompiledRuleset::wrapKingAce},
            {"emptylinks", &CompiledRuleset::emptyLinks},
            {"noemptylinks", &CompiledRuleset::noEmptyLinks},
            {"singlecardonly", &CompiledRuleset::singleCardOnly},
            {"topcardonly", &CompiledRuleset::topCardOnly},
            {"firstcardonly", &CompiledRuleset::firstCardOnly},
        };
        // Read by no rule test.
        if (name == "startany") return;
        auto it = flags.find(name);
        if (it != flags.end())
            into.*(it->second) = field;
        else if (field)
            unknown = "rule " + std::string(name);
    }
    // For a number the solver does not know, -1 alone counts as unset: even a 0 marks the game
    // unsupported, unlike in PileReader, where 0 passes too.
    void Integer(std::string_view name, int32_t& field) override {
        if (name == "totalcards")
            into.totalCards = field;
        else if (name == "maxcards")
            into.maxCards = field;
        else if (name == "totalvalue")
            into.totalValue = field;
        else if (field != -1)
            unknown = "rule " + std::string(name);
    }
};

// Does for a pile's own fields what RuleReader does for a rule set. A few names, such as "hidden"
// and "showcards", are passed over whatever they hold; another unknown field refuses the game once
// it is set.
class PileReader final : public FieldVisitor {
public:
    CompiledPile& into;
    std::string& unknown;
    PileReader(CompiledPile& p, std::string& u) : into(p), unknown(u) {}

    void Flag(std::string_view name, bool& field) override {
        if (name == "autofill")
            into.autofill = field;
        else if (name == "openwhenuncovered")
            into.openWhenUncovered = field;
        else if (name != "noplaceholder" && name != "hidden" && field)
            unknown = "pile field " + std::string(name);
    }
    void Integer(std::string_view name, int32_t& field) override {
        if (name == "maxredeals")
            into.maxRedeals = field;
        else if (name == "dealcount")
            into.dealCount = field;
        else if (name != "id" && name != "showcards" && name != "reshufflecount" && field != -1 &&
                 field != 0)
            unknown = "pile field " + std::string(name);
    }
};

// A pile kind without a case here becomes Other, which Compile then reports as unsupported.
CompiledPile::Kind KindOf(SolStack::PileKind k) {
    using K = CompiledPile::Kind;
    switch (k) {
    case SolStack::PileKind::Talon:
        return K::Talon;
    case SolStack::PileKind::Foundation:
        return K::Foundation;
    case SolStack::PileKind::Waste:
        return K::Waste;
    case SolStack::PileKind::Discard:
        return K::Discard;
    case SolStack::PileKind::Tableau:
        return K::Tableau;
    case SolStack::PileKind::Reserve:
        return K::Reserve;
    case SolStack::PileKind::Cell:
        return K::Cell;
    case SolStack::PileKind::Freecell:
        return K::Freecell;
    default:
        return K::Other;
    }
}

// Starts from the defaults, so a field the visitor is not shown stays unset. `unknown` is written
// only on trouble, which lets one string serve every rule set of every pile.
CompiledRuleset Read(Ruleset& rules, std::string& unknown) {
    CompiledRuleset compiled;
    RuleReader reader(compiled, unknown);
    rules.VisitNamedFields(reader);
    return compiled;
}

} // namespace

// Compares against a default object, so a member added to CompiledRuleset is covered without a
// change here, provided its default means "no rule".
bool CompiledRuleset::IsTrivial() const {
    return *this == CompiledRuleset{};
}

SolverRules SolverRules::Compile(const SolGame& constGame) {
    // The visitors take the fields by reference; nothing here writes them.
    auto& game = const_cast<SolGame&>(constGame);
    SolverRules rules;
    // typeid compares the exact class: a class derived from one of these four does not pass as its
    // base but falls through to unsupported, since it may play differently.
    if (typeid(game) == typeid(SolGame))
        rules.variant = Variant::Plain;
    else if (typeid(game) == typeid(SolGame_freecell))
        rules.variant = Variant::Freecell;
    else if (typeid(game) == typeid(SolGame_pyramid))
        rules.variant = Variant::Pairing;
    else if (typeid(game) == typeid(SolGame_spider))
        rules.variant = Variant::Spider;
    else
        rules.unsupported = std::string("game class ") + typeid(game).name();

    const int count = static_cast<int>(game.stacks.size());
    // Links are pointers in the game but pile positions in the tables; -1 stands for a pointer to
    // none of the game's piles.
    auto positionOf = [&](const Stack* s) {
        for (int i = 0; i < count; ++i)
            if (game.stacks[i].get() == s) return i;
        return -1;
    };
    for (int i = 0; i < count; ++i) {
        SolStack& pile = *game.stacks[i];
        // This reference holds only within one turn of the loop, as the next emplace_back may move
        // the whole vector.
        CompiledPile& p = rules.piles.emplace_back();
        p.kind = KindOf(pile.Kind());
        p.build = Read(pile.buildRule, rules.unsupported);
        p.move = Read(pile.moveRule, rules.unsupported);
        p.win = Read(pile.winRule, rules.unsupported);
        p.deal = Read(pile.dealRule, rules.unsupported);
        PileReader reader(p, rules.unsupported);
        pile.VisitNamedFields(reader);
        for (const Stack* a : pile.attachments) {
            int at = positionOf(a);
            if (at < 0) rules.unsupported = "a link to no pile of the game";
            p.attachments.push_back(at);
        }
        if (p.kind == CompiledPile::Kind::Other) rules.unsupported = "pile kind";
    }
    // Needs a loop of its own, since a link may point to a pile that comes later in the list and
    // was not yet read above.
    for (CompiledPile& p : rules.piles)
        for (int a : p.attachments)
            if (a >= 0) rules.piles[a].attached = true;
    // The engine remembers the last refill so that two piles never trade a card for ever; the
    // compact position does not hold that memory, which matters only where a queued step can
    // carry a card onto a pile that refills the source.
    for (const CompiledPile& p : rules.piles) {
        if (!p.autofill) continue;
        if (rules.variant == Variant::Freecell) rules.unsupported = "refills in a free cell game";
        for (int a : p.attachments)
            if (a >= 0 && rules.piles[a].autofill) rules.unsupported = "piles refilling each other";
    }
    auto first = [&](CompiledPile::Kind k) {
        for (int i = 0; i < count; ++i)
            if (rules.piles[i].kind == k) return i;
        return -1;
    };
    rules.talon = first(CompiledPile::Kind::Talon);
    rules.waste = first(CompiledPile::Kind::Waste);
    rules.discard = first(CompiledPile::Kind::Discard);
    rules.firstFoundation = first(CompiledPile::Kind::Foundation);
    // Only the first foundation's build rule is asked; with no foundation the index is -1 and the
    // test before it keeps the list from being read.
    rules.tracksBaseRank =
        rules.firstFoundation >= 0 && rules.piles[rules.firstFoundation].build.startBaseCard;
    for (int i = 0; i < count; ++i)
        if (!rules.piles[i].win.IsTrivial()) rules.winPiles.push_back(i);
    rules._groupPiles();
    rules._findTopOnlyPiles();
    // Starts true if there is any foundation at all, and one foundation that can build down, or
    // does not build up, clears it for the game.
    rules.ascendingFoundations = rules.firstFoundation >= 0;
    for (const CompiledPile& p : rules.piles)
        if (p.kind == CompiledPile::Kind::Foundation &&
            (!p.build.ascending || p.build.descending || p.build.ascendingOrDescending))
            rules.ascendingFoundations = false;
    rules._fillQuickTables();
    rules._decideSafeMoves(game);
    rules._findOneFoundationByRank();
    rules._findPairingKin();
    return rules;
}

void SolverRules::_findPairingKin() {
    pairingKin.clear();
    const int n = static_cast<int>(piles.size());
    // A set of piles is kept as one bit per pile in 64 bits, so a larger table gets no kin. Each
    // early return leaves the list empty, which means the shortcut is off.
    if (variant != Variant::Pairing || n > 64) return;
    std::vector<uint64_t> covers(n, 0);
    for (int i = 0; i < n; ++i) {
        const CompiledPile& p = piles[i];
        if (!p.IsCell()) continue;
        const CompiledRuleset& b = p.build;
        // One cell with another pairing rule, or one that need not end empty, rules out the whole
        // game: a kin pair proves nothing if its cards could leave some other way or stay.
        if (b.totalValue != 13 || b.maxCards != 2 || p.win.totalCards != 0) return;
        for (int a : p.attachments) {
            if (a < 0 || !piles[a].IsCell()) return;
            covers[a] |= uint64_t{1} << i;
        }
    }
    // `above[i]`: every cell that must leave before cell i is uncovered.
    std::vector<uint64_t> above(n, 0);
    for (int i = 0; i < n; ++i)
        for (int a : piles[i].attachments)
            above[i] |= uint64_t{1} << a;
    // Spreads the direct links until a full pass adds nothing. If pile 0 lists 1 and pile 1 lists
    // 2, the first pass widens pile 0 from {1} to {1, 2}, and the second finds no change and ends
    // the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (int i = 0; i < n; ++i) {
            uint64_t all = above[i];
            for (int j = 0; j < n; ++j)
                if (above[i] >> j & 1) all |= above[j];
            if (all != above[i]) grew = true;
            above[i] = all;
        }
    }
    pairingKin.assign(n, 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (above[i] >> j & 1) {
                // Stored both ways, so a lookup from either cell finds the other. In the chain 0,
                // 1, 2 above, pile 0 gets bits 1 and 2 (value 6), pile 1 bits 0 and 2 (5), and
                // pile 2 bits 0 and 1 (3).
                pairingKin[i] |= uint64_t{1} << j;
                pairingKin[j] |= uint64_t{1} << i;
            }
}

void SolverRules::_findOneFoundationByRank() {
    using K = CompiledPile::Kind;
    oneFoundationByRank = false;
    if (variant != Variant::Plain || firstFoundation < 0 || talon < 0) return;
    const CompiledRuleset& f = piles[firstFoundation].build;
    // Up or down by one; the wrap from king to ace is tested only with a wrap or base card rule.
    bool upOrDown = f.ascendingOrDescending || (f.ascending && f.descending);
    // Any further condition on suit, colour, wrap or length would make "a neighbour in rank is
    // left" the wrong test for whether a card can still go.
    if (!upOrDown || f.wrapKingAce || f.startBaseCard || f.allowNone || f.sameSuit || f.sameColor ||
        f.alternateColor || f.sameRank || f.totalValue != -1 || f.maxCards != -1 ||
        f.singleCardOnly)
        return;
    const CompiledPile& t = piles[talon];
    // The stock must run exactly once, card by card, straight onto the foundation; a redeal or a
    // second target would give a card more chances than the rank test counts.
    if (t.maxRedeals != 0 || t.dealCount != 1 || t.attachments.size() != 1 ||
        t.attachments.front() != firstFoundation)
        return;
    for (int i = 0; i < static_cast<int>(piles.size()); ++i) {
        const CompiledPile& p = piles[i];
        if (i == talon || i == firstFoundation) continue;
        // Each remaining pile must be a column that takes no cards, has no links, gives up one
        // card at a time and must end empty. A second foundation fails the kind test here, so
        // there is truly just one.
        if (p.kind != K::Tableau || !p.build.allowNone || !p.attachments.empty() || p.autofill ||
            !(p.move.topCardOnly || p.move.singleCardOnly) || p.win.totalCards != 0)
            return;
    }
    oneFoundationByRank = true;
}

void SolverRules::_groupPiles() {
    using K = CompiledPile::Kind;
    int groups = 0;
    for (std::size_t i = 0; i < piles.size(); ++i) {
        CompiledPile& p = piles[i];
        // Linked, covered or refilling piles get no group: their place in the layout matters, so
        // trading two of them would change the game.
        bool plain = (p.kind == K::Tableau || p.kind == K::Cell || p.kind == K::Freecell ||
                      p.kind == K::Reserve || p.kind == K::Foundation) &&
                     p.attachments.empty() && !p.attached && !p.autofill;
        // The base rank comes from the first foundation in pile order that holds cards.
        if (p.kind == K::Foundation && tracksBaseRank) plain = false;
        if (!plain) continue;
        // Joins the group of the first earlier pile with equal kind and rules, otherwise opens a
        // new one. Two equal columns followed by a cell get groups 0, 0 and 1. Ungrouped piles
        // keep -1 and are never matched.
        for (std::size_t j = 0; j < i && p.group < 0; ++j) {
            const CompiledPile& q = piles[j];
            if (q.group >= 0 && q.kind == p.kind && q.build == p.build && q.move == p.move &&
                q.win == p.win && q.deal == p.deal)
                p.group = q.group;
        }
        if (p.group < 0) p.group = groups++;
    }
}

void SolverRules::_fillQuickTables() {
    // Only the values of real cards: a blank card never reaches a compact position.
    auto real = [](unsigned v) {
        // A card's value has its rank in the low four bits and its suit in the three above them.
        return (v & 15) >= 1 && (v & 15) <= 13 && (v >> 4) >= 1 && (v >> 4) <= 4;
    };
    for (CompiledPile& p : piles)
        for (unsigned a = 0; a < 128; ++a) {
            if (!real(a)) continue;
            uint8_t first = static_cast<uint8_t>(a);
            // Any base rank: the weakest start rule is still a bound.
            if (SolverEvaluate::EvaluateStart(p.build, &first, 1, 0))
                p.starts[a >> 6] |= uint64_t{1} << (a & 63);
            for (unsigned b = 0; b < 128; ++b) {
                if (!real(b)) continue;
                const uint8_t pair[2] = {first, static_cast<uint8_t>(b)};
                if (!SolverEvaluate::EvaluateBuild(p.build, pair, 2, 0)) continue;
                // Row `a` takes 128 bits, that is words 2a and 2a + 1, a layout MayBuild and
                // MayTakeAny rely on. For a = 18 and b = 17, i is 2321, which is bit 17 of word
                // 36.
                unsigned i = a << 7 | b;
                p.pairs[i >> 6] |= uint64_t{1} << (i & 63);
            }
        }
}

void SolverRules::_findTopOnlyPiles() {
    using K = CompiledPile::Kind;
    // A refill takes cards from the piles the refilling pile links to, so such a source can lose
    // cards even if its move rule lets the player take none.
    std::vector<bool> refillSource(piles.size(), false);
    for (const CompiledPile& p : piles)
        if (p.autofill)
            for (int a : p.attachments)
                refillSource[a] = true;
    for (std::size_t i = 0; i < piles.size(); ++i) {
        CompiledPile& p = piles[i];
        CompiledRuleset win = p.win;
        // A win rule on the number of cards does not spoil a top-only pile, because its count is
        // kept; any other win rule might read the cards between.
        win.totalCards = -1;
        bool kind = p.kind == K::Foundation || p.kind == K::Discard ||
                    (p.kind == K::Tableau && variant != Variant::Spider) ||
                    (p.IsCell() && variant != Variant::Pairing) || p.kind == K::Reserve;
        p.topOnly = kind && p.move.allowNone && win.IsTrivial() && !refillSource[i] &&
                    static_cast<int>(i) != talon;
        const CompiledRuleset& b = p.build;
        bool rank = b.ascending || b.descending || b.ascendingOrDescending || b.sameRank ||
                    b.totalValue != -1 || b.wrapKingAce || b.startBaseCard;
        bool suit = b.sameSuit || b.sameColor || b.alternateColor;
        // Keeps just the bits the build rule can tell apart. For a pile built by rank alone, tops
        // of equal rank but different suit give the same masked value, so positions differing only
        // there can count as one.
        p.topMask =
            static_cast<uint8_t>(SolverCard::faceDown | (rank ? 0x0F : 0) | (suit ? 0x70 : 0));
    }
}

void SolverRules::_decideSafeMoves(const SolGame& game) {
    using K = CompiledPile::Kind;
    // Suits 1 to 4 by ranks 1 to 13, and room for the blank values either side.
    std::array<int, 5 * 14> seen{};
    int cards = 0;
    uniqueCards = true;
    for (const auto& pile : game.stacks)
        for (const CardRef& c : pile->cards) {
            ++cards;
            // Suit 4 with rank 13 gives 69, the last slot. A value outside the table, or one met a
            // second time, ends uniqueness, while the card itself is still counted.
            int value = static_cast<int>(c->suit) * 14 + static_cast<int>(c->rank);
            if (value < 0 || value >= static_cast<int>(seen.size()) || seen[value]++)
                uniqueCards = false;
        }
    safeFoundationMoves = suitBuilds = false;
    // Both flags are cleared first, so each return from here on leaves them off; uniqueCards keeps
    // its own answer whatever follows.
    if (!uniqueCards || cards != 52) return;
    if (variant != Variant::Plain && variant != Variant::Freecell) return;
    int foundations = 0;
    bool alternate = true;
    bool suited = true;
    for (const CompiledPile& p : piles) {
        if (p.autofill || p.move.emptyLinks || p.move.entireColumn) return;
        if (p.kind == K::Foundation) {
            // Compared as a whole, so a foundation with any extra rule, even a card limit, fails.
            CompiledRuleset expected;
            expected.ascending = expected.sameSuit = expected.startAce = true;
            if (!(p.build == expected)) return;
            ++foundations;
        } else if (p.kind == K::Tableau) {
            CompiledRuleset b = p.build;
            // Exactly one of the two suit rules must hold: columns with neither, or with both, end
            // the check.
            if (!b.descending || b.alternateColor == b.sameSuit) return;
            alternate = alternate && b.alternateColor;
            suited = suited && b.sameSuit;
            // Clears the fields that may vary on this copy; whatever is still set is a rule the
            // safe-move argument does not cover.
            b.descending = b.alternateColor = b.sameSuit = b.startKing = false;
            b.maxCards = -1;
            if (!b.IsTrivial()) return;
        } else if (!p.IsCell() || !(p.build.allowNone || p.build.maxCards == 1)) {
            // Some other pile might hold a card on a card.
            suited = false;
        }
    }
    if (foundations != 4) return;
    // One column in alternate colours beside one in suit clears both flags, so mixed columns get
    // no safe moves.
    safeFoundationMoves = alternate || suited;
    // With no column at all both flags stay true, hence the second test: suitBuilds needs at least
    // one column that builds in suit.
    suitBuilds = suited && !alternate;
}

} // namespace SolitaireEngine
