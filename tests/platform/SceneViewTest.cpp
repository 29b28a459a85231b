// The view leaves out what an opaque picture filling the window hides, and nothing else.
#include "Fixture.h"

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SceneView.h"
#include "platform/SpriteRenderer.h"

#include <QImage>
#include <QQuickWindow>

#include <functional>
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
