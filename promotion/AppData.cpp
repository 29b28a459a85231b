/*
 * Fills one entry of the promotion list: its name text, its icon and the store page a click opens.
 * SetupApp stores the given values first, because _iconPath and _download read them from the
 * fields. An icon file that decodes ends the work there; otherwise the picture is fetched,
 * decoded, saved as PNG and shown through the same _showFromFile. The reply comes later, so it
 * tests the `alive` token before it touches the entry.
 */
#include "promotion/AppData.h"

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "promotion/PromotionLinks.h"
#include "promotion/StorageHandler.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace Felt {

using namespace Platform;

namespace {

void _exception(const QString& why) {
    Log(QStringLiteral("Exceprion: ") + why);
}

// Decodes a picture from outside without trusting its header: too large a picture is refused
// before its pixels are allocated.
QImage _decode(const QByteArray& bytes, QString& failure) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize size = reader.size();
    // The limit is inclusive: 512 by 512 passes, 513 by 100 does not. A picture whose size cannot
    // be told before decoding reports an invalid size and is refused as well.
    if (!size.isValid() || size.width() > AppData::maxIconSide ||
        size.height() > AppData::maxIconSide) {
        failure = QStringLiteral("not an icon picture");
        return {};
    }
    QImage image = reader.read();
    if (image.isNull()) failure = reader.errorString();
    return image;
}

} // namespace

AppData::AppData() = default;
AppData::~AppData() = default;

void AppData::OnDestroy() {
    // The entry holds the only strong reference, so this makes the weak pointer in a waiting reply
    // expire, even when the request went through the panel's client.
    alive.reset();
    ownClient.reset();
}

QString AppData::_iconPath() const {
    QString name = PromotionLinks::IconFileName(appname);
    if (name.isEmpty()) return {};
    QString dir = GetRuntime().GetServices().DataDir();
    QString path = QDir(dir).filePath(name);
    // The name has no separators or dots of its own; this holds whatever the name rules become.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) !=
        QDir::cleanPath(QFileInfo(dir).absoluteFilePath()))
        return {};
    return path;
}

void AppData::SetupApp(int newId, const QString& name, const QString& package,
                       const QString& image) {
    id = newId;
    appname = name;
    packageName = package;
    appIconUrl = image;
    if (appName) appName->setProperty("text", name);
    QString path = _iconPath();
    if (!path.isEmpty() && QFileInfo::exists(path) && _showFromFile(path)) return;
    _download();
}

bool AppData::_showFromFile(const QString& path) {
    QFile file(path);
    // The decoded picture is dropped here; only the failure text counts, since the widget loads
    // the file itself from its URL.
    QString failure;
    if (file.size() > maxIconBytes || !file.open(QIODevice::ReadOnly))
        failure = QStringLiteral("unreadable icon file ") + path;
    else
        _decode(file.read(maxIconBytes), failure);
    if (!failure.isEmpty()) {
        _exception(failure);
        return false;
    }
    iconSprite = path;
    if (appIcon) appIcon->setProperty("source", QUrl::fromLocalFile(path));
    return true;
}

void AppData::_download() {
    // After the first call `client` is set, so a panel's client is kept and an own one is made
    // only once.
    if (!client) {
        ownClient = std::make_unique<HttpClient>();
        client = ownClient.get();
    }
    ++iconRequests;
    HttpLimits limits;
    limits.maxBytes = maxIconBytes;
    // The callback holds this by value, so it can tell that the entry is gone without reading
    // anything through `this`.
    std::weak_ptr<int> entry = alive;
    client->Get(QUrl(appIconUrl), limits, [this, entry](const HttpReply& reply) {
        if (entry.expired()) return;
        if (reply.Failed()) {
            Log(reply.error);
            Log(appIconUrl);
            return;
        }
        _downloaded(reply.body);
    });
}

void AppData::_downloaded(const QByteArray& bytes) {
    QString failure;
    QImage picture = _decode(bytes, failure);
    if (picture.isNull()) return _exception(failure);
    QString path = _iconPath();
    if (path.isEmpty())
        return _exception(QStringLiteral("no file name for the icon of ") + appname);
    if (!QFileInfo::exists(path)) {
        // Whatever format arrived, the file is written as PNG to match the ".png" in its name.
        // Encoding into memory first means that a failed encoding leaves no file behind.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "PNG")) return _exception(QStringLiteral("PNG not made"));
        if (!StorageHandler::WriteWhole(path, png, failure)) return _exception(failure);
    }
    _showFromFile(path);
}

void AppData::OnClick() {
    QUrl link = PromotionLinks::StoreLink(storeLinkForm, packageName);
    // The link is invalid when the link form or the package name does not pass its check, and the
    // click then does nothing.
    if (link.isValid()) GetRuntime().GetServices().OpenUrl(link);
}

} // namespace Felt
