/*
 * Steps small decorative components through simulated frames and checks what they leave behind:
 * rotation, scale, active state, sounds played and frame-time text. The tests add a component to
 * an object, set its fields and only then step, so the fields have to be read after adding. Fifty
 * frames make one simulated second unless a test gives its own step, and the expected angles and
 * scales follow from that. The last test lets a swing and a pulse run out together and checks that
 * the scene comes to rest.
 */
#include "Fixture.h"

#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "promotion/Decorations.h"
#include "promotion/DisableToast.h"
#include "promotion/ExplosionSound.h"
#include "promotion/FPSComponent.h"
#include "widgets/SoundEffectsComponent.h"

#include "platform/AudioSource.h"

#include <cmath>

using namespace Felt;
using namespace Platform;

namespace {

class DecorationsTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        runtime.NewEmptyScene();
    }
    SceneObject* Object(const char* name = "Decorated") {
        return runtime.CurrentScene()->CreateObject(name);
    }
    // Degrees about z. Qt gives them between -180 and 180, and the turns tested stay within 30
    // either way, so no reading wraps round.
    static float AngleZ(const SceneObject* o) { return o->localRotation.toEulerAngles().z(); }
};

} // namespace

TEST_F(DecorationsTest, RotationTurnsOneObjectEachWayAtItsSpeed) {
    SceneObject* cw = Object("cw");
    SceneObject* acw = Object("acw");
    auto* spin = Object()->AddComponent<RotationAnimation>();
    spin->ClockWise = cw;
    spin->AntiClockWise = acw;
    Frames(25); // half a second at 50 degrees a second
    EXPECT_NEAR(AngleZ(cw), 25, 0.01);
    EXPECT_NEAR(AngleZ(acw), -25, 0.01);
    spin->speed = 0;
    Frames(10);
    EXPECT_NEAR(AngleZ(cw), 25, 0.01);
}

TEST_F(DecorationsTest, ASwingAlternatesBetweenItsAngleAndRestOneSecondEachWay) {
    SceneObject* o = Object();
    o->AddComponent<Rotate>()->finalAngle = QVector3D(0, 0, 30);
    std::vector<float> angles;
    for (int frame = 0; frame < 4 * 50 + 10; ++frame) {
        Frames(1);
        angles.push_back(AngleZ(o));
    }
    // The first stored angle is the one after frame 1, at 0.02 s, hence the minus one: at(0.5) is
    // frame 25, index 24. The latest sample, at(4.08), is index 203 of 210.
    auto at = [&](double seconds) { return angles[size_t(std::lround(seconds * 50)) - 1]; };
    // A frame's slack for each hand-over from one swing to the next.
    EXPECT_NEAR(at(1.0 + 0.02), 30, 0.5);
    EXPECT_NEAR(at(2.0 + 0.04), 0, 0.5);
    EXPECT_NEAR(at(3.0 + 0.06), 30, 0.5);
    EXPECT_NEAR(at(4.0 + 0.08), 0, 0.5);
    EXPECT_GT(at(0.5), 5);
    EXPECT_LT(at(0.5), 25);
    for (float a : angles) {
        EXPECT_GE(a, -0.01);
        EXPECT_LE(a, 30.01);
    }
}

TEST_F(DecorationsTest, KeyFramesApplyInTheOrderZeroOneTwoZeroAndNoneDoNothing) {
    SceneObject* o = Object();
    auto* keys = o->AddComponent<Scale>();
    keys->scaleDatas = {{0.1f, {2, 2, 1}}, {0.1f, {3, 3, 1}}, {0.1f, {5, 5, 1}}};
    // The scale each key frame tween ends on, in order.
    std::vector<float> reached;
    int before = 0;
    for (int frame = 0; frame < 80 && reached.size() < 5; ++frame) {
        Frames(1);
        // A change of index marks the end of a tween, so the scale read on that frame is its end
        // value. Frame 0 is left out, since no tween can have finished there.
        if (keys->currentIndex != before && frame > 0) reached.push_back(o->localScale.x());
        before = keys->currentIndex;
    }
    // Compared exactly, so a tween has to land on its target and not merely near it.
    EXPECT_EQ(reached, (std::vector<float>{2, 3, 5, 2, 3}));

    SceneObject* still = Object("still");
    still->localScale = QVector3D(1.5f, 1.5f, 1);
    still->AddComponent<Scale>();
    Frames(20);
    EXPECT_EQ(still->localScale, QVector3D(1.5f, 1.5f, 1));
}

