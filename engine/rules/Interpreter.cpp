/*
 * Turns the text of a game definition into piles, rules, links and deal commands, and replays
 * those commands for a deal. Loading checks the size limits before it touches the game, then walks
 * the lines in order: rule lines collect until a pile line takes them, and a pile's place in the
 * game's list becomes the number that links and commands use for it. Dealing needs the piles
 * loaded first. It reads the stored command texts into numbers, reuses these while the texts stay
 * the same, and settles postponed card faces before it tells the game to update.
 */
#include "Interpreter.h"

#include "../base/Text.h"
#include "../base/Utility.h"
#include "../cards/Rand.h"
#include "../game/SolGame.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace SolitaireEngine {

namespace {

using PileFactory = std::unique_ptr<SolStack> (*)();

template <class T> std::unique_ptr<SolStack> Make() {
    return std::make_unique<T>();
}

// IsPileLine matches these words as the start of a line, CreatePile as the whole word. LoadText
// asks IsPileLine before it looks for rules, commands and links, so a new keyword must not begin
// any of their words, or it would swallow those lines.
const std::pair<std::string_view, PileFactory> pileKinds[] = {
    {"stock", Make<Talon>}, {"talon", Make<Talon>},       {"foundation", Make<Foundation>},
    {"waste", Make<Waste>}, {"reserve", Make<Reserve>},   {"tableau", Make<Tableau>},
    {"cell", Make<Cell>},   {"freecell", Make<Freecell>}, {"discard", Make<Discard>},
};

// A line that starts with a pile keyword declares a pile, even when the whole first word names
// no kind: such a line is reported as a pile the loader cannot make.
bool IsPileLine(std::string_view line) {
    for (const auto& [keyword, make] : pileKinds)
        if (line.starts_with(keyword)) return true;
    return false;
}

// Index into the four rule texts, in rule type order; -1 when the line is no rule line.
int RuleLineRole(std::string_view line) {
    if (line.starts_with("build")) return static_cast<int>(Ruleset::RuleType::Build);
    if (line.starts_with("move")) return static_cast<int>(Ruleset::RuleType::Move);
    if (line.starts_with("win")) return static_cast<int>(Ruleset::RuleType::Win);
    // "dealrule" also starts with "deal", so LoadText asks for a rule role before it asks
    // IsDealCommand. In the other order the rule would be stored as a command.
    if (line.starts_with("dealrule") || line.starts_with("candeal"))
        return static_cast<int>(Ruleset::RuleType::Deal);
    return -1;
}

// Compares by prefix, while _parseCommand wants the exact verb. A line such as "shuffled 0" is
// therefore stored, parsed as Unknown and logged when the deal runs.
bool IsDealCommand(std::string_view line) {
    for (std::string_view k : {"adddeck", "addsuit", "addcard", "removecard", "shuffle", "deal"})
        if (line.starts_with(k)) return true;
    return false;
}

} // namespace

std::unique_ptr<SolStack> Interpreter::CreatePile(std::string_view keyword) {
    for (const auto& [name, make] : pileKinds)
        if (name == keyword) return make();
    return nullptr;
}

// Scans the whole text, also above the "game" line, and a later line of the same kind overwrites
// an earlier one. The title comes from the line as written, the type from its lower-case copy.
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
                // Both numbers must be readable, or the old size stays whole. "size 10 8" gives
                // 10.5 by 8.5.
                if (w && h) {
                    gameInfo.width = *w + 0.5f;
                    gameInfo.height = *h + 0.5f;
                }
            }
        }
    }
    return true;
}

void Interpreter::LogRefusal(std::string_view reason) {
    Utility::Log("definition refused: " + std::string(reason));
}

// Only counts, so a refusal leaves the game as it was. The byte limit comes first and bounds the
// work and the counters below: 1,048,576 bytes hold at most about 131,072 "adddeck" lines, which
// makes some 6.8 million cards and fits an int.
std::string Interpreter::_limitBroken(std::string_view text) {
    auto over = [](std::string_view what, std::size_t limit) {
        return "more than " + std::to_string(limit) + " " + std::string(what);
    };
    if (text.size() > Limits::textBytes) return over("bytes", Limits::textBytes);
    int piles = 0, cards = 0, commands = 0, links = 0;
    bool inBody = false;
    for (std::string_view raw : Text::SplitLines(Text::WithoutByteOrderMark(text))) {
        if (raw.size() > Limits::lineBytes) return over("bytes in a line", Limits::lineBytes);
        // Keywords are short: the lower-case start of a line is enough to classify it.
        std::string line = Text::Lower(Text::Trim(raw).substr(0, 16));
        if (line.starts_with("game")) inBody = true;
        // Counts the same body that LoadText reads: lines before the first "game" line are
        // ignored.
        if (!inBody || line.starts_with("game")) continue;
        if (IsPileLine(line)) {
            ++piles;
        } else if (IsDealCommand(line)) {
            ++commands;
            // Counts cards added and does not subtract removed ones. Twenty decks make 1040,
            // exactly the limit; one more "addcard" gives 1041 and the text is refused.
            if (line.starts_with("adddeck")) cards += 52;
            if (line.starts_with("addsuit")) cards += 13;
            if (line.starts_with("addcard")) cards += 1;
        } else if (line.starts_with("attach")) {
            ++links;
        }
    }
    if (piles > Limits::piles) return over("piles", Limits::piles);
    if (cards > Limits::cards) return over("cards", Limits::cards);
    if (commands > Limits::commands) return over("deal commands", Limits::commands);
    if (links > Limits::links) return over("links", Limits::links);
    return {};
}

