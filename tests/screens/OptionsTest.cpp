// The options screen: the stored choices shown, the card preview, and Save.
#include "ScreenFixture.h"

#include "screens/OptionsComponent.h"
#include "screens/SceneNames.h"
#include "settings/PreferenceStore.h"

using namespace Felt;

namespace {

// The tests ask HasKey about these, because reading a value could return a default and hide that
// nothing was stored.
const char* const savedKeys[] = {"background", "cardcolor",    "cardset",
                                 "fancydrag",  "messycards",   "sounds",
                                 "music",      "winnableonly", "livemark"};

class OptionsTest : public ScreenTest {
protected:
    void OpenOptions(int width = 1280, int height = 720) {
        Open(SceneNames::options, width, height);
        options = Find<OptionsComponent>();
        ASSERT_NE(options, nullptr);
    }
    // Reads the text on display, so a test covers both the chosen index and the entry it stands
    // for.
    QString Shown(const char* dropdown) {
        return Widget(dropdown)->property("displayText").toString();
    }
    bool Checked(const char* toggle) { return Widget(toggle)->property("checked").toBool(); }
    // An item counts as visible in Qt Quick only if its parents are visible too, so the mark also
    // needs its toggle on screen.
    bool OnMarkShown(const char* toggle) {
        return Widget(toggle)->findChild<QQuickItem*>("OnMark")->isVisible();
    }
    QString Source(const char* image) {
        return Widget(image)->property("source").toUrl().toString();
    }

    OptionsComponent* options = nullptr;
};

} // namespace

TEST_F(OptionsTest, AFreshStoreShowsTheDefaults) {
    OpenOptions();
    EXPECT_EQ(Shown("Dropdown_Background"), "Turquoise");
    EXPECT_EQ(Shown("Dropdown_CardColor"), "Turquoise");
    EXPECT_EQ(Shown("Dropdown_CardDesign"), "cardset 1");
    EXPECT_EQ(Widget("Dropdown_Background")->property("count").toInt(), 22);
    EXPECT_EQ(Widget("Dropdown_CardDesign")->property("count").toInt(), 6);
    struct Toggle {
        const char* name;
        bool on;
    };
    for (Toggle t : {Toggle{"Toggle_FancyDrag", false}, Toggle{"Toggle_MessyCards", false},
                     Toggle{"Toggle_WinnableOnly", true}, Toggle{"Toggle_LiveMark", true},
                     Toggle{"Toggle_Sounds", true}, Toggle{"Toggle_Music", true}}) {
        EXPECT_EQ(Checked(t.name), t.on) << t.name;
        EXPECT_EQ(OnMarkShown(t.name), t.on) << t.name;
    }
    // Opening the screen stores nothing.
    for (const char* key : savedKeys)
        EXPECT_FALSE(Store().HasKey(key)) << key;
}

TEST_F(OptionsTest, StoredValuesOutOfRangeAreBroughtIntoTheLists) {
    // The background list has 22 entries, indices 0 to 21, so 40 lies past its end and comes in as
    // White. Colour 13 is in range and stays Pumpkin, while -2 lies below the list and becomes the
    // first card set.
    Store().SetInt("background", 40);
    Store().SetInt("cardcolor", 13);
    Store().SetInt("cardset", -2);
    OpenOptions();
    EXPECT_EQ(Shown("Dropdown_Background"), "White");
    EXPECT_EQ(Shown("Dropdown_CardColor"), "Pumpkin");
    EXPECT_EQ(Shown("Dropdown_CardDesign"), "cardset 1");
}

