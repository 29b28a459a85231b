// The view leaves out what an opaque picture filling the window hides, and nothing else; over
// still sprites it shows a picture of itself, never once anything drawn has changed.
#include "Fixture.h"

#include "platform/Camera.h"
#include "platform/DrawState.h"
#include "platform/Scene.h"
#include "platform/SceneView.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <functional>
#include <memory>
#include <string>

using namespace Platform;

namespace {

SpritePtr _picture(QColor colour, QImage::Format format, int pixels) {
    QImage image(pixels, pixels, format);
    image.fill(colour);
    return Sprite::FromImage(image);
}

} // namespace

TEST_F(FrontendTest, OnlyAnOpaqueUprightPictureFillingTheViewHidesWhatLiesBeneath) {
    // 100 x 100 pixels over 10 x 10 world units; the floor covers the view twice over.
    QColor red(255, 0, 0), blue(0, 0, 255), green(0, 255, 0);
    struct Case {
        std::string what;
        SpritePtr top;
        std::function<void(SpriteRenderer&)> adjust;
        // What the corner and the centre of the window show.
        std::function<bool(QColor)> corner;
        std::function<bool(QColor)> centre;
    };
    auto is = [](QColor want) { return [want](QColor got) { return got == want; }; };
    auto showsRed = [](QColor got) { return got.red() > 60; };
    auto none = [](SpriteRenderer&) {};
    const std::vector<Case> cases = {
        {"an opaque picture filling the view", _picture(blue, QImage::Format_RGB32, 20), none,
         is(blue), is(green)},
        {"a see-through picture filling the view",
         _picture(QColor(0, 0, 255, 128), QImage::Format_ARGB32_Premultiplied, 20), none, showsRed,
         is(green)},
        {"an opaque picture smaller than the view", _picture(blue, QImage::Format_RGB32, 4), none,
         showsRed, is(green)},
        {"an opaque picture faded", _picture(blue, QImage::Format_RGB32, 20),
         [](SpriteRenderer& r) { r.color.a = 0.5f; }, showsRed, is(green)},
        // The fade of a tint is part of its tinted copy: half the floor shows through, and half
        // of the tinted blue.
        {"an opaque picture tinted and faded", _picture(blue, QImage::Format_RGB32, 20),
         [](SpriteRenderer& r) {
             r.color = Color{1, 1, 0.5f, 0.5f};
         },
         [](QColor got) {
             return got.red() > 110 && got.red() < 145 && got.blue() > 50 && got.blue() < 80;
         },
         is(green)},
        {"an opaque picture turned so that it leaves the corners",
         _picture(blue, QImage::Format_RGB32, 10),
         [](SpriteRenderer& r) {
             r.Object().localRotation = QQuaternion::fromAxisAndAngle(0, 0, 1, 45);
         },
         showsRed, is(green)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene& scene = runtime.NewEmptyScene();
        scene.CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 5;
        auto* floor = scene.CreateObject("floor")->AddComponent<SpriteRenderer>();
        floor->sprite = _picture(red, QImage::Format_RGB32, 20);
        floor->sortingOrder = -2;
        auto* top = scene.CreateObject("top")->AddComponent<SpriteRenderer>();
        top->sprite = c.top;
        top->sortingOrder = -1;
        c.adjust(*top);
        // Drawn after the covering picture, so it must show whatever is left out beneath.
        auto* card = scene.CreateObject("card")->AddComponent<SpriteRenderer>();
        card->sprite = _picture(green, QImage::Format_ARGB32_Premultiplied, 2);
        QQuickWindow window;
        // Black, so a layer wrongly left out shows no red through what is above it.
        window.setColor(Qt::black);
        window.resize(100, 100);
        runtime.SetScreenSize(QSizeF(100, 100));
        SceneView view(runtime, window.contentItem());
        view.setSize(QSizeF(100, 100));
        window.show();
        clock.StepFrames(1);
        QImage shot = window.grabWindow();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(c.corner(shot.pixelColor(3, 3))) << shot.pixelColor(3, 3).name().toStdString();
        EXPECT_TRUE(c.centre(shot.pixelColor(50, 50)))
            << shot.pixelColor(50, 50).name().toStdString();
    }
}

namespace {

// A red floor filling a 100 x 100 view (10 x 10 world units) and a green card, 20 pixels wide,
// in the middle; the view takes pictures of itself on any backend.
class StillPictureTest : public FrontendTest {
public:
    void SetUp() override {
        FrontendTest::SetUp();
        scene = &runtime.NewEmptyScene();
        scene->CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 5;
        floor = scene->CreateObject("floor")->AddComponent<SpriteRenderer>();
        floor->sprite = _picture(Qt::red, QImage::Format_RGB32, 20);
        floor->sortingOrder = -1;
        card = scene->CreateObject("card")->AddComponent<SpriteRenderer>();
        card->sprite = _picture(Qt::green, QImage::Format_ARGB32_Premultiplied, 2);
        // A change waiting for its time, as the play clock's next second.
        timer = scene->CreateObject("timer")->AddComponent<Component>();
        timer->Invoke([] {}, 1000);
        window.setColor(Qt::black);
        view = std::make_unique<SceneView>(runtime, window.contentItem());
        Resize(QSize(100, 100));
        view->SetStillPictures(SceneView::StillPictures::Always);
        window.show();
        Frames(Runtime::wakeFrames + 1);
        Frame();
    }
    void TearDown() override {
        view.reset();
        FrontendTest::TearDown();
    }
    void Resize(QSize size) {
        window.resize(size);
        view->setSize(size);
        runtime.SetScreenSize(size);
    }
    // One frame as the frame driver draws it: the view repaints when what it draws changed.
    QImage Frame() {
        Frames(1);
        if (drawn.Changed(scene, view->size())) view->update();
        return window.grabWindow();
    }
    // Frames over the still sprites (as the play clock redraws the window) until the view
    // shows its picture; each of them must show the scene as it is.
    bool Pictured(QPoint at, QColor expected) {
        QElapsedTimer waited;
        waited.start();
        while (!view->ShowsStillPicture() && waited.elapsed() < 5000) {
            QImage shot = window.grabWindow();
            if (shot.pixelColor(at) != expected) {
                ADD_FAILURE() << "a frame showed " << shot.pixelColor(at).name().toStdString();
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return view->ShowsStillPicture();
    }

    QQuickWindow window;
    std::unique_ptr<SceneView> view;
    Scene* scene = nullptr;
    SpriteRenderer* floor = nullptr;
    SpriteRenderer* card = nullptr;
    Component* timer = nullptr;
    DrawState drawn;
};

} // namespace

TEST_F(StillPictureTest, AGlideAfterRestIsDrawnFrameByFrameNotThePicture) {
    ASSERT_TRUE(Pictured({50, 50}, Qt::green));
    QImage shot = window.grabWindow();
    EXPECT_EQ(shot.pixelColor(50, 50), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::red));
    // A repaint with nothing changed keeps the picture.
    view->update();
    window.grabWindow();
    EXPECT_TRUE(view->ShowsStillPicture());

    // Three units to the right over ten frames: every frame shows the card where it is.
    Tween::Move(card->Object(), QVector3D(3, 0, 0), 0.2);
    for (int frame = 0; frame < 10; ++frame) {
        SCOPED_TRACE(frame);
        shot = Frame();
        EXPECT_FALSE(view->ShowsStillPicture());
        int x = 50 + qRound(card->Object().Position().x() * 10);
        EXPECT_EQ(shot.pixelColor(x, 50), QColor(Qt::green));
        if (x > 65) {
            EXPECT_EQ(shot.pixelColor(50, 50), QColor(Qt::red)) << "the card left";
        }
    }
    ASSERT_EQ(card->Object().Position().x(), 3.0f);
    // At rest again, the next picture shows it placed.
    Frames(Runtime::wakeFrames + 1);
    ASSERT_TRUE(Pictured({80, 50}, Qt::green));
    EXPECT_EQ(window.grabWindow().pixelColor(50, 50), QColor(Qt::red));
}

TEST_F(StillPictureTest, AnyChangeToWhatIsDrawnDropsThePictureBeforeItsFrame) {
    struct Case {
        std::string what;
        std::function<void(StillPictureTest&)> change;
        QPoint at;
        std::function<bool(QColor)> shows;
    };
    // Each change stays for the cases after it.
    auto is = [](QColor want) { return [want](QColor got) { return got == want; }; };
    auto halfRed = [](QColor c) { return c.red() > 100 && c.red() < 160; };
    const std::vector<Case> cases = {
        {"another picture (a theme)",
         [](StillPictureTest& t) {
             t.card->sprite = _picture(Qt::blue, QImage::Format_ARGB32_Premultiplied, 2);
         },
         {50, 50},
         is(Qt::blue)},
        {"a tint",
         [](StillPictureTest& t) {
             t.floor->color = Color{0.5f, 0.5f, 0.5f, 1};
         },
         {5, 5},
         halfRed},
        {"a resize",
         [](StillPictureTest& t) { t.Resize(QSize(140, 100)); },
         {70, 50},
         is(Qt::blue)},
        {"the camera moved",
         [](StillPictureTest& t) { t.scene->MainCamera()->Object().localPosition.setX(-3); },
         {100, 50},
         is(Qt::blue)},
        {"a fade", [](StillPictureTest& t) { t.card->color.a = 0; }, {100, 50}, halfRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Pictured({50, 50}, window.grabWindow().pixelColor(50, 50)));
        c.change(*this);
        QImage shot = Frame();
        EXPECT_FALSE(view->ShowsStillPicture());
        EXPECT_TRUE(c.shows(shot.pixelColor(c.at))) << shot.pixelColor(c.at).name().toStdString();
        // And the picture taken afterwards shows the change too.
        Frames(Runtime::wakeFrames + 1);
        ASSERT_TRUE(Pictured(c.at, shot.pixelColor(c.at)));
        EXPECT_EQ(window.grabWindow().pixelColor(c.at), shot.pixelColor(c.at));
    }
}

TEST_F(StillPictureTest, APictureTakenWhileACardMovedIsNeverShown) {
    // Still frames ask for a picture; the card moves before it is taken and comes back.
    window.grabWindow();
    window.grabWindow();
    QCoreApplication::processEvents();
    card->Object().localPosition.setX(3);
    Frame();
    ASSERT_TRUE(Pictured({80, 50}, Qt::green));
    EXPECT_EQ(window.grabWindow().pixelColor(50, 50), QColor(Qt::red));
}

TEST_F(StillPictureTest, WithoutAChangeWaitingForItsTimeNoPictureIsTaken) {
    // The widgets' own animations keep no clock: their frames may stop at any time.
    timer->Object().SetActive(false);
    Frames(Runtime::wakeFrames + 1);
    for (int frame = 0; frame < 5; ++frame) {
        window.grabWindow();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_FALSE(view->ShowsStillPicture());
}

TEST_F(StillPictureTest, TheSoftwareRendererDrawsTheSpritesAsEver) {
    if (window.rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        GTEST_SKIP() << "drawn on a GPU backend";
    view->SetStillPictures(SceneView::StillPictures::OnGpu);
    for (int frame = 0; frame < 5; ++frame) {
        window.grabWindow();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_FALSE(view->ShowsStillPicture());
}
