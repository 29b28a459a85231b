#pragma once

#include "engine/game/SolGame.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>

namespace FeltCli {

// The scripted play protocol: one command per line, one answer per command, so that a game can be
// driven and checked from outside.
class PlayProtocol {
    static constexpr int maxArguments = 3;
    struct Arguments {
        std::array<int32_t, maxArguments> number{};
        std::array<SolitaireEngine::SolStack*, maxArguments> pile{};
    };

public:
    struct Command {
        std::string_view name;
        std::string_view usage;
        std::string_view description;
        int argumentCount;
        // Bit i set: argument i is a pile id.
        unsigned pileArguments;
        // The command may change the piles.
        bool changesTable;
        void (PlayProtocol::*run)(const Arguments&);
    };

    PlayProtocol(SolitaireEngine::SolGame& game, std::ostream& out) : game(game), out(out) {}

    // Answers one input line. Blank lines answer nothing; the result is the command that ran, or
    // none for a blank line or an error.
    const Command* RunLine(std::string_view line);

    static std::span<const Command> Commands();

private:
    bool _readArguments(const Command& command, std::span<const std::string_view> words,
                        Arguments& args);
    void _answer(bool value);
    void _error(std::string_view reason, std::string_view detail = {});

    void _print(const Arguments&);
    void _state(const Arguments&);
    void _canMove(const Arguments&);
    void _move(const Arguments&);
    void _deal(const Arguments&);
    void _click(const Arguments&);
    void _step(const Arguments&);
    void _settle(const Arguments&);
    void _autoPlay(const Arguments&);
    void _undo(const Arguments&);
    void _redo(const Arguments&);
    void _hints(const Arguments&);
    void _newGame(const Arguments&);
    void _restart(const Arguments&);
    void _moves(const Arguments&);
    void _won(const Arguments&);
    void _checkWin(const Arguments&);
    void _verify(const Arguments&);

    SolitaireEngine::SolGame& game;
    std::ostream& out;
};

} // namespace FeltCli
