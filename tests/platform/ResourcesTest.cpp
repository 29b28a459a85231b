/*
 * Checks the compiled-in art and sounds: that they exist, how sheets are cut into sprites, what a
 * missing name gives, and how long a loaded sheet lives. Sheets are shared between loads for as
 * long as a sprite of them is held.
 */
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

TEST(Resources, SheetsAreCutInSheetOrderAndKeepTheirWorldSizeWhenLoadedSmaller) {
    auto sheet = Resources::LoadSprites("cardsets/cardset2");
    ASSERT_EQ(sheet.size(), 55u);
    EXPECT_EQ(sheet[0]->rect, QRect(0, 0, 180, 252));
    // Eight cells make a row, so index 9 is row 1, column 1, and 54 = 6 * 8 + 6 is row 6, column
    // 6.
    EXPECT_EQ(sheet[9]->rect, QRect(180, 252, 180, 252));
    EXPECT_EQ(sheet[54]->rect.topLeft(), QPoint(6 * 180, 6 * 252));
    EXPECT_EQ(Resources::LoadSprites("cardsets/cardset1").size(), 52u);
    auto half = Resources::LoadSprites("cardsets/cardset2", 0.5);
    ASSERT_EQ(half.size(), 55u);
    EXPECT_EQ(half[9]->rect, QRect(90, 126, 90, 126));
    // The rectangle is in pixels of the smaller sheet, while Size still gives the full-size
    // measure.
    EXPECT_EQ(half[9]->Size(), QSizeF(180, 252));
}

TEST(Resources, MissingResourcesGiveNothing) {
    EXPECT_TRUE(Resources::LoadText("games/no-such-game").isNull());
    EXPECT_EQ(Resources::LoadSprite("sprites/none"), nullptr);
    EXPECT_TRUE(Resources::LoadSprites("cardsets/none").empty());
    EXPECT_EQ(Resources::LoadAudio("sfx/none"), nullptr);
    // A whole picture without a cutting file is one sprite.
    EXPECT_EQ(Resources::LoadSprites("sprites/background").size(), 1u);
}

TEST(Resources, ASheetInUseIsSharedAndFreedWithItsLastSprite) {
    auto first = Resources::LoadSprites("cardsets/cardset3");
    auto again = Resources::LoadSprites("cardsets/cardset3");
    ASSERT_EQ(again.size(), first.size());
    EXPECT_EQ(again[7].get(), first[7].get());
    std::weak_ptr<const Sprite> watch = first[0];
    // A different sprite from the watched one: holding number 40 must keep number 0 alive too.
    SpritePtr keep = first[40];
    first.clear();
    again.clear();
    EXPECT_FALSE(watch.expired()); // one sprite still holds the sheet
    keep.reset();
    EXPECT_TRUE(watch.expired());
}
