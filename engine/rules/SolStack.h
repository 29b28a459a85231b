#pragma once

#include "../cards/Stack.h"
#include "Ruleset.h"

#include <cstdint>
#include <string_view>

namespace SolitaireEngine {

class SolGame;

enum class StackOrientation : int32_t { Horizontal = 0, Vertical = 1 };

// A pile of a game: a stack with its four rule sets and display settings. The kind of a pile is
// its class.
class SolStack : public Stack {
public:
    SolGame* game = nullptr;
    StackOrientation orientation = StackOrientation::Vertical;
    int32_t id = 0;
    int32_t showCards = -1;
    bool noPlaceholder = false;
    bool autofill = false;
    bool hidden = false;
    // The top card turns face up once every pile attached to the pile is empty: a card of a
    // peak that nothing covers any more.
    bool openWhenUncovered = false;
    Ruleset buildRule;
    Ruleset moveRule;
    Ruleset winRule;
    Ruleset dealRule;

    SolStack() = default;
    SolStack(const SolStack&) = delete;
    SolStack& operator=(const SolStack&) = delete;
    virtual ~SolStack() = default;

    virtual void Init(SolGame* g);
    virtual bool CanMove(int index);
    virtual bool CanBuild(Stack& stack);
    virtual bool CheckWin();

    // The class name, as diagnostics print it.
    virtual std::string_view KindName() const = 0;

    // The kind as a tag, so that lookups by kind need no dynamic_cast: they run on every deal and
    // every update.
    enum class PileKind : uint8_t {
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
    PileKind Kind() const { return kind; }
    static constexpr bool Holds(PileKind) { return true; }
    virtual void VisitNamedFields(FieldVisitor& v);

protected:
    // The card an empty pile must start with; blank when any will do.
    virtual CardRef _baseCard() const;

    PileKind kind = PileKind::Other;
};

// `pile` as kind T (or a kind derived from it), else nullptr.
template <class T> T* PileAs(SolStack* pile) {
    return pile && T::Holds(pile->Kind()) ? static_cast<T*>(pile) : nullptr;
}
template <class T> const T* PileAs(const SolStack* pile) {
    return pile && T::Holds(pile->Kind()) ? static_cast<const T*>(pile) : nullptr;
}

class Talon : public SolStack {
public:
    int32_t maxRedeals = -1;
    int32_t reshuffleCount = 0;
    int32_t dealCount = 1;

    Talon() {
        kind = PileKind::Talon;
        showCards = 1;
    }
    static constexpr bool Holds(PileKind k) { return k == PileKind::Talon; }
    void Init(SolGame* g) override;
    virtual bool CanDeal();
    // Deals onto every attached pile, or when empty takes a lone waste back in order: no shuffle.
    virtual void ReshuffleAndDeal();
    std::string_view KindName() const override { return "Talon"; }
    void VisitNamedFields(FieldVisitor& v) override;
};

class Foundation : public SolStack {
public:
    Rank baseRank = Rank::Unknown;

    Foundation() {
        kind = PileKind::Foundation;
        showCards = 1;
    }
    static constexpr bool Holds(PileKind k) { return k == PileKind::Foundation; }
    // Cards arrive one at a time: with a wrap or a base card the build rule judges only the first
    // arriving card, which would let a whole run land here.
    bool CanBuild(Stack& stack) override;
    std::string_view KindName() const override { return "Foundation"; }

protected:
    CardRef _baseCard() const override;
};

class Waste : public SolStack {
public:
    Waste() {
        kind = PileKind::Waste;
        orientation = StackOrientation::Horizontal;
        showCards = 3;
    }
    static constexpr bool Holds(PileKind k) { return k == PileKind::Waste; }
    std::string_view KindName() const override { return "Waste"; }
};

class Discard : public SolStack {
public:
    Discard() {
        kind = PileKind::Discard;
        showCards = 1;
    }
    static constexpr bool Holds(PileKind k) { return k == PileKind::Discard; }
    std::string_view KindName() const override { return "Discard"; }
};

class Tableau : public SolStack {
public:
    Tableau() { kind = PileKind::Tableau; }
    static constexpr bool Holds(PileKind k) { return k == PileKind::Tableau; }
    std::string_view KindName() const override { return "Tableau"; }
};

class Reserve : public SolStack {
public:
    Reserve() {
        kind = PileKind::Reserve;
        orientation = StackOrientation::Horizontal;
    }
    static constexpr bool Holds(PileKind k) { return k == PileKind::Reserve; }
    std::string_view KindName() const override { return "Reserve"; }
};

class Cell : public SolStack {
public:
    Cell() {
        kind = PileKind::Cell;
        showCards = 1;
    }
    static constexpr bool Holds(PileKind k) {
        return k == PileKind::Cell || k == PileKind::Freecell;
    }
    std::string_view KindName() const override { return "Cell"; }
};

class Freecell : public Cell {
public:
    Freecell() { kind = PileKind::Freecell; }
    static constexpr bool Holds(PileKind k) { return k == PileKind::Freecell; }
    std::string_view KindName() const override { return "Freecell"; }
};

} // namespace SolitaireEngine
