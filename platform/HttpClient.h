#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace Platform {

struct HttpReply {
    // No usable answer: no connection, a time-out, a body over the limit, a refused link.
    bool networkError = false;
    // The server answered with an error status.
    bool httpError = false;
    QString error;
    QByteArray body;
    bool Failed() const { return networkError || httpError; }
};

// What a server may cost us. The defaults suit a small list; icons ask for their own.
struct HttpLimits {
    qint64 maxBytes = 256 * 1024;
    // For the whole request, redirects included, however slowly the bytes trickle in.
    int timeoutMs = 15000;
    int maxRedirects = 3;
};

// GET requests on Qt's network access manager for data from outside, which is treated as
// hostile: only https links are fetched (http only to this machine), redirects must stay on
// such links, bodies are cut off at their limit and every request ends by its deadline.
// Answers arrive from the event loop on this thread, never from inside Get.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);
    // Pending requests are dropped without an answer.
    ~HttpClient() override;

    void Get(const QUrl& url, const HttpLimits& limits, std::function<void(const HttpReply&)> done);
    int Pending() const { return pending; }

    static bool MayFetch(const QUrl& url);

private:
    QNetworkAccessManager manager;
    int pending = 0;
};

} // namespace Platform
