#pragma once

#include "table/SolveWorker.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace Felt {

// New deals that are known to be winnable: first the game's bank of solver-proven seeds (shipped
// in "banks/<game>"), each drawn once in a spread order; when the bank is used up the solver
// looks for the next winnable seed past the bank on a worker thread.
class WinnableDeals {
public:
    // How many seeds of `game` the player has drawn from its bank, and the first seed the
    // search past the bank has not tried; both kept in the preferences.
    static QString DrawnKey(const QString& game);
    static QString NextSeedKey(const QString& game);

    struct Bank {
        std::vector<int32_t> seeds;
        // Every seed from 1 to this one was tried when the bank was made.
        int32_t tried = 0;
    };
    static Bank LoadBank(const QString& game);

    // The seed for the next new game of `game`: from the bank while it lasts; none when there is
    // no bank, or when it is used up and a search has started (Poll gives its seed).
    std::optional<int32_t> Next(const QString& game, const QString& definition);
    // The winnable seed the search found, once.
    std::optional<int32_t> Poll();
    bool Searching() const { return searching; }
    void Cancel();

    uint64_t nodeBudget = 500'000;
    void OnAnswer(std::function<void()> wake) { worker.onAnswer = std::move(wake); }

private:
    void _tryNext();

    SolveWorker worker;
    bool searching = false;
    QString searchGame;
    QString searchDefinition;
    int32_t candidate = 0;
};

} // namespace Felt