// Appends to the game's piles and to initCommands without clearing either, so the pile numbers in
// a text fit only when the game starts with no piles.
bool Interpreter::LoadText(std::string_view text) {
    if (std::string broken = _limitBroken(text); !broken.empty()) {
        LogRefusal(broken);
        return false;
    }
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
            _addStack(line, rules);
            afterPileLine = true;
            continue;
        }
        // Neighbouring pile lines share the rules above them. The first other line after them,
        // even a blank one, drops all four texts, so the next pile starts without leftovers. After
        // build, move, tableau, tableau, build, foundation, the foundation gets the second build
        // text and no move text.
        if (afterPileLine)
            for (auto& r : rules)
                r = std::string();
        bool handled = false;
        if (int role = RuleLineRole(line); role >= 0) {
            // A second line for the same role replaces the first; the texts are not merged.
            rules[role] = line;
            handled = true;
        } else if (IsDealCommand(line)) {
            // Stored without a check of its words. Faulty ones show up when RunInitCommands parses
            // and runs them.
            initCommands.push_back(line);
            handled = true;
        } else if (line.starts_with("attach")) {
            // A link can name only piles declared above it, since _attach checks the numbers
            // against the piles loaded so far. A refused link falls through to the log entry
            // below.
            handled = _attach(line);
        }
        if (!line.empty() && !handled) Utility::Log("?: " + line);
        afterPileLine = false;
    }
    return true;
}

void Interpreter::_addStack(const std::string& ln, const RuleTexts& rules) {
    auto words = Text::SplitSpaces(ln);
    std::string_view kind = words[0] == "stock" ? std::string_view("talon") : words[0];
    std::unique_ptr<SolStack> pile = CreatePile(kind);
    // A skipped pile takes no number, so the piles after it move down by one in links and
    // commands.
    if (!pile) {
        Utility::Log("?" + ln);
        return;
    }
    Utility::ReflectObject(*pile, ln);
    // A missing or unreadable coordinate counts as 0. With the shift below, "tableau 2 3" lands at
    // 2.25, 3.25 and a bare "tableau" at 0.25, 0.25.
    auto coordinate = [&](std::size_t i) {
        if (i >= words.size()) return 0.0f;
        return Utility::ParseFloat(words[i]).value_or(0.0f);
    };
    pile->x = coordinate(1);
    pile->y = coordinate(2);
    if (Text::Contains(ln, "vertical")) pile->orientation = StackOrientation::Vertical;
    // Tested last, so "horizontal" wins when a line holds both words.
    if (Text::Contains(ln, "horizontal")) pile->orientation = StackOrientation::Horizontal;
    pile->x += 0.25f;
    pile->y += 0.25f;
    // The indexes follow the order of Ruleset::RuleType, the same values RuleLineRole returns.
    // Change them together.
    Utility::ReflectObject(pile->buildRule, rules[0]);
    Utility::ReflectObject(pile->moveRule, rules[1]);
    Utility::ReflectObject(pile->winRule, rules[2]);
    Utility::ReflectObject(pile->dealRule, rules[3]);
    // Taken before the push, so the id equals the pile's index. _position uses this as its short
    // cut.
    pile->id = static_cast<int32_t>(game->stacks.size());
    game->stacks.push_back(std::move(pile));
}

