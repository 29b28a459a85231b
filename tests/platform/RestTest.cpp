/*
 * Checks when the runtime may stop stepping, how long it may sleep and what brings it back. Tests
 * of rest run past the frames that follow a wake, then ask whether the runtime is at rest and when
 * its next change is due. The manual clock moves time, except in the frame driver's test, which
 * runs on Qt's event loop in real time. The draw state's test covers the other half: whether a
 * frame would differ from the last one looked at.
 */
#include "Fixture.h"

#include "platform/Camera.h"
#include "platform/DrawState.h"
#include "platform/FrameDriver.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <functional>
#include <string>

using namespace Platform;

namespace {

// Counts its fixed steps; asks for steps while `busy`.
class Stepper : public Component {
public:
    bool busy = false;
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
    bool NeedsSteps() const override { return busy; }
};

SpritePtr _square(QColor colour = Qt::white) {
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return Sprite::FromImage(image);
}

class RestTest : public FrontendTest {
public:
    void SetUp() override {
        FrontendTest::SetUp();
        Fresh();
    }
    // Replaces the scene, so pointers into the earlier one must not be used afterwards; holder and
    // stepper are set again here.
    void Fresh() {
        scene = &runtime.NewEmptyScene();
        holder = scene->CreateObject("holder");
        stepper = holder->AddComponent<Stepper>();
    }
    // Past the frames that follow a wake.
    void Calm() { Frames(Runtime::wakeFrames + 1); }

    Scene* scene = nullptr;
    SceneObject* holder = nullptr;
    Stepper* stepper = nullptr;
    Input& GetInput() { return runtime.GetInput(); }
};

} // namespace