TEST_F(OptionsTest, TheThirdCardSetShowsItsCardsAndKeepsTheCardColour) {
    OpenOptions();
    // Both values are indices from 0: 13 is Pumpkin and 2 is the third card set. The colour is set
    // first, so the later change of design has to leave it alone.
    options->SetDropdownValue(Widget("Dropdown_CardColor"), 13);
    options->SetDropdownValue(Widget("Dropdown_CardDesign"), 2);
    Step();
    // Pictures of card set 3's sheet: its back, its design tinted Pumpkin and the king of hearts
    // (the thirteenth card of its first suit, hearts).
    EXPECT_TRUE(Source("Image_CardBack").endsWith("/ffffffff/cardsets/cardset3_52"))
        << Source("Image_CardBack").toStdString();
    // The path carries the tint as eight hex digits and then the sheet and cell. The back above
    // has ffffffff, which is white, while the design has the card colour. Cells count from 0, so
    // the king, thirteenth in its suit, is cell 12.
    EXPECT_TRUE(Source("Image_CardDesign").endsWith("/d45400ff/cardsets/cardset3_54"))
        << Source("Image_CardDesign").toStdString();
    EXPECT_TRUE(Source("Image_Card").endsWith("/cardsets/cardset3_12"))
        << Source("Image_Card").toStdString();
    EXPECT_EQ(options->currentColor, 13);
    // The image provider serves the tinted cell.
    auto* image = Widget("Image_Card");
    // An image has an implicit width only once its source has loaded, so a path the provider could
    // not serve would leave 0 here.
    EXPECT_GT(image->property("implicitWidth").toDouble(), 0);
}

TEST_F(OptionsTest, TheMessyTableTiltsThePreview) {
    OpenOptions();
    Click("Toggle_MessyCards");
    EXPECT_TRUE(OnMarkShown("Toggle_MessyCards"));
    // The widgets turn clockwise: the face card by 3 degrees one way, the others 5 the other.
    EXPECT_EQ(Widget("Image_Card")->rotation(), 3);
    EXPECT_EQ(Widget("Image_CardDesign")->rotation(), -5);
    EXPECT_EQ(Widget("Image_CardBack")->rotation(), -5);
    // The second click switches the setting off again, and all three pictures must return to
    // exactly 0 degrees.
    Click("Toggle_MessyCards");
    for (const char* image : {"Image_Card", "Image_CardDesign", "Image_CardBack"})
        EXPECT_EQ(Widget(image)->rotation(), 0) << image;
    EXPECT_FALSE(OnMarkShown("Toggle_MessyCards"));
}

TEST_F(OptionsTest, ThePreviewShowsOnlyInLandscape) {
    OpenOptions(720, 1280);
    EXPECT_FALSE(Widget("Preview")->isVisible());
    // The same open screen is turned to landscape, so the preview has to follow the window's size
    // and not just the size at opening. The resize event is delivered before the frame is stepped.
    app->Window().resize(1280, 720);
    QCoreApplication::processEvents();
    Step(1);
    EXPECT_TRUE(Widget("Preview")->isVisible());
}

TEST_F(OptionsTest, SaveWritesEveryKeyAndBackWritesNone) {
    OpenOptions();
    // Two changes are made and then left with Back. Had they been stored, the later checks would
    // find sounds 0 and background 5 instead of 1 and 0.
    Click("Toggle_Sounds");
    options->SetDropdownValue(Widget("Dropdown_Background"), 5);
    Click("BackButton");
    ASSERT_TRUE(StepUntilScene(SceneNames::menu));
    for (const char* key : savedKeys)
        EXPECT_FALSE(Store().HasKey(key)) << key;

    Open(SceneNames::options);
    // FancyDrag starts off and WinnableOnly starts on, so one click each gives 1 and 0. The other
    // seven keys are untouched and must still be written with their defaults.
    Click("Toggle_FancyDrag");
    Click("Toggle_WinnableOnly");
    Click("SaveButton");
    struct Stored {
        const char* key;
        int value;
    };
    // Read back as the next start of the app would: a new store on the same file.
    Store().WaitForWrites();
    PreferenceStore restarted(StoreFile());
    for (Stored s : {Stored{"background", 0}, Stored{"cardcolor", 0}, Stored{"cardset", 0},
                     Stored{"fancydrag", 1}, Stored{"messycards", 0}, Stored{"sounds", 1},
                     Stored{"music", 1}, Stored{"winnableonly", 0}, Stored{"livemark", 1}}) {
        EXPECT_TRUE(Store().HasKey(s.key)) << s.key;
        // The fallback -1 is no expected value, so a missing key cannot pass as a stored 0.
        EXPECT_EQ(Store().GetInt(s.key, -1), s.value) << s.key;
        EXPECT_EQ(restarted.GetInt(s.key, -1), s.value) << s.key;
    }
}
