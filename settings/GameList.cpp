#include "settings/GameList.h"

#include "platform/Resources.h"

namespace Felt::GameList {

bool IsListed(const QString& game) {
    QString id = QString(game).remove(QStringLiteral(".txt"));
    if (id.isEmpty()) return false;
    const QString list = Platform::Resources::LoadText(QStringLiteral("games/list"));
    for (QStringView line : QStringView(list).split(u'\n')) {
        QStringView file = line.left(line.indexOf(u'\t')).trimmed();
        if (file.endsWith(u".txt")) file.chop(4);
        if (file == id) return true;
    }
    return false;
}

} // namespace Felt::GameList
