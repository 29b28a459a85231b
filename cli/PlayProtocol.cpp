/*
 * Answers a line-based text protocol by looking up the first word in a static table and calling
 * the member function stored there. RunLine splits the line, checks the argument count, converts
 * the numbers and resolves the pile ids before a handler runs, so a handler gets parsed numbers
 * and non-null piles. The handlers call the shared game and write the outcome to the shared
 * stream. A line that fails earlier gets one error line and runs no handler.
 */
#include "PlayProtocol.h"

#include "engine/base/Utility.h"

#include <string>
#include <vector>

namespace FeltCli {

using namespace SolitaireEngine;

namespace {

// Bits for Command::pileArguments, where bit i stands for argument i. For move they combine to 1 +
// 4 = 5: the first and third arguments are piles, the second stays a plain number.
constexpr unsigned firstIsPile = 1u << 0;
constexpr unsigned thirdIsPile = 1u << 2;

// The carriage return counts as blank, so a line that ends in CR LF parses like one that ends in a
// line feed.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Any run of blanks separates words: "  move 3  0 7 " gives move, 3, 0 and 7. The words are views
// into the line and must not outlive its text.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        // After trailing blanks i still equals start, and no empty word is added.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

} // namespace

// The table is static, so the span and the pointers RunLine returns stay valid for the whole run.
// An argumentCount must not exceed maxArguments, because _readArguments fills the fixed arrays by
// that count.
std::span<const PlayProtocol::Command> PlayProtocol::Commands() {
    using P = PlayProtocol;
    static const Command commands[] = {
        {"print", "print", "the table, pile by pile", 0, 0, false, &P::_print},
        {"state", "state", "the position in the history state format", 0, 0, false, &P::_state},
        {"canmove", "canmove P I", "may card I of pile P be picked up", 2, firstIsPile, false,
         &P::_canMove},
        {"move", "move P I T", "move card I of pile P and the cards above it onto pile T", 3,
         firstIsPile | thirdIsPile, true, &P::_move},
        {"deal", "deal", "deal from the stock, or turn the waste over", 0, 0, true, &P::_deal},
        {"click", "click P", "the second tap on pile P: its top card to a foundation", 1,
         firstIsPile, true, &P::_click},
        {"step", "step", "play one queued follow-up move", 0, 0, true, &P::_step},
        {"settle", "settle", "play queued moves until none is left; their number", 0, 0, true,
         &P::_settle},
        {"autoplay", "autoplay", "send one card to a foundation", 0, 0, true, &P::_autoPlay},
        {"undo", "undo", "take back one move", 0, 0, true, &P::_undo},
        {"redo", "redo", "repeat an undone move", 0, 0, true, &P::_redo},
        {"hints", "hints", "the possible moves: their number, then from-pile index to-pile", 0, 0,
         false, &P::_hints},
        {"newgame", "newgame N", "deal anew from seed N (0: a random deal)", 1, 0, true,
         &P::_newGame},
        {"restart", "restart", "deal the current deal again", 0, 0, true, &P::_restart},
        {"moves", "moves", "the number of moves made", 0, 0, false, &P::_moves},
        {"won", "won", "has the game been won", 0, 0, false, &P::_won},
        {"checkwin", "checkwin", "test the win now", 0, 0, false, &P::_checkWin},
        {"verify", "verify", "check the layout and the card count (findings go to the log)", 0, 0,
         false, &P::_verify},
    };
    return commands;
}

const PlayProtocol::Command* PlayProtocol::RunLine(std::string_view line) {
    std::vector<std::string_view> words = SplitWords(line);
    // The caller cannot tell a blank line from an error by the null result; the difference is that
    // a blank line writes nothing.
    if (words.empty()) return nullptr;
    for (const Command& command : Commands()) {
        if (command.name != words[0]) continue;
        Arguments args;
        if (!_readArguments(command, std::span(words).subspan(1), args)) return nullptr;
        (this->*command.run)(args);
        // The command is returned even if the game answered false, so changesTable tells the
        // caller that the piles may have changed, not that they did.
        return &command;
    }
    _error("unknown command ", words[0]);
    return nullptr;
}

// Fills args in two passes, numbers first and piles second. "move 99 x 1" therefore complains
// about x, whether or not there is a pile 99. On false one error line has been written and args
// may be partly filled.
bool PlayProtocol::_readArguments(const Command& command, std::span<const std::string_view> words,
                                  Arguments& args) {
    // The exact match also keeps the index below within the three slots of the arrays.
    if (static_cast<int>(words.size()) != command.argumentCount) {
        _error("usage: ", command.usage);
        return false;
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        auto number = Utility::ParseInt(words[i]);
        if (!number) {
            _error("not a number: ", words[i]);
            return false;
        }
        args.number[i] = *number;
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        // An argument not marked as a pile keeps its null pointer, so a handler may read pile[i]
        // only where its table row sets bit i.
        if (!(command.pileArguments & (1u << i))) continue;
        args.pile[i] = game.StackAt(args.number[i]);
        if (!args.pile[i]) {
            _error("no pile ", std::to_string(args.number[i]));
            return false;
        }
    }
    return true;
}

void PlayProtocol::_answer(bool value) {
    out << (value ? "true\n" : "false\n");
}

void PlayProtocol::_error(std::string_view reason, std::string_view detail) {
    out << "error: " << reason << detail << '\n';
}

void PlayProtocol::_print(const Arguments&) {
    out << game.Print();
}

// Writes the encoded values on one line with single blanks between them and none at the end.
void PlayProtocol::_state(const Arguments&) {
    History::State state = game.history.Encode();
    for (std::size_t i = 0; i < state.size(); ++i) {
        if (i > 0) out << ' ';
        out << state[i];
    }
    out << '\n';
}

// Slots follow the argument positions: pile[0] is P and number[1] is I, while pile[1] stays null.
void PlayProtocol::_canMove(const Arguments& args) {
    _answer(game.CanMove(args.pile[0], args.number[1]));
}

void PlayProtocol::_move(const Arguments& args) {
    _answer(game.PlayerMove(args.pile[0], args.number[1], args.pile[2]));
}

void PlayProtocol::_deal(const Arguments&) {
    _answer(game.ReshuffleAndDeal());
}

void PlayProtocol::_click(const Arguments& args) {
    _answer(game.PlayerClick(args.pile[0]));
}

void PlayProtocol::_step(const Arguments&) {
    _answer(game.HasQueuedMoves());
}

void PlayProtocol::_settle(const Arguments&) {
    out << game.PlayQueuedMoves() << '\n';
}

void PlayProtocol::_autoPlay(const Arguments&) {
    _answer(game.AutoPlay());
}

void PlayProtocol::_undo(const Arguments&) {
    _answer(game.Undo());
}

void PlayProtocol::_redo(const Arguments&) {
    _answer(game.Redo());
}

void PlayProtocol::_hints(const Arguments&) {
    const std::vector<Move>& moves = game.solver.FindMoves();
    out << moves.size() << '\n';
    // A missing pile is written as -1, which keeps three fields on every line.
    auto id = [](const SolStack* pile) { return pile ? pile->id : -1; };
    for (const Move& m : moves)
        out << id(m.fromStack) << ' ' << m.cardIndex << ' ' << id(m.toStack) << '\n';
}

// The answer is true whatever the deal looks like; a bad seed has already been refused by
// _readArguments.
void PlayProtocol::_newGame(const Arguments& args) {
    game.NewGame(args.number[0]);
    _answer(true);
}

void PlayProtocol::_restart(const Arguments&) {
    game.Restart();
    _answer(true);
}

void PlayProtocol::_moves(const Arguments&) {
    out << game.Moves() << '\n';
}

void PlayProtocol::_won(const Arguments&) {
    _answer(game.IsWon());
}

void PlayProtocol::_checkWin(const Arguments&) {
    _answer(game.CheckWin());
}

// The findings go to the log, so true says that the check has run, not that it found nothing.
void PlayProtocol::_verify(const Arguments&) {
    game.VerifyGame("");
    _answer(true);
}

} // namespace FeltCli
