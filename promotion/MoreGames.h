#pragma once

#include "platform/Component.h"
#include "platform/HttpClient.h"

#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>

#include <memory>

namespace Felt {

class AppData;

// The more-games panel: asks the promotion list endpoint for the publisher's other apps, keeps
// the list in "App_Data" + refId + ".bin" and fills the panel a few entries per frame. Without an
// endpoint nothing is asked for. A failed request is sent again after a wait that doubles from
// 1 second up to 5 minutes.
class MoreGames : public Platform::Component {
public:
    MoreGames();
    ~MoreGames() override;

    // The scroll list's content item the entries are made under, and the entry template.
    QPointer<QQuickItem> content;
    QUrl appTemplate;
    QPointer<QQuickItem> spinner;
    int refId = 0;
    int range = 0;
    QUrl url;
    QJsonObject appData;
    int isLoaded = 0;
    bool isRequested = false;
    bool isVisible = false;

    // The list's settings: the endpoint and its list id, and the store link form for the entries.
    QString endpoint;
    QString listId;
    QString storeLinkForm;
    // What the list reply may cost; the icons have limits of their own.
    Platform::HttpLimits limits;

    static constexpr double firstRetryDelay = 1;
    static constexpr double longestRetryDelay = 300;
    // The most entries one list may make, however long the reply.
    static constexpr int maxEntries = 60;

    // Builds `url` from the settings when none is given.
    void Start() override;
    void FixedUpdate() override;
    // A request or a build is due in the next step; a retry waits for its time.
    bool NeedsSteps() const override;
    double NextChangeTime() const override;
    void OnDestroy() override;

    void open();
    void close();
    void Exit();

    int EntryCount() const { return entries; }

private:
    void _request();
    void _replied(const Platform::HttpReply& reply);
    void _buildEntries();
    void _buildCached();
    bool _buildFresh(const QJsonArray& records, int& next);
    bool _addEntry(const QJsonValue& record);
    void _setSpinner(bool on);

    std::unique_ptr<Platform::HttpClient> http;
    int entries = 0;
};

} // namespace Felt
