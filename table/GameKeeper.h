#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <tuple>

namespace SolitaireEngine {
class SolGame;
}

namespace Felt {

// Keeps every game in progress, one per game: in memory while the app runs (a table leaving
// for the menu or another game hands its game over whole, undo history and all), and on disk
// after every move, so a restart or a crash takes the game up where it was.
namespace KeptGames {

// The game in progress for `file`: the one kept in memory, else the saved one dealt again from
// `definition`; none when there is neither. A saved game that does not load is deleted, with a
// log line.
std::unique_ptr<SolitaireEngine::SolGame> Take(const QString& file, const QString& definition);
// Keeps `game` in memory for the next table of `file`; a won game is dropped instead.
void Keep(const QString& file, std::unique_ptr<SolitaireEngine::SolGame> game);
// The next table of `file` deals afresh.
void Forget(const QString& file);

} // namespace KeptGames

// Writes the game in play to disk whenever its position has changed and no follow-up move
// waits, so the file always holds a whole position the player saw.
class GameSaver {
public:
    void AfterStep(SolitaireEngine::SolGame& game, const QString& file, const QString& definition);
    // The next step writes whatever the game holds (after a new deal or a restart, which may
    // look like the position last written).
    void Reset() { written.reset(); }

private:
    using Signature = std::tuple<int32_t, int, int, int, int>;
    std::unique_ptr<Signature> written;
};

} // namespace Felt