TEST_F(DecorationsTest, APulseScalesOncePerEnablingThereAndBackWhileRepeatableAndNeverOtherwise) {
    struct Case {
        const char* name;
        bool once;
        bool repeatable;
        // Scale at 1.25, 2.5, 3.75 and 5 seconds; a scaling lasts 5 / 2 = 2.5 seconds.
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"once", true, false, {1.5f, 2, 2, 2}},
        {"repeatable", false, true, {1.5f, 2, 1.5f, 1}},
        {"neither", false, false, {1.2f, 1.2f, 1.2f, 1.2f}},
        {"both: once wins", true, true, {1.5f, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.NewEmptyScene();
        SceneObject* o = Object();
        // A start other than 1 shows that the pulse runs from 1, not from the scale it finds:
        // after 1.25 of 2.5 seconds it is at 1.5, where a run from 1.2 to 2 would be at 1.6,
        // outside the tolerance. The case with neither flag keeps 1.2.
        o->localScale = QVector3D(1.2f, 1.2f, 1.2f);
        auto* pulse = o->AddComponent<ScaleAnimation>();
        pulse->scaleOnlyOnce = c.once;
        pulse->isRepeatable = c.repeatable;
        pulse->toScale = QVector3D(2, 2, 2);
        EXPECT_EQ(ScaleAnimation::instance, pulse);
        std::vector<float> seen;
        double t = 0;
        for (double at : {1.25, 2.5, 3.75, 5.0}) {
            clock.StepSeconds(at - t);
            t = at;
            seen.push_back(o->localScale.x());
        }
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.expected[i], 0.03) << "sample " << i;
    }
}

TEST_F(DecorationsTest, APulseOnlyOnceRunsAgainWhenTheObjectIsEnabledAgain) {
    SceneObject* o = Object();
    auto* pulse = o->AddComponent<ScaleAnimation>();
    pulse->scaleOnlyOnce = true;
    pulse->toScale = QVector3D(2, 2, 2);
    clock.StepSeconds(3);
    EXPECT_NEAR(o->localScale.x(), 2, 0.01);
    // Off and on again starts a new run from 1, so 1.25 s later the scale is 1.5. Without the
    // restart it would still be 2.
    o->SetActive(false);
    o->SetActive(true);
    clock.StepSeconds(1.25);
    EXPECT_NEAR(o->localScale.x(), 1.5, 0.03) << "from the start again, at the same pace";
    // A new scene takes the old objects with it, and the static pointer has to be cleared then, or
    // it would dangle.
    runtime.NewEmptyScene();
    EXPECT_EQ(ScaleAnimation::instance, nullptr);
}

TEST_F(DecorationsTest, ANoticeHidesItselfAfterItsTimeEachTimeItIsShown) {
    SceneObject* notice = Object("Notice");
    notice->AddComponent<DisableToast>()->time = 1;
    clock.StepSeconds(0.9);
    EXPECT_TRUE(notice->ActiveSelf());
    clock.StepSeconds(0.2);
    EXPECT_FALSE(notice->ActiveSelf());
    notice->SetActive(true);
    clock.StepSeconds(0.5);
    notice->SetActive(false); // hidden early, shown again: the new showing gets its full time
    notice->SetActive(true);
    // This makes 1.3 s since the earlier showing began, so a timer left running from it would have
    // hidden the notice by now.
    clock.StepSeconds(0.8);
    EXPECT_TRUE(notice->ActiveSelf());
    clock.StepSeconds(0.3);
    EXPECT_FALSE(notice->ActiveSelf());
}

namespace {
// Particles whose remaining lifetimes the test sets frame by frame.
class ScriptedParticles : public ParticleSystem {
public:
    // The index is the particle's slot. A value that goes up from one frame to the next stands for
    // a new particle in that slot; one that falls is the same particle ageing.
    std::vector<float> live;
    void GetParticles(std::vector<float>& remaining) const override { remaining = live; }
};
} // namespace

