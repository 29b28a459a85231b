/*
 * Builds the list request and the store link, and reduces an app name to a file name. Input that
 * fails a check gives an invalid link or an empty name, which callers must test for. Both links
 * check their base first, then add encoded values to its query through _withQuery.
 */
#include "promotion/PromotionLinks.h"

#include "platform/HttpClient.h"

#include <QRegularExpression>

namespace Felt::PromotionLinks {

namespace {

// An "&" in a value becomes "%26", so a value cannot start another pair. The encoded bytes are
// plain ASCII, so reading them as Latin-1 loses nothing.
QString _encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Adds "key=value" pairs to a link's own query, so a link form may carry parameters of its own.
QUrl _withQuery(QUrl url, const QString& pairs) {
    QString query = url.query(QUrl::FullyEncoded);
    // A link with the query "a=1" and the pair "id=5" ends in "a=1&id=5".
    url.setQuery(query.isEmpty() ? pairs : query + QLatin1Char('&') + pairs, QUrl::StrictMode);
    return url;
}

} // namespace

QUrl ListUrl(const QString& endpoint, const QString& listId, const QString& ownPackage, int refId,
             int range) {
    QUrl base(endpoint.trimmed(), QUrl::StrictMode);
    if (endpoint.trimmed().isEmpty() || !Platform::HttpClient::MayFetch(base)) return {};
    // List id "a b", package "x.y" and refId 3 give "id=a%20b&name=x.y&rf=3".
    QString pairs = QStringLiteral("id=") + _encoded(listId) + QStringLiteral("&name=") +
                    _encoded(ownPackage) + QStringLiteral("&rf=") + QString::number(refId);
    if (range > 0) pairs += QStringLiteral("&ra=") + QString::number(range);
    return _withQuery(base, pairs);
}

bool LooksLikePackage(const QString& name) {
    // Each dot needs a part on both sides: "com.example.game" matches, "com..game" and ".game" do
    // not.
    static const QRegularExpression package(QStringLiteral("^[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)*$"));
    return name.size() <= 200 && package.match(name).hasMatch();
}

QUrl StoreLink(const QString& linkForm, const QString& package) {
    QUrl form(linkForm.trimmed(), QUrl::StrictMode);
    if (linkForm.trimmed().isEmpty() || !form.isValid() ||
        form.scheme() != QLatin1String("https") || form.host().isEmpty() ||
        !LooksLikePackage(package))
        return {};
    return _withQuery(form, QStringLiteral("id=") + _encoded(package));
}

QString IconFileName(const QString& appName) {
    QString first = appName.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
    QString safe;
    for (QChar c : first) {
        bool ascii = c.unicode() < 128;
        // isLetterOrNumber also accepts letters of other scripts, hence the ASCII test. "Mahjong!
        // Deluxe" gives "Mahjong.png", while a first word with no ASCII letter, digit, "-" or "_"
        // gives an empty name.
        if (ascii && (c.isLetterOrNumber() || c == u'-' || c == u'_')) safe += c;
        if (safe.size() == 64) break;
    }
    return safe.isEmpty() ? QString() : safe + QStringLiteral(".png");
}

} // namespace Felt::PromotionLinks