// Reads words 1 and 3 and ignores the word between them: "attach 3 to 0" adds pile 3 to the
// attachments of pile 0.
bool Interpreter::_attach(std::string_view ln) {
    auto words = Text::SplitSpaces(ln);
    if (words.size() < 4) return false;
    auto a = Utility::ParseInt(words[1]);
    auto b = Utility::ParseInt(words[3]);
    auto count = static_cast<int>(game->stacks.size());
    if (!a || !b || *a < 0 || *a >= count || *b < 0 || *b >= count) return false;
    SolStack& from = *game->stacks[*a];
    SolStack& into = *game->stacks[*b];
    // Piles that refill each other would trade one card for ever: such a link cannot be used, and
    // is logged as one.
    if (_closesRefillCycle(from, into)) return false;
    // A plain pointer that owns nothing. The piles are held by unique_ptr, so it stays valid when
    // the list grows, but not when the pile is destroyed.
    into.attachments.push_back(&from);
    return true;
}

// Walks from `from` through attachments and looks for `into`. If pile 1 already refills from pile
// 2 and both have autofill, "attach 1 to 2" starts at 1, reaches 2 and is refused. A pile attached
// to itself is found at the first step.
bool Interpreter::_closesRefillCycle(const SolStack& from, const SolStack& into) const {
    if (!into.autofill) return false;
    // Only a pile with autofill takes cards from its attachments, so the refills form a chain
    // through autofill piles alone.
    std::vector<const Stack*> pending{&from};
    std::vector<bool> seen(game->stacks.size(), false);
    while (!pending.empty()) {
        const auto* pile = static_cast<const SolStack*>(pending.back());
        pending.pop_back();
        if (pile == &into) return true;
        std::size_t at = _position(*pile);
        // Marking expanded piles keeps the walk short when several piles share an attachment;
        // without it, shared branches would be followed again and again.
        if (!pile->autofill || seen[at]) continue;
        seen[at] = true;
        pending.insert(pending.end(), pile->attachments.begin(), pile->attachments.end());
    }
    return false;
}

void Interpreter::RunInitCommands(Rand* random) {
    for (auto& pile : game->stacks)
        pile->Init(game);
    // Compares the texts themselves, so a changed initCommands is parsed anew while a repeated
    // deal skips the parsing.
    if (parsedFrom != initCommands) {
        parsedCommands.clear();
        for (std::size_t i = 0; i < initCommands.size(); ++i) {
            parsedCommands.push_back(_parseCommand(initCommands[i]));
            parsedCommands.back().text = i;
        }
        parsedFrom = initCommands;
    }
    // The first talon serves the commands whose pile word is no number. Without a talon this is
    // null and _runCommand skips them.
    SolStack* stock = game->FindStack<Talon>();
    // One slot per pile, in list order. It must be sized before the first command, because
    // _runCommand indexes it by _position, and the reset drops debts from an earlier deal.
    owedFaces.assign(game->stacks.size(), OwedFace());
    for (const DealCommand& command : parsedCommands)
        _runCommand(command, stock, random);
    for (auto& pile : game->stacks)
        _applyFaces(*pile);
    if (!game->stacks.empty()) {
        if (auto* talon = PileAs<Talon>(game->stacks.front().get());
            talon && talon->attachments.empty())
            talon->noPlaceholder = true;
    }
    game->OnUpdate();
}

Interpreter::DealCommand Interpreter::_parseCommand(std::string_view text) {
    using Verb = DealCommand::Verb;
    Text::Words w(text);
    DealCommand c;
    auto pileWord = [&c](std::string_view word) {
        // A number picks a pile by its place in the list; any other word means the stock.
        auto id = Utility::ParseInt(word);
        c.onStock = !id;
        c.pile = id.value_or(-1);
    };
    auto face = [](std::string_view word) { return static_cast<int8_t>(word == "open"); };
    std::string_view verb = w[0];
    if (verb == "adddeck") {
        c.verb = Verb::AddDeck;
        pileWord(w[1]);
        // Without a face word `open` stays -1, which _runCommand takes as no change of face. Any
        // word other than "open" means face down.
        if (w.count >= 3) c.open = face(w[2]);
    } else if (verb == "addsuit") {
        c.verb = Verb::AddSuit;
        c.complete = w.count >= 3;
        pileWord(w[1]);
        c.suit = _getSuit(w[2]);
        if (w.count >= 4) c.open = face(w[3]);
    } else if (verb == "addcard") {
        c.verb = Verb::AddCard;
        auto rank = Utility::ParseInt(w[3]);
        // A card is made from this number, so it must lie in 1 to 13. "removecard" needs no such
        // range, since a rank that matches no card is just not found.
        c.complete = w.count >= 5 && rank && *rank >= 1 && *rank <= 13;
        pileWord(w[1]);
        c.suit = _getSuit(w[2]);
        c.rank = rank.value_or(0);
        c.open = face(w[4]);
    } else if (verb == "removecard") {
        c.verb = Verb::RemoveCard;
        auto rank = Utility::ParseInt(w[3]);
        c.complete = w.count >= 4 && rank;
        pileWord(w[1]);
        c.suit = _getSuit(w[2]);
        c.rank = rank.value_or(0);
    } else if (verb == "shuffle") {
        c.verb = Verb::Shuffle;
        pileWord(w[1]);
    } else if (verb == "deal") {
        c.verb = Verb::Deal;
        auto to = Utility::ParseInt(w[3]);
        c.complete = w.count >= 4 && to;
        pileWord(w[1]);
        c.to = to.value_or(-1);
        // Without a fifth word one card is dealt; an unreadable count deals none. The face is the
        // sixth word, so it needs a count before it.
        c.count = w.count >= 5 ? Utility::ParseInt(w[4]).value_or(0) : 1;
        c.open = face(w[5]);
    }
    return c;
}

