/*
 * Answers questions about the game list by reading the resource anew on each call, with no state
 * kept between calls.
 */
#include "settings/GameList.h"

#include "engine/game/DealCode.h"
#include "platform/Resources.h"

namespace Felt::GameList {

bool IsListed(const QString& game) {
    // Both "spider" and "spider.txt" end up compared as "spider.txt"; a bare ".txt" leaves nothing
    // and is refused.
    QString id = QString(game).remove(QStringLiteral(".txt"));
    if (id.isEmpty()) return false;
    return Files().contains(id + QStringLiteral(".txt"));
}

QStringList Files() {
    QStringList files;
    const QString list = Platform::Resources::LoadText(QStringLiteral("games/list"));
    for (QStringView line : QStringView(list).split(u'\n')) {
        // Without a tab, indexOf gives -1 and left returns the whole line.
        QStringView file = line.left(line.indexOf(u'\t')).trimmed();
        if (file.endsWith(u".txt")) files.append(file.toString());
    }
    return files;
}

DealOfCode FindDeal(const QString& code) {
    std::vector<std::string> games;
    for (const QString& file : Files())
        games.push_back(file.toStdString());
    SolitaireEngine::DealCode::Decoded d =
        SolitaireEngine::DealCode::Decode(code.toStdString(), games);
    if (!d.Ok()) return {{}, 0, QString::fromStdString(d.error)};
    return {QString::fromStdString(d.game), d.seed, {}};
}

} // namespace Felt::GameList
