// The rules screen: the generated rules and the game's own How to play text.
#include "ScreenFixture.h"

#include "platform/Resources.h"
#include "screens/HelpComponent.h"
#include "screens/SceneNames.h"

using namespace Felt;

// Walks the game list, where the file name is the first tab-separated field of a line, and keeps
// the texts seen so far to catch one used twice.
TEST(HowToPlay, EveryListedGameHasItsOwnText) {
    QString list = Platform::Resources::LoadText("games/list");
    QStringList seen;
    for (const QString& line : list.split('\n', Qt::SkipEmptyParts)) {
        QString file = line.split('\t').front();
        QString text = HelpComponent::HowToPlay(file);
        // Aim, layout, moves and the stock: a few sentences at least.
        EXPECT_GT(text.size(), 200) << file.toStdString();
        EXPECT_FALSE(seen.contains(text)) << file.toStdString() << " repeats another game's text";
        seen << text;
    }
    // Adding a game to the list or removing one means changing this number.
    EXPECT_EQ(seen.size(), 40);
    // An unknown name gives an empty text, not some default.
    EXPECT_TRUE(HelpComponent::HowToPlay("no-such-game").isEmpty());
}

// The names come with and without ".txt", and both forms must find their text.
TEST(HowToPlay, SaysWhatTheGeneratedRulesLeaveOut) {
    struct Case {
        const char* game;
        const char* mustSay;
    };
    // The generated text has no foundation rule for spider, no pairs for pyramid and no
    // tableau rule for golf.
    for (Case c : {Case{"spider_2suits", "king down to ace"}, Case{"pyramid.txt", "13"},
                   Case{"golf", "one rank above or one rank below"}})
        EXPECT_TRUE(HelpComponent::HowToPlay(c.game).contains(c.mustSay)) << c.game;
}

namespace {

class HelpTest : public ScreenTest {
protected:
    QString Shown() { return Widget("HelpText")->property("text").toString(); }
};

} // namespace

TEST_F(HelpTest, ShowsTheChosenGamesRulesThenHowToPlay) {
    // Static state that the screen reads while it opens, so it is set before Open.
    HelpComponent::gameFile() = "pyramid.txt";
    Open(SceneNames::help);
    EXPECT_EQ(Widget("Text_Title")->property("text").toString(), "Pyramid");
    EXPECT_EQ(HelpComponent::gameTitle(), "Pyramid");
    QString text = Shown();
    int objective = int(text.indexOf("<b>Objective</b><br>"));
    int talon = int(text.indexOf("<b>Talon</b><br>The talon deals 1 card. 2 redeals are allowed."));
    int howTo = int(text.indexOf("<b>How to play</b><br>"));
    // indexOf gives -1 for a missing part. Objective at 0 and each later position greater than the
    // one before therefore prove both that all three headings are there and that they stand in
    // order.
    EXPECT_EQ(objective, 0);
    EXPECT_GT(talon, objective);
    EXPECT_GT(howTo, talon);
    EXPECT_TRUE(text.contains("add up to 13"));
    // The rich text widget breaks lines only at break tags.
    EXPECT_FALSE(text.contains('\n'));
    auto* scroll = Widget("Scroll");
    EXPECT_GT(scroll->property("contentHeight").toDouble(), 0);
}

TEST_F(HelpTest, WithoutAChosenGameItExplainsTheStoredGame) {
    // No game is chosen here, so the screen falls back to the stored default.
    Store().SetString("defaultGame", "freecell.txt");
    Open(SceneNames::help);
    EXPECT_EQ(Widget("Text_Title")->property("text").toString(), "FreeCell");
    EXPECT_TRUE(Shown().contains("<b>Freecell</b>"));
}

TEST_F(HelpTest, AMissingDefinitionLeavesTheScreenAsItWas) {
    HelpComponent::gameFile() = "no-such-game.txt";
    // A marker: the screen may set the title only once the definition has loaded, so a failed load
    // must leave "Kept" in place.
    HelpComponent::gameTitle() = "Kept";
    Open(SceneNames::help);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(HelpComponent::gameTitle(), "Kept");
}

TEST_F(HelpTest, BackReturnsToTheScreenBefore) {
    HelpComponent::gameFile() = "golf.txt";
    // Opened from the selection screen, so Back has to remember where it came from; a fixed way to
    // the menu would fail.
    Open(SceneNames::select);
    Click("RulesButton");
    ASSERT_TRUE(StepUntilScene(SceneNames::help));
    Step(fadeInFrames);
    Click("BackButton");
    ASSERT_TRUE(StepUntilScene(SceneNames::select));
}
