/*
 * Answers HTTP requests on a free local port with prepared replies, and offers a wait that keeps
 * the event loop turning. A request is gathered until its headers are complete, split into path
 * and query, recorded, matched with a route and answered. The sockets work through the event loop
 * of the thread that made the server, so nothing is served while a test blocks that thread. A hit
 * is counted before the reply is sent, so a test that sees the count rise must still wait for the
 * client to handle the answer.
 */
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>
#include <map>

// A small HTTP server on this machine for the tests: each path answers as its route says, and
// every request is counted.
class LocalServer : public QObject {
public:
    struct Route {
        enum class Kind {
            Body,     // the status and body, then the connection closes
            Endless,  // headers and a little of a long body, then nothing more
            Huge,     // a body of `hugeBytes`, sent as fast as it is read
            Redirect, // 302 to `location`
        };
        // Tests fill these fields by position, so their order matters. Fields left out keep these
        // values: {Kind::Huge, 200, {}, {}} sends 50 MiB.
        Kind kind = Kind::Body;
        int status = 200;
        QByteArray body;
        QByteArray location;
        qint64 hugeBytes = 50LL * 1024 * 1024;
    };

    LocalServer() {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = server.nextPendingConnection())
                _serve(socket);
        });
    }

    void Set(const QByteArray& path, Route route) { routes[path] = std::move(route); }
    void SetBody(const QByteArray& path, const QByteArray& body, int status = 200) {
        Route r;
        r.body = body;
        r.status = status;
        routes[path] = r;
    }
    QUrl Url(const QByteArray& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2")
                        .arg(server.serverPort())
                        .arg(QString::fromLatin1(path)));
    }
    int Hits(const QByteArray& path) const {
        auto it = hits.find(path);
        return it == hits.end() ? 0 : it->second;
    }
    QByteArray LastQuery(const QByteArray& path) const {
        auto it = queries.find(path);
        return it == queries.end() ? QByteArray() : it->second;
    }

private:
    void _serve(QTcpSocket* socket) {
        auto* request = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, request] {
            delete request;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            *request += socket->readAll();
            // The request can arrive in pieces; it is answered once the blank line after the
            // headers is in.
            if (!request->contains("\r\n\r\n")) return;
            // From "GET /list?id=L1 HTTP/1.1" this takes "/list?id=L1", which becomes path "/list"
            // and query "id=L1".
            QByteArray target = request->split(' ').value(1);
            request->clear();
            qsizetype mark = target.indexOf('?');
            QByteArray path = mark < 0 ? target : target.left(mark);
            queries[path] = mark < 0 ? QByteArray() : target.mid(mark + 1);
            ++hits[path];
            auto it = routes.find(path);
            _answer(socket, it == routes.end() ? Route{Route::Kind::Body, 404, "missing", {}, 0}
                                               : it->second);
        });
    }

    static void _answer(QTcpSocket* socket, const Route& route) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " X\r\n";
        switch (route.kind) {
        case Route::Kind::Body:
            socket->write(head + "Content-Length: " + QByteArray::number(route.body.size()) +
                          "\r\nConnection: close\r\n\r\n" + route.body);
            socket->disconnectFromHost();
            return;
        case Route::Kind::Redirect:
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + route.location +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        case Route::Kind::Endless:
            // Promises 100000 bytes, sends 12 and keeps the connection open, so only the reader's
            // own time limit ends the wait.
            socket->write(head + "Content-Length: 100000\r\n\r\n{\"records\":[");
            return;
        case Route::Kind::Huge: {
            // The length is left out, so only counting the bytes can stop the reader.
            socket->write(head + "Connection: close\r\n\r\n");
            // Shared, because the connected copy of the function and the one called directly have
            // to count the same bytes.
            auto sent = std::make_shared<qint64>(0);
            qint64 total = route.hugeBytes;
            auto more = [socket, sent, total] {
                // Topping up only below 256 KiB keeps memory small: just under 320 KiB can wait at
                // a time, though 50 MiB means 800 chunks in all.
                while (*sent < total && socket->bytesToWrite() < 256 * 1024) {
                    socket->write(QByteArray(64 * 1024, ' '));
                    *sent += 64 * 1024;
                }
                if (*sent >= total) socket->disconnectFromHost();
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
            return;
        }
        }
    }

    QTcpServer server;
    std::map<QByteArray, Route> routes;
    std::map<QByteArray, int> hits;
    std::map<QByteArray, QByteArray> queries;
};

// Runs the event loop until `done` holds or `ms` have passed.
inline bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer timer;
    timer.start();
    // The time is real time, not the tests' simulated clock. A condition already true returns at
    // once, and one that is never true makes this a plain wait of `ms`.
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}
