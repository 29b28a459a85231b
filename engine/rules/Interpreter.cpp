#include "Interpreter.h"

#include "../cards/Rand.h"
#include "../game/SolGame.h"
#include "Text.h"
#include "Utility.h"

#include <functional>
#include <utility>

namespace SolitaireEngine {

namespace {

// Pile lines are recognised by these prefixes, tried in this order.
constexpr std::string_view pileKeywords[] = {"stock",   "talon", "foundation", "waste",  "reserve",
                                             "tableau", "cell",  "freecell",   "discard"};

using PileFactory = std::unique_ptr<SolStack> (*)();

template <class T> std::unique_ptr<SolStack> Make() {
    return std::make_unique<T>();
}

const std::pair<std::string_view, PileFactory> pileKinds[] = {
    {"stock", Make<Talon>}, {"talon", Make<Talon>},       {"foundation", Make<Foundation>},
    {"waste", Make<Waste>}, {"reserve", Make<Reserve>},   {"tableau", Make<Tableau>},
    {"cell", Make<Cell>},   {"freecell", Make<Freecell>}, {"discard", Make<Discard>},
};

bool IsPileLine(std::string_view line) {
    for (std::string_view k : pileKeywords)
        if (line.starts_with(k)) return true;
    return false;
}

// Index into the four rule texts, in rule type order; -1 when the line is no rule line.
int RuleLineRole(std::string_view line) {
    if (line.starts_with("build")) return static_cast<int>(Ruleset::RuleType::Build);
    if (line.starts_with("move")) return static_cast<int>(Ruleset::RuleType::Move);
    if (line.starts_with("win")) return static_cast<int>(Ruleset::RuleType::Win);
    if (line.starts_with("dealrule") || line.starts_with("candeal"))
        return static_cast<int>(Ruleset::RuleType::Deal);
    return -1;
}

bool IsDealCommand(std::string_view line) {
    for (std::string_view k : {"adddeck", "addsuit", "addcard", "removecard", "shuffle", "deal"})
        if (line.starts_with(k)) return true;
    return false;
}

void SetFaces(Stack& pile, bool open) {
    for (CardRef& c : pile.cards)
        c->open = open;
}

} // namespace

std::unique_ptr<SolStack> Interpreter::CreatePile(std::string_view keyword) {
    for (const auto& [name, make] : pileKinds)
        if (name == keyword) return make();
    return nullptr;
}

bool Interpreter::ExtractGameInfo(GameInfo& gameInfo, std::string_view text) {
    for (std::string_view line : Text::SplitLines(Text::WithoutByteOrderMark(text))) {
        std::string lower = Text::Lower(Text::Trim(line));
        if (lower.starts_with("game "))
            gameInfo.title = std::string(Text::Trim(Text::RemoveAll(line, "game ")));
        if (lower.starts_with("type "))
            gameInfo.type = std::string(Text::Trim(Text::RemoveAll(lower, "type ")));
        if (lower.starts_with("size")) {
            auto words = Text::SplitSpaces(lower);
            if (words.size() >= 3) {
                auto w = Utility::ParseFloat(words[1]);
                auto h = Utility::ParseFloat(words[2]);
                if (w && h) {
                    gameInfo.width = *w + 0.5f;
                    gameInfo.height = *h + 0.5f;
                }
            }
        }
    }
    return true;
}

bool Interpreter::LoadText(std::string_view text) {
    ExtractGameInfo(*game, text);
    RuleTexts rules;
    bool afterPileLine = false;
    bool inBody = false;
    for (std::string_view raw : Text::SplitLines(Text::WithoutByteOrderMark(text))) {
        std::string line = Text::Lower(Text::Trim(raw));
        if (line.starts_with("game")) {
            inBody = true;
            continue;
        }
        if (!inBody || line.starts_with("type") || line.starts_with("size")) continue;
        if (IsPileLine(line)) {
            _AddStack(line, rules);
            afterPileLine = true;
            continue;
        }
        if (afterPileLine)
            for (auto& r : rules)
                r = std::string();
        bool handled = false;
        if (int role = RuleLineRole(line); role >= 0) {
            rules[role] = line;
            handled = true;
        } else if (IsDealCommand(line)) {
            initCommands.push_back(line);
            handled = true;
        } else if (line.starts_with("attach")) {
            handled = _Attach(line);
        }
        if (!line.empty() && !handled) Utility::Log("?: " + line);
        afterPileLine = false;
    }
    return true;
}

void Interpreter::_AddStack(const std::string& ln, const RuleTexts& rules) {
    auto words = Text::SplitSpaces(ln);
    std::string_view kind = words[0] == "stock" ? std::string_view("talon") : words[0];
    std::unique_ptr<SolStack> pile = CreatePile(kind);
    if (!pile) {
        Utility::Log("?" + ln);
        return;
    }
    Utility::ReflectObject(*pile, ln);
    auto coordinate = [&](std::size_t i) {
        if (i >= words.size()) return 0.0f;
        return Utility::ParseFloat(words[i]).value_or(0.0f);
    };
    pile->x = coordinate(1);
    pile->y = coordinate(2);
    if (Text::Contains(ln, "vertical")) pile->orientation = StackOrientation::Vertical;
    if (Text::Contains(ln, "horizontal")) pile->orientation = StackOrientation::Horizontal;
    pile->x += 0.25f;
    pile->y += 0.25f;
    Utility::ReflectObject(pile->buildRule, rules[0]);
    Utility::ReflectObject(pile->moveRule, rules[1]);
    Utility::ReflectObject(pile->winRule, rules[2]);
    Utility::ReflectObject(pile->dealRule, rules[3]);
    pile->id = static_cast<int32_t>(game->stacks.size());
    game->stacks.push_back(std::move(pile));
}

bool Interpreter::_Attach(std::string_view ln) {
    auto words = Text::SplitSpaces(ln);
    if (words.size() < 4) return false;
    auto a = Utility::ParseInt(words[1]);
    auto b = Utility::ParseInt(words[3]);
    auto count = static_cast<int>(game->stacks.size());
    if (!a || !b || *a < 0 || *a >= count || *b < 0 || *b >= count) return false;
    game->stacks[*b]->attachments.push_back(game->stacks[*a].get());
    return true;
}

void Interpreter::RunInitCommands(Rand* random) {
    for (auto& pile : game->stacks)
        pile->Init(game);
    for (const std::string& command : initCommands)
        _RunCommand(command, random);
    if (!game->stacks.empty()) {
        if (auto* talon = dynamic_cast<Talon*>(game->stacks.front().get());
            talon && talon->attachments.empty())
            talon->noPlaceholder = true;
    }
    game->OnUpdate();
}

SolStack* Interpreter::_PileWord(std::string_view word) const {
    auto id = Utility::ParseInt(word);
    if (!id) return game->FindStack<Talon>();
    return game->StackAt(*id);
}

void Interpreter::_RunCommand(std::string_view command, Rand* random) {
    Text::Words w(command);
    std::string_view verb = w[0];
    if (verb == "adddeck") {
        SolStack* pile = _PileWord(w[1]);
        if (!pile) return;
        pile->AddDeck();
        if (w.count >= 3) SetFaces(*pile, w[2] == "open");
    } else if (verb == "addsuit") {
        if (w.count < 3) return;
        SolStack* pile = _PileWord(w[1]);
        if (!pile) return;
        pile->AddSuit(_GetSuit(w[2]));
        if (w.count >= 4) SetFaces(*pile, w[3] == "open");
    } else if (verb == "addcard") {
        if (w.count < 5) return;
        SolStack* pile = _PileWord(w[1]);
        auto rank = Utility::ParseInt(w[3]);
        if (!pile || !rank || *rank < 1 || *rank > 13) return;
        pile->AddCard(_GetSuit(w[2]), static_cast<Rank>(*rank))->open = w[4] == "open";
    } else if (verb == "removecard") {
        if (w.count < 4) return;
        SolStack* pile = _PileWord(w[1]);
        auto rank = Utility::ParseInt(w[3]);
        if (!pile || !rank) return;
        Card wanted(_GetSuit(w[2]), static_cast<Rank>(*rank));
        int at = pile->FindCard(wanted);
        if (at >= 0) pile->RemoveCardAt(at);
    } else if (verb == "shuffle") {
        SolStack* pile = _PileWord(w[1]);
        if (pile) pile->Shuffle(random);
    } else if (verb == "deal") {
        if (w.count < 4) return;
        SolStack* from = _PileWord(w[1]);
        auto toId = Utility::ParseInt(w[3]);
        SolStack* to = toId ? game->StackAt(*toId) : nullptr;
        if (!from || !to) return;
        int count = w.count >= 5 ? Utility::ParseInt(w[4]).value_or(0) : 1;
        bool open = w[5] == "open";
        for (int i = 0; i < count && from->Count() > 0; ++i) {
            CardRef c = from->PopCard();
            c->open = open;
            to->AddCard(std::move(c));
        }
    } else {
        Utility::Log("unhandled command " + std::string(command));
    }
}

Suit Interpreter::_GetSuit(std::string_view s) {
    if (Text::Contains(s, "clubs")) return Suit::Clubs;
    if (Text::Contains(s, "diamonds")) return Suit::Diamonds;
    if (Text::Contains(s, "hearts")) return Suit::Hearts;
    return Suit::Spades;
}

} // namespace SolitaireEngine
