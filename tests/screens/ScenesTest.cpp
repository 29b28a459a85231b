/*
 * Checks when and where the scene navigation switches, counted in frame steps. Five scene names
 * share one builder that makes a ScenesComponent and, on request, a camera with a fade. A test
 * loads a scene directly, asks its navigation for another and steps frames until the current
 * scene's name changes. The context's current and previous scene and the stored default game
 * outlast each scene, and they carry what Back and SwitchToGame rely on.
 */
#include "Fixture.h"

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "screens/SceneNames.h"
#include "screens/ScenesComponent.h"
#include "widgets/FadeInComponent.h"

using namespace Felt;
using namespace Platform;

namespace {

class ScenesTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        for (const QString& name : {SceneNames::menu, SceneNames::select, SceneNames::game,
                                    SceneNames::options, SceneNames::win})
            runtime.RegisterScene(name, {{}, [this](Scene& s) { Build(s); }});
    }
    void Build(Scene& s) {
        // Read each time a scene is built, so a test must set withFade before it loads the scene.
        if (withFade) {
            SceneObject* cam = s.CreateObject("Main Camera");
            cam->AddComponent<Camera>();
            cam->AddComponent<FadeInComponent>();
        }
        s.CreateObject("Canvas")->AddComponent<ScenesComponent>();
    }
    // Looked up on each call because every scene builds its own component; one kept from before a
    // switch would belong to the scene that was left.
    ScenesComponent* Nav() {
        return runtime.CurrentScene()->FindComponents<ScenesComponent>().front();
    }
    QString Current() { return runtime.CurrentScene()->Name(); }
    // Frames until the scene changes, at most 100.
    int FramesToSwitch() {
        // Only a change of name is noticed, so a switch to a scene of the same name would run
        // through all 100 steps and give -1.
        QString from = Current();
        for (int n = 1; n <= 100; ++n) {
            Frames(1);
            if (Current() != from) return n;
        }
        return -1;
    }

    bool withFade = false;
};

} // namespace

TEST_F(ScenesTest, WithoutAFadeTheSwitchComesInTheNinthFrameStep) {
    runtime.LoadScene(SceneNames::menu);
    Frames(3);
    Nav()->SwitchToScene(SceneNames::options);
    EXPECT_EQ(FramesToSwitch(), 9);
    EXPECT_EQ(Current(), SceneNames::options);
    EXPECT_EQ(Context().currentScene, SceneNames::options);
    EXPECT_EQ(Context().previousScene, std::nullopt);
}

TEST_F(ScenesTest, ARequestBeforeTheFirstFrameStepGoesAtOnce) {
    runtime.LoadScene(SceneNames::menu);
    // No frame has run since the load, so the switch takes one step instead of the nine in the
    // test above.
    Nav()->SwitchToScene(SceneNames::win);
    EXPECT_EQ(FramesToSwitch(), 1);
}

TEST_F(ScenesTest, OnlyTheFirstRequestOfAPendingSwitchCounts) {
    struct Case {
        bool gameFirst;
        QString expected;
    };
    for (const Case& c : {Case{false, SceneNames::select}, Case{true, SceneNames::game}}) {
        runtime.LoadScene(SceneNames::menu);
        Frames(1);
        if (c.gameFirst) {
            Nav()->SwitchToGame("freecell.txt");
            Nav()->SwitchToScene(SceneNames::select);
        } else {
            Nav()->SwitchToScene(SceneNames::select);
            Nav()->SwitchToScene(SceneNames::options);
            Nav()->SwitchToGame("freecell.txt");
        }
        FramesToSwitch();
        EXPECT_EQ(Current(), c.expected);
    }
    // The dropped SwitchToGame stored nothing; the one that went through did.
    EXPECT_EQ(Store().GetString("defaultGame", ""), "freecell.txt");
}

TEST_F(ScenesTest, TheSwitchWaitsForTheFadeOut) {
    withFade = true;
    runtime.LoadScene(SceneNames::menu);
    // Lets the opening fade finish, so that the fade seen below is the one the switch starts.
    Frames(30);
    auto* fade = runtime.CurrentScene()->MainCamera()->GetComponent<FadeInComponent>();
    ASSERT_FALSE(fade->Enabled());
    fade->fadeOutSpeed = 0.05f; // a fade-out of 20 steps, longer than the 8-frame wait
    Nav()->SwitchToScene(SceneNames::options);
    EXPECT_TRUE(fade->Fading());
    EXPECT_EQ(FramesToSwitch(), 20);
}

TEST_F(ScenesTest, BackReturnsToThePreviousSceneOrTheMenu) {
    runtime.LoadScene(SceneNames::options);
    Frames(1);
    Nav()->Back();
    FramesToSwitch();
    EXPECT_EQ(Current(), SceneNames::menu);

    // LoadScene does not go through the navigation, so the current scene is set by hand; leaving
    // for the game then records select as the scene to go back to.
    Context().currentScene = SceneNames::select;
    runtime.LoadScene(SceneNames::select);
    Frames(1);
    // An empty name still opens the game scene but stores no default game.
    Nav()->SwitchToGame("");
    FramesToSwitch();
    EXPECT_EQ(Current(), SceneNames::game);
    EXPECT_EQ(Context().previousScene, SceneNames::select);
    EXPECT_FALSE(Store().HasKey("defaultGame"));
    Nav()->Back();
    FramesToSwitch();
    EXPECT_EQ(Current(), SceneNames::select);
    // Back again alternates between the two.
    Nav()->Back();
    FramesToSwitch();
    EXPECT_EQ(Current(), SceneNames::game);
}

TEST_F(ScenesTest, SwitchToGameLogsAndStoresTheGame) {
    runtime.LoadScene(SceneNames::select);
    Frames(1);
    log.clear();
    Nav()->SwitchToGame("spider.txt");
    // No frame is stepped after the request, so the log entry, the stored name and the pending
    // target are all in place before the scene changes.
    EXPECT_EQ(log, QStringList({"spider.txt"}));
    EXPECT_EQ(Store().GetString("defaultGame", ""), "spider.txt");
    EXPECT_TRUE(Nav()->isSwitching);
    EXPECT_EQ(Nav()->scene, SceneNames::game);
}