void Interpreter::_runCommand(const DealCommand& c, SolStack* stock, Rand* random) {
    using Verb = DealCommand::Verb;
    if (c.verb == Verb::Unknown) {
        Utility::Log("unhandled command " + initCommands[c.text]);
        return;
    }
    SolStack* pile = c.onStock ? stock : game->StackAt(c.pile);
    if (!c.complete || !pile) return;
    // Refers into owedFaces, so a call to _applyFaces for this pile clears the same entry. The
    // vector must not be resized while a command runs.
    OwedFace& owed = owedFaces[_position(*pile)];
    switch (c.verb) {
    case Verb::AddDeck:
    case Verb::AddSuit:
        if (c.verb == Verb::AddDeck)
            pile->AddDeck();
        else
            pile->AddSuit(c.suit);
        // Replaces the older debt, which the new one covers: after a closed deck, "adddeck 0 open"
        // on the same pile owes all 104 cards the open face.
        if (c.open >= 0) owed = {c.open, pile->Count()};
        break;
    case Verb::AddCard:
        pile->AddCard(c.suit, static_cast<Rank>(c.rank))->open = c.open == 1;
        break;
    case Verb::RemoveCard:
        // Debts go by position. Removing a card first would shift the others, and the count would
        // then reach a card that owes nothing.
        _applyFaces(*pile);
        if (int at = pile->FindCard(Card(c.suit, static_cast<Rank>(c.rank))); at >= 0)
            pile->RemoveCardAt(at);
        break;
    case Verb::Shuffle:
        // Settled first, since the shuffle mixes owing cards with those that have their face.
        _applyFaces(*pile);
        pile->Shuffle(random);
        break;
    case Verb::Deal:
        if (SolStack* to = game->StackAt(c.to)) {
            if (to == pile) {
                // Each card dealt onto its own pile comes back as the same top card, so any count
                // only gives the top card the deal's face; a loop would run the whole count.
                _applyFaces(*pile);
                if (c.count > 0 && pile->Count() > 0) pile->cards.back()->open = c.open == 1;
                break;
            }
            // Stops early when the pile runs out. Dealing 5 from 52 owing cards leaves 47, and the
            // debt below is cut to 47.
            for (int i = 0; i < c.count && pile->Count() > 0; ++i) {
                CardRef card = pile->PopCard();
                card->open = c.open == 1;
                // The target's own debt is not raised. It covers the lowest cards, so the arriving
                // card lies above it and keeps the face just set.
                to->cards.push_back(std::move(card));
            }
            // The dealt cards took the deal's face; those left below still owe theirs.
            owed.count = std::min(owed.count, pile->Count());
        }
        break;
    case Verb::Unknown:
        break;
    }
}

// The pile must belong to the game: for a stranger the search ends at the list's size, which is no
// valid index into owedFaces.
std::size_t Interpreter::_position(const SolStack& pile) const {
    auto at = static_cast<std::size_t>(pile.id);
    if (pile.id >= 0 && at < game->stacks.size() && game->stacks[at].get() == &pile) return at;
    // A pile made outside the loader may carry any id.
    for (at = 0; at < game->stacks.size(); ++at)
        if (game->stacks[at].get() == &pile) break;
    return at;
}

// Clears the debt after turning the cards, so a second call changes nothing.
void Interpreter::_applyFaces(SolStack& pile) {
    OwedFace& owed = owedFaces[_position(pile)];
    for (int i = 0; i < owed.count && i < pile.Count(); ++i)
        pile.cards[i]->open = owed.open == 1;
    owed = OwedFace();
}

// Any word without one of the three names, a missing or misspelt suit included, gives spades.
Suit Interpreter::_getSuit(std::string_view s) {
    if (Text::Contains(s, "clubs")) return Suit::Clubs;
    if (Text::Contains(s, "diamonds")) return Suit::Diamonds;
    if (Text::Contains(s, "hearts")) return Suit::Hearts;
    return Suit::Spades;
}

} // namespace SolitaireEngine
