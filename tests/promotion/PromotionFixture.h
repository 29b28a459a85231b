#pragma once

#include "Fixture.h"
#include "LocalServer.h"

#include "platform/Scene.h"
#include "platform/Services.h"
#include "promotion/AppData.h"
#include "promotion/MoreGames.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Services whose data folder is a folder of the test's own and whose opened links are kept.
class TestServices : public Platform::Services {
public:
    TestServices(QString dir, QList<QUrl>* opened) : dataDir(std::move(dir)), opened(opened) {}
    QString DataDir() const override {
        QDir().mkpath(dataDir);
        return dataDir;
    }
    void OpenUrl(const QUrl& url) override { opened->append(url); }

private:
    QString dataDir;
    QList<QUrl>* opened;
};

// A runtime whose data folder lies inside the test's temporary folder, beside a local server
// that answers the list at "/list" and icons at "/icon.png".
class PromotionTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        runtime.SetServices(std::make_unique<TestServices>(DataDir(), &opened));
        runtime.NewEmptyScene();
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        icon.save(&png, "PNG");
        server.SetBody("/icon.png", png.data());
    }

    // Deep enough that a name climbing two folders up still lands inside the test's folder.
    QString DataDir() const { return dir.path() + "/home/app/data"; }
    QString OwnPackage() { return runtime.GetServices().PackageId(); }

    // A list of `count` apps named "Game<n> Deluxe"; the record at `ownAt` names this game.
    QByteArray Records(int count, int ownAt = -1) const {
        QJsonArray records;
        for (int i = 0; i < count; ++i) {
            QString package = i == ownAt ? QStringLiteral("org.felt.patience")
                                         : QStringLiteral("com.example.game%1").arg(i);
            records.append(QJsonObject{{"App Name", QStringLiteral("Game%1 Deluxe").arg(i)},
                                       {"Package Name", package},
                                       {"Image", server.Url("/icon.png").toString()}});
        }
        return QJsonDocument(QJsonObject{{"records", records}}).toJson();
    }

    Felt::MoreGames* Panel(int refId = 7) {
        auto* o = runtime.CurrentScene()->CreateObject("Panel");
        auto* panel = o->AddComponent<Felt::MoreGames>();
        panel->endpoint = server.Url("/list").toString();
        panel->listId = "L1";
        panel->refId = refId;
        panel->storeLinkForm = "https://store.example/details";
        panel->limits.timeoutMs = 600;
        return panel;
    }
    // Runs frames until the panel's request has been answered.
    void Answered(Felt::MoreGames* panel) {
        Frames(1);
        ASSERT_TRUE(panel->isRequested);
        ASSERT_TRUE(WaitFor([&] {
            return !panel->isRequested || panel->isVisible || log.filter("Error: ").size() > 0;
        }));
    }
    std::vector<Felt::AppData*> Entries() const {
        return runtime.CurrentScene()->FindComponents<Felt::AppData>();
    }
    // Every file under the test's folder outside the data folder (the preference store aside).
    QStringList FilesOutsideData() const {
        QStringList found;
        std::function<void(const QString&)> walk = [&](const QString& path) {
            for (const QFileInfo& f :
                 QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (f.absoluteFilePath() == QDir(DataDir()).absolutePath()) continue;
                if (f.isDir())
                    walk(f.absoluteFilePath());
                else if (f.fileName() != "prefs.ini")
                    found << f.absoluteFilePath();
            }
        };
        walk(dir.path());
        return found;
    }

    LocalServer server;
    QList<QUrl> opened;
};
