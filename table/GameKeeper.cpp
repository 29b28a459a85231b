/*
 * Hands games in progress from one table to the next and keeps their saved copies up to date. Take
 * looks in memory first and then on disk, Keep fills the memory store, and Forget clears both.
 * GameSaver compares a short signature after each step and writes only when it differs. Memory
 * entries are keyed by the id that StatsComponent derives from the file name.
 */
#include "table/GameKeeper.h"

#include "engine/game/SavedGame.h"
#include "engine/game/SolGame.h"
#include "platform/Log.h"
#include "settings/AppContext.h"
#include "settings/SavedGames.h"
#include "settings/StatsComponent.h"

namespace Felt {

using SolitaireEngine::SolGame;

namespace KeptGames {

std::unique_ptr<SolGame> Take(const QString& file, const QString& definition) {
    auto& kept = AppContext::Current().keptGames;
    auto it = kept.find(StatsComponent::_gameId(file));
    if (it != kept.end()) {
        std::unique_ptr<SolGame> game = std::move(it->second);
        // Taking a game hands it to the caller for good; it stays in memory afterwards only if
        // Keep is called again.
        kept.erase(it);
        if (game) return game;
    }
    QString text = SavedGames::Load(file);
    if (text.isNull()) return nullptr;
    std::unique_ptr<SolGame> game = SolGame::InstantiateGame(file.toStdString());
    std::string definitionText = definition.toStdString();
    // The definition is loaded before the saved text is read into the game.
    game->LoadText(definitionText);
    std::string why;
    if (SolitaireEngine::SavedGame::Read(*game, definitionText, text.toStdString(), why))
        return game;
    Platform::Log(QStringLiteral("saved game dropped: ") + StatsComponent::_gameId(file) +
                  QStringLiteral(", ") + QString::fromStdString(why));
    // Removing the save means that the next call finds none and does not fail on it again.
    SavedGames::Remove(file);
    return nullptr;
}

void Keep(const QString& file, std::unique_ptr<SolGame> game) {
    // A won game is destroyed on return, as this function owns it.
    if (!game || game->IsWon()) return;
    AppContext::Current().keptGames[StatsComponent::_gameId(file)] = std::move(game);
}

void Forget(const QString& file) {
    AppContext::Current().keptGames.erase(StatsComponent::_gameId(file));
    SavedGames::Remove(file);
}

} // namespace KeptGames

void GameSaver::AfterStep(SolGame& game, const QString& file, const QString& definition) {
    // Between queued moves nothing is written; a later call with an empty queue saves the result.
    if (!game.QueuedMoves().empty()) return;
    if (game.IsWon()) {
        // A won game is over: the next one deals afresh.
        if (!written || std::get<4>(*written) != 1) SavedGames::Remove(file);
        written = std::make_unique<Signature>(0, 0, 0, 0, 1);
        return;
    }
    // Moves, undo and redo all change one of these; only then is the position encoded.
    Signature now(game.CurrentSeed(), game.Moves(), game.history.Count(), game.history.currentIndex,
                  0);
    if (written && *written == now) return;
    written = std::make_unique<Signature>(now);
    SavedGames::Store(file, QString::fromStdString(
                                SolitaireEngine::SavedGame::Write(game, definition.toStdString())));
}

} // namespace Felt
