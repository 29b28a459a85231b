#include "Fixture.h"

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Widget.h"
#include "widgets/BackgroundComponent.h"
#include "widgets/FadeInComponent.h"

using namespace Felt;
using namespace Platform;

namespace {

class FadeTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        Scene& scene = runtime.NewEmptyScene();
        SceneObject* cam = scene.CreateObject("Main Camera");
        cam->AddComponent<Camera>()->orthographicSize = 540;
        fade = cam->AddComponent<FadeInComponent>();
    }
    // Frame steps until the fade stops, the frame of its first step not counted.
    int StepsToRest() {
        int steps = 0;
        while (fade->Enabled() && steps < 100) {
            Frames(1);
            ++steps;
        }
        return steps;
    }

    FadeInComponent* fade = nullptr;
};

} // namespace

TEST_F(FadeTest, FadeInLastsSeventeenStepsAndFadeOutNine) {
    // The fade-in's first step runs in Start, and its first frame step in the same frame, so
    // the 17 steps after the first end in frame 17; 18 increments of -0.06 leave -0.08.
    EXPECT_EQ(StepsToRest(), 17);
    EXPECT_NEAR(fade->alpha, -0.08f, 1e-4);
    EXPECT_FALSE(fade->bg->Enabled());
    fade->FadeOut();
    EXPECT_EQ(StepsToRest(), 9);
    EXPECT_NEAR(fade->alpha, 1.2f, 1e-4);
    // The overlay stays drawn, black and opaque, above everything.
    SpriteRenderer* overlay = fade->bg->GetSpriterRenderer();
    EXPECT_EQ(overlay->color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(overlay->sortingOrder, 10000);
}

TEST_F(FadeTest, NeitherFadeRestartsARunningOne) {
    Frames(3);
    float alpha = fade->alpha;
    ASSERT_GT(alpha, 0);
    ASSERT_LT(alpha, 1);
    fade->FadeOut();
    EXPECT_EQ(fade->alpha, alpha);
    EXPECT_LT(fade->fadeSpeed, 0);
    StepsToRest();
    fade->FadeOut();
    Frames(2);
    alpha = fade->alpha;
    fade->FadeIn();
    EXPECT_EQ(fade->alpha, alpha);
    StepsToRest();
    fade->FadeIn();
    EXPECT_TRUE(fade->Fading());
}

TEST_F(FadeTest, TheCanvasHidesAboveFourFifthsAndItsWidgetsFadeWithTheOverlay) {
    QQuickItem root, label(&root);
    auto* canvas = runtime.CurrentScene()->CreateObject("Canvas")->AddComponent<Canvas>(&root);
    Frames(1);
    // Given during the fade, the canvas is hidden at once, not a frame later.
    fade->SetCanvas(canvas);
    EXPECT_FALSE(root.isVisible());
    while (fade->alpha > 0.8f)
        Frames(1);
    Frames(1);
    EXPECT_TRUE(root.isVisible());
    // The overlay went 1, 0.94, 0.88, 0.82, 0.76: at 0.76 the canvas shows, and the widgets
    // let through what the overlay hides no more.
    EXPECT_NEAR(label.opacity(), 0.24, 1e-4);
    EXPECT_NEAR(fade->alpha, 0.70f, 1e-4);
}

TEST_F(FadeTest, BackgroundCoversTheViewAndRefitsOnResize) {
    SceneObject* o = runtime.CurrentScene()->CreateObject("Background");
    auto* bg = o->AddComponent<BackgroundComponent>();
    bg->color = Color::White();
    Frames(1);
    SpriteRenderer* r = bg->GetSpriterRenderer();
    ASSERT_NE(r->sprite, nullptr);
    QSizeF size = r->BoundsSize();
    EXPECT_NEAR(size.height(), 1080, 0.01);
    EXPECT_NEAR(size.width(), 1080 * 1280.0 / 720, 0.01);
    runtime.SetScreenSize(QSizeF(600, 1000));
    Frames(1);
    EXPECT_NEAR(r->BoundsSize().width(), 1080 * 0.6, 0.01);
    EXPECT_EQ(r->sortingOrder, -10000);
    EXPECT_EQ(r->color, Color::White());
}