TEST_F(DecorationsTest, AParticleBurstSoundsOnceAFrameHoweverManyParticlesStart) {
    runtime.CurrentScene()->CreateObject("SoundEffects")->AddComponent<SoundEffectsComponent>();
    SceneObject* burst = Object("Burst");
    auto* particles = burst->AddComponent<ScriptedParticles>();
    auto* sound = burst->AddComponent<ExplosionSound>();
    // Held by reference in the function below, so changing it later changes the next draw. 70
    // leads to the Shuffle sound and 50 to MoveCard.
    int draw = 70;
    sound->random = [&] { return draw; };
    Frames(1);
    auto plays = [] {
        auto* sfx = SoundEffectsComponent::instance;
        return std::pair{sfx->sources[int(SoundEffect::Shuffle)]->PlayCount(),
                         sfx->sources[int(SoundEffect::MoveCard)]->PlayCount()};
    };
    // Has to stand before the first call of plays, which follows the pointer unchecked.
    ASSERT_NE(SoundEffectsComponent::instance, nullptr);

    particles->live.assign(300, 2.0f); // 300 particles start in one frame
    // The second frame sees the same lifetimes and has to add no second sound.
    Frames(2);
    EXPECT_EQ(plays(), (std::pair{1, 0}));
    for (float& p : particles->live)
        p -= 0.5f; // they age: nothing new
    Frames(3);
    EXPECT_EQ(plays(), (std::pair{1, 0}));
    particles->live[17] = 2.0f; // one slot taken by a new particle
    draw = 50;                  // 50 is not above 50: the other sound
    Frames(2);
    EXPECT_EQ(plays(), (std::pair{1, 1}));
    particles->live.assign(600, 0.0f); // dead particles sound nothing
    Frames(2);
    particles->live.assign(600, 0.0f);
    for (size_t i = 500; i < 600; ++i)
        particles->live[i] = 3.0f; // beyond maxParticles: not watched
    Frames(2);
    EXPECT_EQ(plays(), (std::pair{1, 1}));
}

TEST(FPSComponent, TheLabelIsAFiftiethOfTheScreenHighWithTextTwiceThat) {
    struct Case {
        QSizeF screen;
        int band;
        int font;
    };
    // The band is 2 percent of the height and the text 4 percent, each cut to a whole number by
    // itself: 1080 gives 21.6 and 43.2, so 21 and 43, not twice 21. Rounding would give 22.
    const Case cases[] = {{{1080, 1920}, 38, 76}, {{1920, 1080}, 21, 43}, {{1280, 800}, 16, 32},
                          {{480, 360}, 7, 14},    {{99.9, 99.9}, 1, 3},   {{0, 0}, 0, 0}};
    for (const Case& c : cases) {
        QRect band = FPSComponent::LabelRect(c.screen);
        EXPECT_EQ(band, QRect(0, 0, int(c.screen.width()), c.band)) << c.screen.height();
        EXPECT_EQ(FPSComponent::FontSize(c.screen), c.font) << c.screen.height();
    }
    EXPECT_EQ(FPSComponent::Text(1.0f / 60), "16.7 ms (60 fps)");
    EXPECT_EQ(FPSComponent::Text(0.1f), "100.0 ms (10 fps)");
    EXPECT_EQ(FPSComponent::Text(0.0333f), "33.3 ms (30 fps)");
    EXPECT_EQ(FPSComponent::Text(0), "0.0 ms (- fps)");
}

TEST_F(DecorationsTest, TheFrameTimeIsSmoothedATenthAFrame) {
    auto* fps = Object()->AddComponent<FPSComponent>();
    // The average starts at 0 and moves a tenth of the way to each new frame time: 0 + 0.1 * 0.02
    // = 0.002. Over the next 200 frames the gap of 0.048 shrinks by 0.9 to the power 200, far
    // below the tolerance.
    clock.StepFrames(1, 0.02);
    EXPECT_NEAR(fps->deltaTime, 0.002, 1e-6);
    clock.StepFrames(200, 0.05);
    EXPECT_NEAR(fps->deltaTime, 0.05, 1e-4);
}

TEST_F(DecorationsTest, SettledDecorationsComeToRestAndTheSceneStopsStepping) {
    SceneObject* swung = Object("swung");
    auto* swing = swung->AddComponent<Rotate>();
    swing->finalAngle = QVector3D(0, 0, 3);
    SceneObject* pulsed = Object("pulsed");
    auto* pulse = pulsed->AddComponent<ScaleAnimation>();
    pulse->isRepeatable = true;
    pulse->toScale = QVector3D(1.1f, 1.1f, 1);
    pulse->duration = 3;
    auto* settle = Object("settle")->AddComponent<SettleDecorations>();
    // Settling begins at 5 s. Frame 200 is at 4 s, so there is still movement; frame 450 is at 9
    // s, a second more than the 5 + 3 the pulse can need.
    settle->seconds = 5;
    settle->swings.push_back(swing);
    settle->pulses.push_back(pulse);
    // Still moving just before the time is up.
    Frames(4 * 50);
    EXPECT_FALSE(runtime.AtRest());
    // The swing needs at most two seconds to get back to rest, the pulse three.
    Frames(5 * 50);
    EXPECT_NEAR(AngleZ(swung), 0, 0.01);
    EXPECT_FLOAT_EQ(pulsed->localScale.x(), 1);
    Frames(20);
    EXPECT_TRUE(runtime.AtRest());
    EXPECT_NEAR(AngleZ(swung), 0, 0.01);
}
