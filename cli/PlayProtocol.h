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
    bool _ReadArguments(const Command& command, std::span<const std::string_view> words,
                        Arguments& args);
    void _Answer(bool value);
    void _Error(std::string_view reason, std::string_view detail = {});

    void _Print(const Arguments&);
    void _State(const Arguments&);
    void _CanMove(const Arguments&);
    void _Move(const Arguments&);
    void _Deal(const Arguments&);
    void _Click(const Arguments&);
    void _Step(const Arguments&);
    void _Settle(const Arguments&);
    void _AutoPlay(const Arguments&);
    void _Undo(const Arguments&);
    void _Redo(const Arguments&);
    void _Hints(const Arguments&);
    void _NewGame(const Arguments&);
    void _Restart(const Arguments&);
    void _Moves(const Arguments&);
    void _Won(const Arguments&);
    void _CheckWin(const Arguments&);
    void _Verify(const Arguments&);

    SolitaireEngine::SolGame& game;
    std::ostream& out;
};

} // namespace FeltCli
