#include "PlayProtocol.h"

#include "engine/rules/Utility.h"

#include <string>
#include <vector>

namespace FeltCli {

using namespace SolitaireEngine;

namespace {

constexpr unsigned firstIsPile = 1u << 0;
constexpr unsigned thirdIsPile = 1u << 2;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

} // namespace

std::span<const PlayProtocol::Command> PlayProtocol::Commands() {
    using P = PlayProtocol;
    static const Command commands[] = {
        {"print", "print", "the table, pile by pile", 0, 0, false, &P::_Print},
        {"state", "state", "the position in the history state format", 0, 0, false, &P::_State},
        {"canmove", "canmove P I", "may card I of pile P be picked up", 2, firstIsPile, false,
         &P::_CanMove},
        {"move", "move P I T", "move card I of pile P and the cards above it onto pile T", 3,
         firstIsPile | thirdIsPile, true, &P::_Move},
        {"deal", "deal", "deal from the stock, or turn the waste over", 0, 0, true, &P::_Deal},
        {"click", "click P", "the second tap on pile P: its top card to a foundation", 1,
         firstIsPile, true, &P::_Click},
        {"step", "step", "play one queued follow-up move", 0, 0, true, &P::_Step},
        {"settle", "settle", "play queued moves until none is left; their number", 0, 0, true,
         &P::_Settle},
        {"autoplay", "autoplay", "send one card to a foundation", 0, 0, true, &P::_AutoPlay},
        {"undo", "undo", "take back one move", 0, 0, true, &P::_Undo},
        {"redo", "redo", "repeat an undone move", 0, 0, true, &P::_Redo},
        {"hints", "hints", "the possible moves: their number, then from-pile index to-pile", 0, 0,
         false, &P::_Hints},
        {"newgame", "newgame N", "deal anew from seed N (0: a random deal)", 1, 0, true,
         &P::_NewGame},
        {"restart", "restart", "deal the current deal again", 0, 0, true, &P::_Restart},
        {"moves", "moves", "the number of moves made", 0, 0, false, &P::_Moves},
        {"won", "won", "has the game been won", 0, 0, false, &P::_Won},
        {"checkwin", "checkwin", "test the win now", 0, 0, false, &P::_CheckWin},
        {"verify", "verify", "check the layout and the card count (findings go to the log)", 0, 0,
         false, &P::_Verify},
    };
    return commands;
}

const PlayProtocol::Command* PlayProtocol::RunLine(std::string_view line) {
    std::vector<std::string_view> words = SplitWords(line);
    if (words.empty()) return nullptr;
    for (const Command& command : Commands()) {
        if (command.name != words[0]) continue;
        Arguments args;
        if (!_ReadArguments(command, std::span(words).subspan(1), args)) return nullptr;
        (this->*command.run)(args);
        return &command;
    }
    _Error("unknown command ", words[0]);
    return nullptr;
}

bool PlayProtocol::_ReadArguments(const Command& command, std::span<const std::string_view> words,
                                  Arguments& args) {
    if (static_cast<int>(words.size()) != command.argumentCount) {
        _Error("usage: ", command.usage);
        return false;
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        auto number = Utility::ParseInt(words[i]);
        if (!number) {
            _Error("not a number: ", words[i]);
            return false;
        }
        args.number[i] = *number;
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!(command.pileArguments & (1u << i))) continue;
        args.pile[i] = game.StackAt(args.number[i]);
        if (!args.pile[i]) {
            _Error("no pile ", std::to_string(args.number[i]));
            return false;
        }
    }
    return true;
}

void PlayProtocol::_Answer(bool value) {
    out << (value ? "true\n" : "false\n");
}

void PlayProtocol::_Error(std::string_view reason, std::string_view detail) {
    out << "error: " << reason << detail << '\n';
}

void PlayProtocol::_Print(const Arguments&) {
    out << game.Print();
}

void PlayProtocol::_State(const Arguments&) {
    History::State state = game.history.Encode();
    for (std::size_t i = 0; i < state.size(); ++i) {
        if (i > 0) out << ' ';
        out << state[i];
    }
    out << '\n';
}

void PlayProtocol::_CanMove(const Arguments& args) {
    _Answer(game.CanMove(args.pile[0], args.number[1]));
}

// The table's move: the run is judged on a fresh copy, since CanBuild may shorten it.
void PlayProtocol::_Move(const Arguments& args) {
    SolStack* from = args.pile[0];
    int index = args.number[1];
    SolStack* to = args.pile[2];
    if (!game.CanMove(from, index)) return _Answer(false);
    Stack run = from->CardsAt(index);
    if (game.CanBuild(to, run, from)) {
        game.MoveAndBuild(from, index, to);
        return _Answer(true);
    }
    // The free cell variant carries the run through its cells as queued steps. Its operation
    // gives false even when it queued them; the table counts the move as made, and so does this.
    Stack again = from->CardsAt(index);
    if (game.CanBuildWithFreecells(to, again, from)) {
        game.MoveAndBuildWithFreecells(from, index, to);
        return _Answer(true);
    }
    _Answer(false);
}

void PlayProtocol::_Deal(const Arguments&) {
    _Answer(game.ReshuffleAndDeal());
}

void PlayProtocol::_Click(const Arguments& args) {
    _Answer(game.OnClickCard(args.pile[0]));
}

void PlayProtocol::_Step(const Arguments&) {
    _Answer(game.HasQueuedMoves());
}

void PlayProtocol::_Settle(const Arguments&) {
    // A bound, so that a variant whose queue refills itself cannot hang a script.
    constexpr int maxSteps = 100000;
    int played = 0;
    while (played < maxSteps && game.HasQueuedMoves())
        ++played;
    out << played << '\n';
}

void PlayProtocol::_AutoPlay(const Arguments&) {
    _Answer(game.AutoPlay());
}

void PlayProtocol::_Undo(const Arguments&) {
    _Answer(game.Undo());
}

void PlayProtocol::_Redo(const Arguments&) {
    _Answer(game.Redo());
}

void PlayProtocol::_Hints(const Arguments&) {
    const std::vector<Move>& moves = game.solver.FindMoves();
    out << moves.size() << '\n';
    auto id = [](const SolStack* pile) { return pile ? pile->id : -1; };
    for (const Move& m : moves)
        out << id(m.fromStack) << ' ' << m.cardIndex << ' ' << id(m.toStack) << '\n';
}

void PlayProtocol::_NewGame(const Arguments& args) {
    game.NewGame(args.number[0]);
    _Answer(true);
}

void PlayProtocol::_Restart(const Arguments&) {
    game.Restart();
    _Answer(true);
}

void PlayProtocol::_Moves(const Arguments&) {
    out << game.Moves() << '\n';
}

void PlayProtocol::_Won(const Arguments&) {
    _Answer(game.IsWon());
}

void PlayProtocol::_CheckWin(const Arguments&) {
    _Answer(game.CheckWin());
}

void PlayProtocol::_Verify(const Arguments&) {
    game.VerifyGame("");
    _Answer(true);
}

} // namespace FeltCli
