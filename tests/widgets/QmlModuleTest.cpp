// Every file of the QML module loads on its own without an error or a warning, in portrait,
// in landscape and square, and agrees with the scene code on which of the two a screen is.
#include "platform/QmlModule.h"
#include "platform/Orientation.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

using Platform::IsLandscape;
using Platform::IsPortrait;
using Platform::QmlFile;

namespace {

// The module's creatable types, read from its qmldir so that a new file is checked too.
QStringList ModuleTypes() {
    QFile qmldir(QStringLiteral(":/qt-project.org/imports/Felt/qmldir"));
    if (!qmldir.open(QIODevice::ReadOnly)) return {};
    QStringList types;
    static const QRegularExpression entry(QStringLiteral("^([A-Z]\\w*) [\\d.]+ \\w+\\.qml$"));
    for (const QString& line : QString::fromUtf8(qmldir.readAll()).split('\n'))
        if (auto m = entry.match(line.trimmed()); m.hasMatch()) types << m.captured(1);
    return types;
}

struct Loaded {
    std::unique_ptr<QQuickItem> host;
    QQuickItem* item = nullptr;
    QStringList problems;
};

// Made under a host of the given size, as the runtime makes a scene's widgets.
Loaded Load(QQmlEngine& engine, const QString& type, QSizeF size) {
    Loaded out;
    QObject::connect(&engine, &QQmlEngine::warnings, [&out](const QList<QQmlError>& warnings) {
        for (const QQmlError& w : warnings)
            out.problems << w.toString();
    });
    out.host = std::make_unique<QQuickItem>();
    out.host->setSize(size);
    QQmlComponent component(&engine, QmlFile(type));
    QObject* object = component.beginCreate(engine.rootContext());
    out.item = qobject_cast<QQuickItem*>(object);
    if (out.item) out.item->setParentItem(out.host.get());
    component.completeCreate();
    for (const QQmlError& e : component.errors())
        out.problems << e.toString();
    if (out.item)
        out.item->setParent(out.host.get());
    else
        delete object;
    QObject::disconnect(&engine, &QQmlEngine::warnings, nullptr, nullptr);
    return out;
}

} // namespace

TEST(Orientation, ATallScreenIsPortraitAWideOneLandscapeAndASquareNeither) {
    struct Case {
        QSizeF size;
        bool portrait, landscape;
    } cases[] = {{{1080, 1920}, true, false}, {{1920, 1080}, false, true},
                 {{720, 720}, false, false},  {{720, 721}, true, false},
                 {{721, 720}, false, true},   {{0, 0}, false, false}};
    for (const Case& c : cases) {
        QString size = QString("%1x%2").arg(c.size.width()).arg(c.size.height());
        EXPECT_EQ(IsPortrait(c.size.width(), c.size.height()), c.portrait) << qPrintable(size);
        EXPECT_EQ(IsLandscape(c.size.width(), c.size.height()), c.landscape) << qPrintable(size);
    }
}

TEST(QmlModule, ListsTheScenesAndTheButton) {
    QStringList types = ModuleTypes();
    for (const char* expected : {"FeltButton", "GameScene", "MenuScene", "WinScene"})
        EXPECT_TRUE(types.contains(QLatin1String(expected))) << expected;
    EXPECT_FALSE(types.contains(QStringLiteral("FeltPalette"))) << "a singleton is not made";
}

TEST(QmlModule, EveryFileLoadsCleanlyInBothOrientations) {
    QQmlEngine engine;
    for (const QString& type : ModuleTypes())
        for (QSizeF size : {QSizeF(1080, 1920), QSizeF(1920, 1080), QSizeF(900, 900)}) {
            Loaded loaded = Load(engine, type, size);
            ASSERT_TRUE(loaded.item)
                << qPrintable(type) << ": " << qPrintable(loaded.problems.join('\n'));
            EXPECT_TRUE(loaded.problems.isEmpty())
                << qPrintable(type) << ": " << qPrintable(loaded.problems.join('\n'));
            // A scene that lays out by orientation asks the same rule as the scene code.
            QVariant portrait = loaded.item->property("portrait");
            if (portrait.isValid()) {
                EXPECT_EQ(portrait.toBool(), IsPortrait(size.width(), size.height()))
                    << qPrintable(type);
            }
            QVariant landscape = loaded.item->property("landscape");
            if (landscape.isValid()) {
                EXPECT_EQ(landscape.toBool(), IsLandscape(size.width(), size.height()))
                    << qPrintable(type);
            }
        }
}

TEST(QmlModule, ThePaletteReachesTheWidgets) {
    // A palette that failed to resolve leaves the default black text on the dark table.
    QQmlEngine engine;
    Loaded scene = Load(engine, QStringLiteral("MenuScene"), QSizeF(1280, 720));
    ASSERT_TRUE(scene.item);
    auto* title = scene.item->findChild<QQuickItem*>(QStringLiteral("Title"));
    ASSERT_TRUE(title);
    QColor colour = title->property("color").value<QColor>();
    EXPECT_GT(colour.lightnessF(), 0.9) << qPrintable(colour.name());
}
