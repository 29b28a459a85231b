#pragma once

#include "platform/Component.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <memory>

namespace Platform {
class HttpClient;
}

namespace Felt {

// One app of the promotion list: its name, its icon (downloaded once, then shown from its file)
// and the store page it opens.
class AppData : public Platform::Component {
public:
    AppData();
    ~AppData() override;

    int id = 0;
    // The entry's widgets: the icon picture ("source") and the name text ("text").
    QPointer<QQuickItem> appIcon;
    QPointer<QQuickItem> appName;
    QString appname;
    // The icon file shown, empty while there is none.
    QString iconSprite;
    QString packageName;
    QString appIconUrl;
    // The store's details link form (a setting); empty opens nothing.
    QString storeLinkForm;
    // The panel's client for the icon; without one the entry makes its own.
    Platform::HttpClient* client = nullptr;

    // Icons are small; a larger picture is refused.
    static constexpr qint64 maxIconBytes = 512 * 1024;
    static constexpr int maxIconSide = 512;

    void SetupApp(int id, const QString& App_Name, const QString& Package_Name,
                  const QString& Image);
    void OnClick();
    // Icon requests sent by this entry (one at most).
    int IconRequests() const { return iconRequests; }
    void OnDestroy() override;

private:
    QString _iconPath() const;
    bool _showFromFile(const QString& path);
    void _download();
    void _downloaded(const QByteArray& bytes);

    std::unique_ptr<Platform::HttpClient> ownClient;
    // Answers for an entry that is gone find this expired.
    std::shared_ptr<int> alive = std::make_shared<int>();
    int iconRequests = 0;
};

} // namespace Felt
