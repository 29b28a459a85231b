/*
 * Checks that an audio source without an output device takes its settings and counts its plays,
 * yet reports that nothing is playing.
 */
#include "Fixture.h"

#include "platform/AudioSource.h"
#include "platform/Scene.h"

using namespace Platform;

TEST_F(FrontendTest, AudioWithoutADeviceIsSilentAndDoesNotFail) {
    ASSERT_FALSE(AudioAvailable()); // the tests run with FELT_AUDIO=off
    auto* source = runtime.NewEmptyScene().CreateObject("music")->AddComponent<AudioSource>();
    source->clip = Resources::LoadAudio("music/menuLoop");
    source->loop = true;
    source->playOnAwake = true;
    Frames(1);
    source->SetMute(true);
    source->Play();
    // One play comes from playOnAwake, the other from the explicit call.
    EXPECT_EQ(source->PlayCount(), 2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->Mute());
}
