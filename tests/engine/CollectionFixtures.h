#pragma once

// Helpers for the tests of the shipped game collection: the game list, loading a listed
// definition, a census of the cards on the table, and a random player that makes the moves the
// table would let a player make.

#include "LogCapture.h"
#include "engine/game/SolGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace FeltCollection {

using namespace SolitaireEngine;

inline std::filesystem::path GamesDir() {
    return std::filesystem::path(FELT_SOURCE_DIR) / "resources" / "games";
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One line of the game list, split at its tabs.
struct ListLine {
    std::vector<std::string> fields;

    const std::string& file() const { return fields.at(0); }
    const std::string& title() const { return fields.at(1); }
    const std::string& type() const { return fields.at(2); }
};

inline std::vector<ListLine> ReadListLines() {
    std::vector<ListLine> lines;
    std::istringstream in(ReadText(GamesDir() / "list"));
    std::string line;
    while (std::getline(in, line)) {
        ListLine parsed;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            parsed.fields.push_back(line.substr(start, tab - start));
        parsed.fields.push_back(line.substr(start));
        lines.push_back(std::move(parsed));
    }
    return lines;
}

// The file names of the listed games, in list order; lines that are not entries are left out.
inline std::vector<std::string> ListedFiles() {
    std::vector<std::string> files;
    for (const ListLine& line : ReadListLines())
        if (line.fields.size() == 3) files.push_back(line.file());
    return files;
}

// A listed game, loaded the way the table loads it: class by file name, then the text.
inline std::unique_ptr<SolGame> LoadListedGame(const std::string& file) {
    auto game = SolGame::InstantiateGame(file);
    game->LoadText(ReadText(GamesDir() / file));
    return game;
}

// Suit and rank of every card on the table, sorted; face and pile do not matter.
inline std::vector<int> CardCensus(const SolGame& game) {
    std::vector<int> census;
    for (const auto& pile : game.stacks)
        for (const CardRef& c : pile->cards)
            census.push_back(static_cast<int>(c->suit) * 20 + static_cast<int>(c->rank));
    std::sort(census.begin(), census.end());
    return census;
}

// Empty when no pile holds a blank card and no card object lies in two places, else what is
// wrong.
inline std::string CardObjectProblem(const SolGame& game) {
    std::vector<const Card*> seen;
    for (const auto& pile : game.stacks)
        for (const CardRef& c : pile->cards) {
            if (!c->IsValid()) return "blank card on pile " + std::to_string(pile->id);
            seen.push_back(c.get());
        }
    std::sort(seen.begin(), seen.end());
    auto twice = std::adjacent_find(seen.begin(), seen.end());
    if (twice != seen.end()) return "one card object twice: " + (*twice)->GetNotation();
    return {};
}

// Empty when every pile that gives up cards only while the piles lying on it are empty (a card of
// a pyramid or a peak) still holds its card while any of them holds one, else which pile lost it.
inline std::string CoveredCardProblem(const SolGame& game) {
    for (const auto& pile : game.stacks) {
        if (!pile->moveRule.emptyLinks || pile->Count() > 0) continue;
        for (const Stack* cover : pile->attachments)
            if (cover->Count() > 0)
                return "pile " + std::to_string(pile->id) + " left while covered";
    }
    return {};
}

// Plays queued records until none is left, as the table does between animations; gives how
// many were played, or -1 when the queue never ran dry.
inline int Settle(SolGame& game) {
    constexpr int limit = 10000;
    int played = 0;
    while (game.HasQueuedMoves())
        if (++played > limit) return -1;
    return played;
}

struct PlayerMove {
    SolStack* from = nullptr;
    int index = 0;
    SolStack* to = nullptr;
    // Carried through the free cells card by card, because the target refuses the run itself.
    bool throughFreecells = false;
};

// Whether the table would let a player drop the card at `index` of `from`, with the cards above
// it, on `to`: directly, or in a free cell game through the free cells.
inline bool Accepts(SolGame& game, SolStack* from, int index, SolStack* to,
                    bool& throughFreecells) {
    Stack run = from->CardsAt(index);
    throughFreecells = false;
    if (game.CanBuild(to, run, from)) return true;
    // The free cell game reads the source from its latest CanMove query.
    game.CanMove(from, index);
    Stack again = from->CardsAt(index);
    throughFreecells = game.CanBuildWithFreecells(to, again, from);
    return throughFreecells;
}

// A move the table would accept from a player, drawn at random: a random card that may be picked
// up, then a random other pile that takes it. False when there is none.
inline bool RandomLegalMove(SolGame& game, std::mt19937& rng, PlayerMove& found) {
    std::vector<std::pair<SolStack*, int>> sources;
    for (const auto& from : game.stacks)
        for (int index = 0; index < from->Count(); ++index)
            if (game.CanMove(from.get(), index)) sources.emplace_back(from.get(), index);
    std::shuffle(sources.begin(), sources.end(), rng);
    std::vector<SolStack*> targets;
    for (const auto& pile : game.stacks)
        targets.push_back(pile.get());
    for (auto [from, index] : sources) {
        std::shuffle(targets.begin(), targets.end(), rng);
        for (SolStack* to : targets) {
            bool throughFreecells = false;
            if (to != from && Accepts(game, from, index, to, throughFreecells)) {
                found = {from, index, to, throughFreecells};
                return true;
            }
        }
    }
    return false;
}

inline void Perform(SolGame& game, const PlayerMove& m) {
    if (!m.throughFreecells) {
        game.MoveAndBuild(m.from, m.index, m.to);
        return;
    }
    game.CanMove(m.from, m.index);
    game.MoveAndBuildWithFreecells(m.from, m.index, m.to);
}

// A seeded random player. Each step is one player action followed by the queue settled.
class RandomPlayer {
public:
    RandomPlayer(SolGame& g, uint32_t seed) : game(g), rng(seed) {}

    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // Gives the action taken, for failure messages.
    std::string Step() {
        int action = Roll(100);
        std::string name;
        if (action < 55) {
            name = MoveSomething();
        } else if (action < 65) {
            name = game.ReshuffleAndDeal() ? "deal" : "refused deal";
        } else if (action < 73) {
            name = QuickMove();
        } else if (action < 80) {
            name = game.AutoPlay() ? "auto-play" : "idle auto-play";
        } else if (action < 92) {
            name = game.Undo() ? "undo" : "refused undo";
        } else {
            name = game.Redo() ? "redo" : "refused redo";
        }
        if (Settle(game) < 0) ADD_FAILURE() << "the queue never ran dry after " << name;
        return name;
    }

    SolGame& game;

private:
    std::string MoveSomething() {
        PlayerMove m;
        if (!RandomLegalMove(game, rng, m))
            return game.ReshuffleAndDeal() ? "deal, no move left" : "stuck";
        std::string name = "move " + std::to_string(m.from->id) + "/" + std::to_string(m.index) +
                           " to " + std::to_string(m.to->id) +
                           (m.throughFreecells ? " through the free cells" : "");
        Perform(game, m);
        return name;
    }

    // A second tap on a pile's top card, then the table's short auto-play window.
    std::string QuickMove() {
        std::vector<SolStack*> candidates;
        for (const auto& pile : game.stacks)
            if (pile->Count() > 0 && game.CanMove(pile.get(), pile->Count() - 1))
                candidates.push_back(pile.get());
        if (candidates.empty()) return "no quick move";
        SolStack* pile = candidates[Roll(static_cast<int>(candidates.size()))];
        bool moved = game.OnClickCard(pile);
        for (int frame = 0; frame < 4; ++frame) {
            if (Settle(game) < 0) return "quick move that never settles";
            if (game.CanAutoPlay()) game.AutoPlay();
        }
        return "quick move from " + std::to_string(pile->id) + (moved ? "" : " (refused)");
    }

    std::mt19937 rng;
};

} // namespace FeltCollection
