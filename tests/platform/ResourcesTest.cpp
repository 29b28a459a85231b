#include "Fixture.h"

#include "platform/Resources.h"

using namespace Platform;

TEST(Resources, ArtAndSoundsAreCompiledIn) {
    for (const char* path :
         {"sprites/background", "sprites/hintArrow", "sprites/placeholder", "sfx/CardClick-sound",
          "sfx/cardPlace2", "sfx/Shuffle-sound", "music/menuLoop", "cardsets/cardBack0",
          "cardsets/cardFront0", "cardsets/bg0"})
        EXPECT_TRUE(Resources::Exists(path)) << path;
    EXPECT_NE(Resources::LoadSprite("sprites/background"), nullptr);
}
