/*
 * Picks seeds for new deals in two stages. Next walks the game's bank and counts the draws in the
 * preferences; once the bank is used up it starts a search and returns nothing. Poll then takes
 * each answer, and either ends the search with a seed or sets the solver on the following one.
 * There is one search state, so a search for another game replaces the one in hand.
 */
#include "table/WinnableDeals.h"

#include "engine/game/SolGame.h"
#include "platform/Resources.h"
#include "settings/PreferenceStore.h"

#include <QRegularExpression>

namespace Felt {

using SolitaireEngine::DealSolver;
using SolitaireEngine::SolGame;

namespace {

QString _baseName(QString game) {
    return game.remove(QStringLiteral(".txt"));
}

// Spreads the draws over the bank, which lists the cheapest deals first: a step prime to every
// bank size below it visits each seed once.
constexpr int spreadStep = 7919;

} // namespace

QString WinnableDeals::DrawnKey(const QString& game) {
    return _baseName(game) + QStringLiteral(".bankdrawn");
}

QString WinnableDeals::NextSeedKey(const QString& game) {
    return _baseName(game) + QStringLiteral(".nextseed");
}

WinnableDeals::Bank WinnableDeals::LoadBank(const QString& game) {
    Bank bank;
    const QString text = Platform::Resources::LoadText(QStringLiteral("banks/") + _baseName(game));
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'#')) {
            // A header holding "of seeds 1-5000" sets tried to 5000.
            static const QRegularExpression range(QStringLiteral("of seeds 1-(\\d+)"));
            auto m = range.match(line);
            if (m.hasMatch()) bank.tried = m.captured(1).toInt();
            continue;
        }
        bool ok = false;
        int seed = line.toInt(&ok);
        // Text that is no whole number is skipped, and so is 0, which stands for a random deal.
        if (ok && seed != 0) bank.seeds.push_back(seed);
    }
    return bank;
}

std::optional<int32_t> WinnableDeals::Next(const QString& game, const QString& definition) {
    Bank bank = LoadBank(game);
    if (bank.seeds.empty()) return std::nullopt;
    PreferenceStore& store = PreferenceStore::Shared();
    const int drawn = std::max(0, store.GetInt(DrawnKey(game), 0));
    const int size = int(bank.seeds.size());
    if (drawn < size && size % spreadStep != 0) {
        store.SetInt(DrawnKey(game), drawn + 1);
        // With ten seeds the first draws take indexes 0, 9 and 8. The product is widened to 64
        // bits because a large count would overflow an int.
        return bank.seeds[std::size_t((int64_t(drawn) * spreadStep) % size)];
    }
    // Asking again for the same game leaves its search running instead of starting it over.
    if (searching && searchGame == game) return std::nullopt;
    searchGame = game;
    searchDefinition = definition;
    // With tried at 5000 and a stored next seed of 5013, the search begins at 5013.
    candidate = std::max(bank.tried + 1, store.GetInt(NextSeedKey(game), 0));
    searching = true;
    _tryNext();
    return std::nullopt;
}

void WinnableDeals::_tryNext() {
    std::unique_ptr<SolGame> g = SolGame::InstantiateGame(searchGame.toStdString());
    g->LoadText(searchDefinition.toStdString());
    g->NewGame(candidate);
    auto solver =
        std::make_unique<DealSolver>(*g, worker.Settings(nodeBudget, std::size_t{64} << 20));
    worker.Start(std::move(solver), uint64_t(uint32_t(candidate)));
}

std::optional<int32_t> WinnableDeals::Poll() {
    if (!searching) return std::nullopt;
    std::optional<SolveWorker::Answer> answer = worker.Take();
    if (!answer) return std::nullopt;
    const int32_t seed = candidate;
    // Stored whatever the verdict, so a later search neither repeats a failed seed nor offers a
    // won one again.
    PreferenceStore::Shared().SetInt(NextSeedKey(searchGame), seed + 1);
    if (answer->result.verdict == DealSolver::Verdict::Won) {
        searching = false;
        return seed;
    }
    // A game the solver cannot read never wins a search: it deals at random instead.
    if (!answer->result.unsupported.empty()) {
        searching = false;
        return 0;
    }
    ++candidate;
    _tryNext();
    return std::nullopt;
}

void WinnableDeals::Cancel() {
    // The candidate in hand was not stored as tried, so the next search begins with it again.
    worker.Cancel();
    searching = false;
}

} // namespace Felt
