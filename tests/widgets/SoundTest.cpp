/*
 * Checks that sound effects go through one shared component and that music muting follows a stored
 * setting. The tests build an empty scene, attach the component to a named object and run a frame
 * before looking at the result. Play counts are read from the component's own sources, indexed by
 * the effect's integer value.
 */
#include "Fixture.h"

#include "platform/AudioSource.h"
#include "platform/Scene.h"
#include "widgets/MusicComponent.h"
#include "widgets/SoundEffectsComponent.h"

using namespace Felt;
using namespace Platform;

namespace {

// Dereferences the shared instance, so call it only while a SoundEffectsComponent is registered
// there.
int _plays(SoundEffect e) {
    return SoundEffectsComponent::instance->sources[int(e)]->PlayCount();
}

} // namespace

TEST_F(FrontendTest, EffectsPlayThroughTheSharedPlayerOneSourceEach) {
    runtime.NewEmptyScene().CreateObject("SoundEffects")->AddComponent<SoundEffectsComponent>();
    Frames(1);
    ASSERT_NE(SoundEffectsComponent::instance, nullptr);
    auto* sfx = SoundEffectsComponent::instance;
    EXPECT_EQ(sfx->sources[1]->clip->path, "sfx/cardPlace2");
    EXPECT_EQ(sfx->sources[2]->clip->path, "sfx/cardPlace2");
    EXPECT_EQ(sfx->sources[3]->clip->path, "sfx/Shuffle-sound");
    SoundEffectsComponent::PlayEffect(SoundEffect::Deal);
    SoundEffectsComponent::PlayEffect(SoundEffect::MoveCard);
    EXPECT_EQ(_plays(SoundEffect::Deal), 1);
    EXPECT_EQ(_plays(SoundEffect::MoveCard), 1);
    EXPECT_EQ(_plays(SoundEffect::Click), 0);
    sfx->Play(7); // out of range: nothing
    // Replacing the scene must clear the shared pointer, and the static call that follows must
    // then do nothing instead of using it.
    runtime.NewEmptyScene();
    EXPECT_EQ(SoundEffectsComponent::instance, nullptr);
    SoundEffectsComponent::PlayEffect(SoundEffect::Click);
}

TEST_F(FrontendTest, SoundsOffSilencesTheScreensStartedAfterwards) {
    // Stored before the component exists, because the setting is expected to count for components
    // started afterwards.
    Store().SetInt("sounds", 0);
    runtime.NewEmptyScene().CreateObject("SoundEffects")->AddComponent<SoundEffectsComponent>();
    Frames(1);
    SoundEffectsComponent::PlayEffect(SoundEffect::Shuffle);
    EXPECT_EQ(_plays(SoundEffect::Shuffle), 0);
}

TEST_F(FrontendTest, EffectsNeedTheObjectNamedSoundEffects) {
    runtime.NewEmptyScene().CreateObject("Elsewhere")->AddComponent<SoundEffectsComponent>();
    Frames(1);
    EXPECT_EQ(SoundEffectsComponent::instance, nullptr);
}

TEST_F(FrontendTest, MusicMuteFollowsTheSettingOneFrameLate) {
    SceneObject* music = runtime.NewEmptyScene().CreateObject("Music");
    auto* source = music->AddComponent<AudioSource>();
    music->AddComponent<MusicComponent>();
    Frames(1);
    // The source is muted after the first frame and audible after the second. The later change to
    // 0 shows the same lag of one frame.
    EXPECT_TRUE(source->Mute());
    Frames(1);
    EXPECT_FALSE(source->Mute());
    Store().SetInt("music", 0);
    Frames(1);
    EXPECT_FALSE(source->Mute());
    Frames(1);
    EXPECT_TRUE(source->Mute());
}
