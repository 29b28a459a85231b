/*
 * Fetches a link and hands the caller one HttpReply, unless the client is destroyed first. Get
 * checks the link, starts the request and connects handlers that share one State: the bytes so far
 * and the reason for a cut. A handler that finds a limit broken records the reason and aborts,
 * which leads to the finished handler, where every started request is settled.
 */
#include "platform/HttpClient.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace Platform {

namespace {

// Why a request was cut short by us rather than by the network.
enum class Cut { None, TooLarge, TimedOut, RefusedRedirect };

QString _cutText(Cut cut) {
    switch (cut) {
    case Cut::TooLarge:
        return QStringLiteral("reply larger than allowed");
    case Cut::TimedOut:
        return QStringLiteral("request timed out");
    case Cut::RefusedRedirect:
        return QStringLiteral("redirect to a link that is not allowed");
    case Cut::None:
        break;
    }
    return {};
}

} // namespace

HttpClient::HttpClient(QObject* parent) : QObject(parent) {}

HttpClient::~HttpClient() {
    // Aborting emits finished, which would run the caller's callback from inside this destructor,
    // so each reply is disconnected first.
    for (QNetworkReply* reply : manager.findChildren<QNetworkReply*>()) {
        reply->disconnect();
        reply->abort();
    }
}

bool HttpClient::MayFetch(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == QLatin1String("https")) return true;
    if (url.scheme() != QLatin1String("http")) return false;
    QString host = url.host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

void HttpClient::Get(const QUrl& url, const HttpLimits& limits,
                     std::function<void(const HttpReply&)> done) {
    ++pending;
    if (!MayFetch(url)) {
        HttpReply refused{true, false, QStringLiteral("link not allowed: ") + url.toString(), {}};
        // With this object as context, the deferred refusal is dropped if the client goes first.
        QTimer::singleShot(0, this, [this, refused, done = std::move(done)] {
            --pending;
            done(refused);
        });
        return;
    }
    QNetworkRequest request(url);
    // Under this policy Qt waits at each redirect for redirectAllowed, so every hop can be put
    // through MayFetch below.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    request.setTransferTimeout(limits.timeoutMs);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* reply = manager.get(request);

    struct State {
        QByteArray body;
        Cut cut = Cut::None;
    };
    auto state = std::make_shared<State>();
    auto cutShort = [reply, state](Cut why) {
        // The first reason wins. It is stored before abort, which can emit finished before
        // returning, and that handler chooses its answer by it.
        if (state->cut != Cut::None) return;
        state->cut = why;
        reply->abort();
    };
    qint64 maxBytes = limits.maxBytes;
    connect(reply, &QNetworkReply::redirected, reply, [reply, cutShort](const QUrl& to) {
        if (MayFetch(reply->url().resolved(to)))
            emit reply->redirectAllowed();
        else
            cutShort(Cut::RefusedRedirect);
    });
    // A declared length stops an oversized reply before its body is read; without one, the count
    // in readyRead decides.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cutShort, maxBytes] {
        bool known = false;
        qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > maxBytes) cutShort(Cut::TooLarge);
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, state, cutShort, maxBytes] {
        if (state->cut != Cut::None) return;
        // Reads at most one byte past the limit, enough to tell a full body from one too long.
        // With a limit of 262144 and 262000 bytes held, it asks for up to 145.
        state->body += reply->read(maxBytes + 1 - state->body.size());
        if (state->body.size() > maxBytes) cutShort(Cut::TooLarge);
    });
    // The transfer timeout above starts over when bytes move; this timer does not. The reply owns
    // it.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [cutShort] { cutShort(Cut::TimedOut); });
    deadline->start(limits.timeoutMs);

    connect(reply, &QNetworkReply::finished, this,
            [this, reply, state, maxBytes, done = std::move(done)] {
                // Counted down before the callback, which may read Pending or start another Get.
                --pending;
                reply->deleteLater();
                if (state->cut == Cut::None) {
                    state->body += reply->read(maxBytes + 1 - state->body.size());
                    if (state->body.size() > maxBytes) state->cut = Cut::TooLarge;
                }
                HttpReply answer;
                int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                // The cut is tested first because abort leaves an error of its own on the reply.
                // With no HTTP status the number is 0, so a failed connection falls through to the
                // reply's error.
                if (state->cut != Cut::None) {
                    answer.networkError = true;
                    answer.error = _cutText(state->cut);
                } else if (status >= 400) {
                    answer.httpError = true;
                    answer.error = reply->errorString();
                } else if (reply->error() != QNetworkReply::NoError) {
                    answer.networkError = true;
                    answer.error = reply->errorString();
                } else {
                    answer.body = std::move(state->body);
                }
                done(answer);
            });
}

} // namespace Platform
