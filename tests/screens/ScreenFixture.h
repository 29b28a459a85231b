#pragma once

#include "Fixture.h"

#include "app/AppWindow.h"
#include "platform/FrameDriver.h"
#include "platform/Scene.h"
#include "screens/ScenesComponent.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QQuickItem>
#include <QWheelEvent>

#include <memory>

// A screen of the app in its window, on the manual clock, driven by pointer events.
class ScreenTest : public FrontendTest {
protected:
    void Open(const QString& scene, int width = 1280, int height = 720) {
        app = std::make_unique<Felt::AppWindow>(width, height);
        app->Window().show();
        // Key shortcuts go to the active window.
        app->Window().requestActivate();
        app->Open(scene);
        appClock = std::make_unique<Platform::ManualClock>(app->GetRuntime());
        // The canvas shows once the fade-in is past its first steps.
        Step(fadeInFrames);
    }
    void TearDown() override {
        app.reset();
        FrontendTest::TearDown();
    }
    void Resize(int width, int height) {
        app->Window().resize(width, height);
        Step(2);
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            QCoreApplication::processEvents();
            appClock->StepFrames(1);
        }
        QCoreApplication::processEvents();
        Draw();
    }
    // Positioners and lists place their items only when the window polishes, which its render
    // loop does on a wall-clock timer that the manual clock does not drive: on a busy machine a
    // new screen's column could still have every button at its top. A drawn frame lays them out,
    // as the player's eyes need one before a press.
    void Draw() { app->Window().grabWindow(); }
    // Frames until the current scene is `name`, at most `limit`; false when it never comes.
    bool StepUntilScene(const QString& name, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (Current().Name() == name) return true;
            Step();
        }
        return Current().Name() == name;
    }
    Platform::Scene& Current() { return *app->GetRuntime().CurrentScene(); }
    QQuickItem* Widget(const QString& name) { return Current().FindWidget(name); }
    template <class T> T* Find() {
        auto all = Current().FindComponents<T>();
        return all.empty() ? nullptr : all.front();
    }
    static QRectF WindowRect(const QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    static std::string Joined(const QStringList& texts) {
        return texts.join(QStringLiteral(" | ")).toStdString();
    }
    // Lets Qt's own animations (a flick of a list) run for a while of real time.
    static void RunQtAnimations(int milliseconds) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    void MouseAt(QEvent::Type type, QPointF p, Qt::MouseButtons buttons) {
        Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, p, p, app->Window().mapToGlobal(p), button, buttons, Qt::NoModifier);
        // Flicking reads the pointer's speed from the events' times.
        eventTime += 16;
        e.setTimestamp(eventTime);
        QCoreApplication::sendEvent(&app->Window(), &e);
    }
    // A click in the middle of the widget, by mouse events sent to the window.
    void Click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        Draw();
        QPointF p = WindowRect(item).center();
        MouseAt(QEvent::MouseButtonPress, p, Qt::LeftButton);
        MouseAt(QEvent::MouseButtonRelease, p, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    void Click(const QString& name) { Click(Widget(name)); }
    // The first visible button under `parent` that shows `text`.
    QQuickItem* ButtonWithText(QQuickItem* parent, const QString& text) {
        if (!parent) return nullptr;
        for (QQuickItem* child : parent->childItems()) {
            if (!child->isVisible()) continue;
            // Buttons are made both from the controls and from plain items; each has a clicked().
            if (child->inherits("QQuickAbstractButton") ||
                child->metaObject()->indexOfSignal("clicked()") >= 0) {
                auto* label = child->findChild<QQuickItem*>(QStringLiteral("label"));
                if (label && label->property("text").toString() == text) return child;
            }
            if (QQuickItem* found = ButtonWithText(child, text)) return found;
        }
        return nullptr;
    }

    static constexpr int fadeInFrames = 20;
    quint64 eventTime = 1000;
    std::unique_ptr<Felt::AppWindow> app;
    std::unique_ptr<Platform::ManualClock> appClock;
};