TEST_F(RestTest, TheSceneRestsOnlyWhenNoStepWouldChangeAnything) {
    struct Case {
        std::string what;
        std::function<void(RestTest&)> set;
        bool rests;
    };
    // The waits are meant to outlast Calm. A call 30 seconds away allows rest because only the
    // clock has to reach it, while one 500 frames away does not, since its frames must be run to
    // be counted.
    const std::vector<Case> cases = {
        {"nothing to do", [](RestTest&) {}, true},
        {"a component asks for steps", [](RestTest& t) { t.stepper->busy = true; }, false},
        {"a disabled component's ask does not count",
         [](RestTest& t) {
             t.stepper->busy = true;
             t.stepper->SetEnabled(false);
         },
         true},
        {"an inactive object's ask does not count",
         [](RestTest& t) {
             t.stepper->busy = true;
             t.holder->SetActive(false);
         },
         true},
        {"a routine that polls", [](RestTest& t) { t.stepper->StartRoutine([] { return true; }); },
         false},
        {"a routine counting frames", [](RestTest& t) { t.stepper->InvokeAfterFrames([] {}, 500); },
         false},
        {"a call waiting for its time", [](RestTest& t) { t.stepper->Invoke([] {}, 30); }, true},
        {"a decorative tween still moves",
         [](RestTest& t) { Tween::Rotate(*t.holder, 30, 100)->decorative = true; }, false},
        {"a pointer held",
         [](RestTest& t) {
             t.GetInput().PointerPressed({5, 5});
         },
         false},
        {"a key held", [](RestTest& t) { t.GetInput().KeyPressed(Qt::Key_X); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the case's own change, which acts on the new scene. The lambdas take
        // the fixture and read its pointers when run, so they never hold a stale stepper.
        Fresh();
        c.set(*this);
        Calm();
        EXPECT_EQ(runtime.AtRest(), c.rests);
    }
}

TEST_F(RestTest, AWaitingCallSetsTheWakeTimeAndRunsThen) {
    Calm();
    EXPECT_EQ(runtime.NextChangeTime(), Component::never);
    bool ran = false;
    double asked = runtime.GetTime().time;
    stepper->Invoke([&] { ran = true; }, 2);
    EXPECT_DOUBLE_EQ(runtime.NextChangeTime(), asked + 2);
    // Invoke wakes the runtime, so the frames after a wake have to pass before it rests again.
    // They use up part of the two seconds, and the long frame below covers just the remainder.
    Calm();
    ASSERT_TRUE(runtime.AtRest());
    // The driver sleeps until then: one long frame.
    clock.StepFrames(1, runtime.NextChangeTime() - runtime.GetTime().time);
    EXPECT_TRUE(ran);
    EXPECT_EQ(runtime.NextChangeTime(), Component::never);
}

TEST_F(RestTest, AWakeKeepsTheStepsGoingForAFewFrames) {
    int wakes = 0;
    runtime.onWake = [&] { ++wakes; };
    Calm();
    ASSERT_TRUE(runtime.AtRest());
    runtime.GetInput().PointerPressed({5, 5});
    runtime.GetInput().PointerReleased({5, 5});
    // Press and release count separately though no frame runs between them: the callback comes per
    // wake, not per departure from rest.
    EXPECT_EQ(wakes, 2);
    for (int i = 0; i < Runtime::wakeFrames; ++i) {
        EXPECT_FALSE(runtime.AtRest()) << "frame " << i;
        Frames(1);
    }
    EXPECT_TRUE(runtime.AtRest());
    // A resize and a routine started between frames wake it too.
    runtime.SetScreenSize(QSizeF(640, 480));
    EXPECT_FALSE(runtime.AtRest());
    Calm();
    stepper->Invoke([] {}, 5);
    EXPECT_EQ(wakes, 4);
}

TEST_F(RestTest, ALongFrameAtRestMovesTheClockWithoutRunningItsSteps) {
    Calm();
    ASSERT_TRUE(runtime.AtRest());
    double time = runtime.GetTime().time;
    int64_t counted = runtime.GetTime().fixedStepCount;
    int ran = stepper->fixedSteps;
    clock.StepFrames(1, 3.0);
    EXPECT_NEAR(runtime.GetTime().time, time + 3.0, 1e-9);
    // 3.0 s at 0.02 s a step makes 150 steps. The count takes them all and stays in line with the
    // clock, but the component is stepped once.
    EXPECT_EQ(runtime.GetTime().fixedStepCount, counted + 150);
    EXPECT_EQ(stepper->fixedSteps - ran, 1);

    // While anything happens a long frame is cut as ever, so no step is skipped.
    stepper->busy = true;
    // The baselines are read after this ordinary frame, which leaves its step out of them. The 3.0
    // s frame is then cut to 0.25 s, which holds 12 whole steps of 0.02 s.
    Frames(1);
    time = runtime.GetTime().time;
    ran = stepper->fixedSteps;
    clock.StepFrames(1, 3.0);
    EXPECT_NEAR(runtime.GetTime().time, time + 0.25, 1e-9);
    EXPECT_EQ(stepper->fixedSteps - ran, 12);
}

TEST_F(RestTest, TheDrawStateSeesEveryChangeOfWhatIsDrawn) {
    SceneObject* eye = scene->CreateObject("Main Camera");
    auto* cam = eye->AddComponent<Camera>();
    auto* r = scene->CreateObject("card")->AddComponent<SpriteRenderer>();
    r->sprite = _square();
    SpritePtr other = _square(Qt::red);
    struct Case {
        std::string what;
        std::function<void()> change;
        QSizeF view{100, 100};
    };
    const std::vector<Case> cases = {
        {"moved", [&] { r->Object().localPosition += QVector3D(0.5f, 0, 0); }},
        {"turned", [&] { r->Object().localRotation = QQuaternion::fromAxisAndAngle(0, 0, 1, 4); }},
        {"scaled", [&] { r->Object().localScale = QVector3D(2, 2, 1); }},
        {"tinted", [&] { r->color.g = 0.5f; }},
        {"faded", [&] { r->color.a = 0.5f; }},
        {"reordered", [&] { r->sortingOrder += 1; }},
        {"another sprite", [&] { r->sprite = other; }},
        {"hidden", [&] { r->SetEnabled(false); }},
        {"shown again", [&] { r->SetEnabled(true); }},
        {"the camera moved", [&] { eye->localPosition += QVector3D(0, 1, 0); }},
        {"the camera zoomed", [&] { cam->orthographicSize = 7; }},
        {"the view resized", [] {}, QSizeF(120, 100)},
    };
    DrawState drawn;
    EXPECT_TRUE(drawn.Changed(scene, QSizeF(100, 100))) << "the first look";
    EXPECT_FALSE(drawn.Changed(scene, QSizeF(100, 100)));
    // Changes pile up from case to case, so their order matters: "shown again" is a change only
    // because "hidden" went before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(drawn.Changed(scene, c.view));
        EXPECT_FALSE(drawn.Changed(scene, c.view));
        // Puts the remembered view back to 100 x 100, so a case with its own view size does not
        // make the next one look changed.
        drawn.Changed(scene, QSizeF(100, 100));
    }
}

TEST_F(RestTest, TheFrameDriverSleepsAtRestAndWakesForInputAndForADueCall) {
    FrameDriver driver(runtime, nullptr);
    driver.Start();
    // Pumps Qt events until the condition holds or five seconds have gone by, then returns the
    // condition's final answer, so a driver that never gets there fails the test instead of
    // hanging it.
    auto until = [](const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return done();
    };
    ASSERT_TRUE(until([&] { return driver.Sleeping(); }));
    runtime.GetInput().KeyPressed(Qt::Key_X);
    // No events are processed in between, so the key press has to wake the driver within the call
    // itself.
    EXPECT_FALSE(driver.Sleeping());
    runtime.GetInput().KeyReleased(Qt::Key_X);
    ASSERT_TRUE(until([&] { return driver.Sleeping(); }));

    bool ran = false;
    // No input follows: the driver must wake by itself when the call falls due.
    stepper->Invoke([&] { ran = true; }, 0.1);
    ASSERT_TRUE(until([&] { return ran; }));
    EXPECT_TRUE(until([&] { return driver.Sleeping(); }));
    driver.Stop();
}
