// A deal by its code: the command line opens exactly that deal, the table shows its code, and a
// restart keeps it while a new game shows another.

#include "ScreenFixture.h"

#include "app/CommandLine.h"
#include "engine/game/DealCode.h"
#include "screens/SceneNames.h"
#include "settings/AppContext.h"
#include "table/SolitaireComponent.h"

#include <gtest/gtest.h>

using namespace Felt;

namespace {

class DealCodeTest : public ScreenTest {
protected:
    QString DealLine() {
        QQuickItem* line = Widget(QStringLiteral("DealLine"));
        // With no such widget the result is "(none)", which matches no code, so a check fails with
        // a readable text instead of a null pointer.
        return line ? line->property("text").toString() : QStringLiteral("(none)");
    }
};

TEST_F(DealCodeTest, TheCodeOpensItsDealAndTheTableShowsIt) {
    const QString code =
        QString::fromStdString(SolitaireEngine::DealCode::Encode("freecell.txt", 1941));
    // The parser fills the launch options, which the table reads when the scene opens, so this has
    // to come before Open.
    ASSERT_EQ(ParseCommandLine({"felt", "--deal", code}, Context().launch).outcome,
              CommandLineResult::Outcome::Run);
    Open(SceneNames::game, 1080, 1920);
    auto* table = Find<SolitaireComponent>();
    ASSERT_TRUE(table && table->game);
    EXPECT_EQ(table->gameFile, "freecell.txt");
    EXPECT_EQ(table->game->CurrentSeed(), 1941);
    // A second game, loaded from the same rules and dealt with the same seed outside the table.
    // Equal printouts show that the whole layout matches, not just the seed.
    auto reference = SolitaireEngine::SolGame::InstantiateGame("freecell.txt");
    reference->LoadText(Platform::Resources::LoadText("games/freecell").toStdString());
    reference->NewGame(1941);
    EXPECT_EQ(table->game->Print(), reference->Print());
    // The still-winnable mark follows the code on the same line.
    EXPECT_TRUE(DealLine().startsWith("Deal " + code)) << DealLine().toStdString();

    table->Restart();
    Step(2);
    EXPECT_TRUE(DealLine().startsWith("Deal " + code)) << DealLine().toStdString();
    table->NewGame(0);
    Step(2);
    EXPECT_FALSE(DealLine().startsWith("Deal " + code)) << DealLine().toStdString();
    // The new seed is not assumed: the line must show the table's current code, and decoding that
    // code must give back the table's own game and seed.
    EXPECT_TRUE(DealLine().startsWith("Deal " + table->DealCode())) << DealLine().toStdString();
    SolitaireEngine::DealCode::Decoded again = SolitaireEngine::DealCode::Decode(
        table->DealCode().toStdString(), {"klondike.txt", "freecell.txt"});
    EXPECT_EQ(again.game, "freecell.txt");
    EXPECT_EQ(again.seed, table->game->CurrentSeed());
}

// The wrong code comes first, so that the table can be checked to be still on klondike with seed 5
// before a valid code replaces it.
TEST_F(DealCodeTest, TheTablesPopupOpensADealByItsCodeAndAWrongCodeChangesNothing) {
    Context().launch.game = "klondike";
    Context().launch.seed = 5;
    Open(SceneNames::game, 1280, 720);
    // The bottom panel slides in before its buttons take presses.
    for (int i = 0; i < 80; ++i)
        Step();
    Click("SettingsButton");
    // Drawing the window lays out the popup before its widgets are used.
    app->Window().grabWindow();
    Step();
    ASSERT_TRUE(Widget("SettingsPopup")->isVisible());
    QQuickItem* input = Widget("DealCodeInput");
    ASSERT_NE(input, nullptr);

    input->setProperty("text", "KLON-DIKE");
    Click("PlayDealButton");
    Step(2);
    EXPECT_EQ(Widget("DealCodeError")->property("text").toString(),
              "This code has a typing mistake");
    EXPECT_TRUE(Widget("DealCodeError")->isVisible());
    auto* table = Find<SolitaireComponent>();
    EXPECT_EQ(table->gameFile, "klondike");
    EXPECT_EQ(table->game->CurrentSeed(), 5);

    const QString code =
        QString::fromStdString(SolitaireEngine::DealCode::Encode("yukon.txt", 4711));
    // Lower case must be accepted, and changing the text must clear the old error before the
    // button is pressed.
    input->setProperty("text", code.toLower());
    EXPECT_EQ(Widget("DealCodeError")->property("text").toString(), "") << "typing clears it";
    Click("PlayDealButton");
    for (int i = 0; i < 200; ++i) {
        Step();
        // Looked up anew in each frame, as opening the deal may replace the table and leave the
        // old pointer dangling. The loop ends as soon as yukon is dealt, after 200 frames at most.
        table = Find<SolitaireComponent>();
        if (table && table->game && table->gameFile == "yukon.txt") break;
    }
    ASSERT_TRUE(table && table->game);
    EXPECT_EQ(table->gameFile, "yukon.txt");
    EXPECT_EQ(table->game->CurrentSeed(), 4711);
}

} // namespace
