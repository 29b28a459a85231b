/*
 * Fetches a JSON list of apps, saves it and makes a child object with an AppData for each record
 * it accepts. FixedUpdate starts work only while the shared startLoading flag is up: it sends a
 * request when isLoaded is 0, or builds from the saved list when isLoaded already equals refId and
 * nothing was built yet. A good reply goes through _buildEntries to _buildFresh, which spreads the
 * work over frames. Retry times are kept in the shared promotion state, not in the panel.
 */
#include "promotion/MoreGames.h"

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Widget.h"
#include "promotion/AppData.h"
#include "promotion/PromotionLinks.h"
#include "promotion/StorageHandler.h"
#include "settings/AppContext.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace Felt {

using namespace Platform;

namespace {

// Names may come as numbers or truth values, so 2048 becomes "2048". Strings are cut to 200
// characters; null, lists, objects and missing fields give an empty text.
QString _text(const QJsonValue& v) {
    if (v.isString()) return v.toString().left(200);
    if (v.isDouble()) return QString::number(v.toDouble());
    if (v.isBool()) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return {};
}

QString _compact(const QJsonArray& a) {
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

QString _cacheName(int refId) {
    return QStringLiteral("App_Data") + QString::number(refId);
}

AppContext::Promotion& _shared() {
    return AppContext::Current().promotion;
}

} // namespace

MoreGames::MoreGames() = default;
MoreGames::~MoreGames() = default;

// A url given beforehand is kept. When ListUrl returns an invalid one, FixedUpdate sends no
// request.
void MoreGames::Start() {
    // The settings are given after the component is added; the link is made once they are.
    if (url.isEmpty())
        url = PromotionLinks::ListUrl(endpoint, listId, GetRuntime().GetServices().PackageId(),
                                      refId, range);
    _setSpinner(false);
}

void MoreGames::OnDestroy() {
    http.reset();
}

void MoreGames::FixedUpdate() {
    AppContext::Promotion& shared = _shared();
    if (!shared.startLoading) return;
    if (isLoaded == 0 && !isRequested) {
        // The slack keeps a sum of frame times that falls a hair short from costing a frame.
        if (!url.isValid() || GetScene().GetTime().time + 1e-6 < shared.retryAt) return;
        // Set before sending, so the following steps do not ask again. A failed reply clears it
        // for the retry; any other reply leaves it set.
        isRequested = true;
        _setSpinner(true);
        _request();
        return;
    }
    if (isLoaded == refId && !isVisible) {
        _buildEntries();
        shared.startLoading = false;
    }
}

// Mirrors the conditions in FixedUpdate, including the slack on the retry time. Change both
// together, or the loop may sleep through due work or run for nothing.
bool MoreGames::NeedsSteps() const {
    const AppContext::Promotion& shared = AppContext::Current().promotion;
    if (!shared.startLoading) return false;
    if (isLoaded == 0 && !isRequested)
        return url.isValid() && GetScene().GetTime().time + 1e-6 >= shared.retryAt;
    return isLoaded == refId && !isVisible;
}

// Only a request still to be sent has a known time; in the other states there is nothing to wake
// up for by the clock.
double MoreGames::NextChangeTime() const {
    const AppContext::Promotion& shared = AppContext::Current().promotion;
    if (!shared.startLoading || isLoaded != 0 || isRequested || !url.isValid()) return never;
    return shared.retryAt;
}

void MoreGames::_request() {
    Log(url.toString(QUrl::FullyEncoded));
    if (!http) http = std::make_unique<HttpClient>();
    http->Get(url, limits, [this](const HttpReply& reply) { _replied(reply); });
}

void MoreGames::_replied(const HttpReply& reply) {
    // The reply comes between frames: a retry time or new entries must reach a sleeping loop.
    GetRuntime().Wake();
    _setSpinner(false);
    AppContext::Promotion& shared = _shared();
    if (reply.Failed()) {
        isRequested = false;
        Log(QStringLiteral("Error: ") + reply.error);
        // Successive failures wait 1, 2, 4 and so on up to 256 seconds, then 300, as 512 is cut to
        // the limit. A reply that arrives resets the delay, so the next failure starts from 1
        // again.
        shared.retryDelay = shared.retryDelay <= 0
                                ? firstRetryDelay
                                : std::min(shared.retryDelay * 2, longestRetryDelay);
        shared.retryAt = GetScene().GetTime().time + shared.retryDelay;
        return;
    }
    shared.retryDelay = 0;
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(reply.body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // A broken list stays broken when asked again: this panel asks no more.
        Log(QStringLiteral("Error: ") + (error.error != QJsonParseError::NoError
                                             ? error.errorString()
                                             : QStringLiteral("the reply is not a JSON object")));
        return;
    }
    appData = doc.object();
    _buildEntries();
}

void MoreGames::_buildEntries() {
    // Set before anything is built, so FixedUpdate does not start a second build, even when this
    // one ends early.
    isVisible = true;
    if (isLoaded != 0) return _buildCached();
    QJsonValue records = appData.value(QStringLiteral("records"));
    if (!records.isArray()) {
        Log(QStringLiteral("Error: the reply has no records list"));
        return;
    }
    QJsonArray list = records.toArray();
    Log(_compact(list));
    // The whole list is saved before filtering; _addEntry checks the records again when they are
    // read back.
    StorageHandler(GetRuntime().GetServices().DataDir()).SaveData(list, _cacheName(refId));
    // The position is shared because the first batch is built right here and the routine carries
    // on from it. A list that is finished in the first call needs no routine.
    auto next = std::make_shared<int>(0);
    if (!_buildFresh(list, *next)) return;
    StartRoutine([this, list, next] { return _buildFresh(list, *next); });
}

// Builds until five more entries exist, then waits for the next frame; false once done.
bool MoreGames::_buildFresh(const QJsonArray& records, int& next) {
    while (next < records.size()) {
        const QJsonValue record = records.at(next++);
        // A broken record ends the build: entries already made stay, but isLoaded and listFetched
        // are not set.
        if (!record.isObject()) {
            Log(QStringLiteral("Error: a record is not a JSON object"));
            return false;
        }
        bool added = _addEntry(record);
        // The limit is tested before the pause, so a full list is marked as loaded at once,
        // without waiting another frame.
        if (entries >= maxEntries) break;
        // Twelve accepted records are built as 5, 5 and 2. `added` matters because a skipped
        // record leaves the count at a multiple of five and would otherwise cost a frame of its
        // own.
        if (added && entries % 5 == 0) return true;
    }
    isLoaded = refId;
    _shared().listFetched = true;
    return false;
}

// Builds all entries in one go, without pauses between frames. With no saved list the panel stays
// empty.
void MoreGames::_buildCached() {
    if (isLoaded != refId) return;
    std::optional<QJsonArray> list =
        StorageHandler(GetRuntime().GetServices().DataDir()).LoadData(_cacheName(refId));
    if (!list) return;
    Log(_compact(*list));
    for (const QJsonValue& record : *list) {
        if (!record.isObject()) {
            Log(QStringLiteral("Error: a record is not a JSON object"));
            return;
        }
        _addEntry(record);
        if (entries >= maxEntries) return;
    }
}

bool MoreGames::_addEntry(const QJsonValue& value) {
    QJsonObject record = value.toObject();
    QString package = _text(record.value(QStringLiteral("Package Name")));
    // The running app does not promote itself; the skipped record uses up no id and does not count
    // towards the limit.
    if (package == GetRuntime().GetServices().PackageId()) return false;
    QQuickItem* item = content ? GetRuntime().CreateItem(appTemplate, content) : nullptr;
    SceneObject* o =
        GetScene().CreateObject(QStringLiteral("App") + QString::number(entries), &Object());
    auto* app = o->AddComponent<AppData>();
    app->storeLinkForm = storeLinkForm;
    // A panel filled from the saved list has sent no request, so the client may not exist yet. The
    // entries borrow it by plain pointer while the panel owns it, so they must not use it after
    // the panel's OnDestroy.
    if (!http) http = std::make_unique<HttpClient>();
    app->client = http.get();
    if (item) {
        app->appIcon = item->findChild<QQuickItem*>(QStringLiteral("AppIcon"));
        app->appName = item->findChild<QQuickItem*>(QStringLiteral("AppName"));
        o->AddComponent<Widget>(item)->Connect(SIGNAL(clicked()), [app] { app->OnClick(); });
    }
    // Comes last because SetupApp writes to the widgets and may send the icon request at once, so
    // the widgets and the client must be in place. The first entry gets id 0 and the object name
    // "App0".
    app->SetupApp(entries++, _text(record.value(QStringLiteral("App Name"))), package,
                  _text(record.value(QStringLiteral("Image"))));
    return true;
}

void MoreGames::_setSpinner(bool on) {
    if (spinner) spinner->setVisible(on);
}

void MoreGames::open() {
    if (auto* w = GetComponent<Widget>(); w && w->item) {
        w->item->setOpacity(1);
        w->item->setEnabled(true);
        w->item->setVisible(true);
    }
}

void MoreGames::close() {
    if (auto* w = GetComponent<Widget>(); w && w->item) {
        w->item->setOpacity(0);
        w->item->setEnabled(false);
        w->item->setVisible(false);
    }
}

// Asks the platform services to quit the application; it does not just close the panel.
void MoreGames::Exit() {
    GetRuntime().GetServices().Quit();
}

} // namespace Felt
