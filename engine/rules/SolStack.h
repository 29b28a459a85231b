#pragma once

#include "../cards/Stack.h"
#include "Ruleset.h"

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
    virtual void VisitNamedFields(FieldVisitor& v);

protected:
    // The card an empty pile must start with; blank when any will do.
    virtual CardRef _baseCard() const;
};

class Talon : public SolStack {
public:
    int32_t maxRedeals = -1;
    int32_t reshuffleCount = 0;
    int32_t dealCount = 1;

    Talon() { showCards = 1; }
    void Init(SolGame* g) override;
    virtual bool CanDeal();
    virtual void ReshuffleAndDeal();
    std::string_view KindName() const override { return "Talon"; }
    void VisitNamedFields(FieldVisitor& v) override;
};

class Foundation : public SolStack {
public:
    Rank baseRank = Rank::Unknown;

    Foundation() { showCards = 1; }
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
        orientation = StackOrientation::Horizontal;
        showCards = 3;
    }
    std::string_view KindName() const override { return "Waste"; }
};

class Discard : public SolStack {
public:
    Discard() { showCards = 1; }
    std::string_view KindName() const override { return "Discard"; }
};

class Tableau : public SolStack {
public:
    std::string_view KindName() const override { return "Tableau"; }
};

class Reserve : public SolStack {
public:
    Reserve() { orientation = StackOrientation::Horizontal; }
    std::string_view KindName() const override { return "Reserve"; }
};

class Cell : public SolStack {
public:
    Cell() { showCards = 1; }
    std::string_view KindName() const override { return "Cell"; }
};

class Freecell : public Cell {
public:
    std::string_view KindName() const override { return "Freecell"; }
};

} // namespace SolitaireEngine
