// The game selection screen: the game list, its filters, the preview and its line, and playing.
#include "ScreenFixture.h"

#include "screens/HelpComponent.h"
#include "screens/SceneNames.h"
#include "screens/ScenesComponent.h"
#include "screens/SelectComponent.h"
#include "settings/PreferenceStore.h"
#include "settings/StatsComponent.h"
#include "table/SolitaireComponent.h"

using namespace Felt;

// Exercises the game list parser on plain text, then the selection screen in a real window. The
// screen cases open it through the shared fixture, which also finds the component that they call
// directly for filters and previews; clicks, wheel and drag go through the window as events.
// Preferences that must shape the opening are stored before the screen opens. After a filter
// change a frame is usually stepped, so that the buttons are laid out before their texts or
// positions are read.
TEST(GameList, ParsesSortsAndSkipsMalformedLines) {
    struct Case {
        const char* name;
        QString text;
        QStringList files, titles, types;
    };
    // A line needs exactly two tabs to become an entry, so "c.txt\tC" with one and the line with
    // three are dropped. The types come out once each, in the order of the sorted lines: X, Y, X
    // in the first text sorts to Y, X, X and gives Y, X.
    const Case cases[] = {
        {"sorted by the whole line",
         "b.txt\tB\tX\na.txt\tA\tY\nc.txt\tC\tX",
         {"a.txt", "b.txt", "c.txt"},
         {"A", "B", "C"},
         {"Y", "X"}},
        {"an empty title is kept, three tabs and empty lines are not",
         "a.txt\t\tY\nb.txt\tB\tX\textra\n\nc.txt\tC\n",
         {"a.txt"},
         {""},
         {"Y"}},
        {"carriage returns stay on the type",
         "a.txt\tA\tY\r\nb.txt\tB\tX\r\n",
         {"a.txt", "b.txt"},
         {"A", "B"},
         {"Y\r", "X\r"}},
        {"nothing", "", {}, {}, {}},
    };
    for (const Case& c : cases) {
        QStringList types;
        std::vector<GameEntry> entries = ParseGameList(c.text, &types);
        // Gathered into whole columns, so that one comparison covers count, order and content, and
        // a failure prints both lists.
        QStringList files, titles, entryTypes;
        for (const GameEntry& e : entries) {
            files << e.file;
            titles << e.title;
            entryTypes << e.type;
        }
        EXPECT_EQ(files, c.files) << c.name;
        EXPECT_EQ(titles, c.titles) << c.name;
        EXPECT_EQ(types, c.types) << c.name;
        // Entries and types carry the same text, so a type filter still matches.
        for (const QString& t : entryTypes)
            EXPECT_TRUE(types.contains(t)) << c.name;
    }
}

namespace {

class SelectTest : public ScreenTest {
protected:
    // Returns nothing because ASSERT_NE can only be used in a void function.
    void OpenSelect(int width = 1280, int height = 720) {
        Open(SceneNames::select, width, height);
        select = Find<SelectComponent>();
        ASSERT_NE(select, nullptr);
    }
    // The texts of the buttons in the list in use, in order.
    QStringList Listed() {
        QStringList texts;
        // Looked up on every call instead of kept, since a resize can bring the other scroll view
        // into use. Without a list the result is empty, just as for a list with no usable buttons.
        QQuickItem* list = select->FindChild(QStringLiteral("GameList"));
        if (!list) return texts;
        for (QQuickItem* child : list->childItems())
            if (child->isVisible() && child->isEnabled())
                if (auto* label = child->findChild<QQuickItem*>(QStringLiteral("label")))
                    texts << label->property("text").toString();
        return texts;
    }
    // Needs an open selection screen: the widget is used without a null check, as it is in
    // StatsLine.
    QString Title() { return Widget("PreviewTitle")->property("text").toString(); }
    QString StatsLine() { return Widget("GameStats")->property("text").toString(); }

    // Borrowed from the current scene and set by OpenSelect; not to be used once the app has moved
    // to another scene.
    SelectComponent* select = nullptr;
};

} // namespace

TEST_F(SelectTest, TheFirstFrameListsEveryGameAndPreviewsTheStoredGame) {
    // Stored before the screen opens, because the preview is chosen while it opens.
    Store().SetString("defaultGame", "freecell.txt");
    OpenSelect();
    EXPECT_EQ(Context().currentScene, SceneNames::select);
    EXPECT_EQ(select->gameEntries.size(), 40u);
    QStringList listed = Listed();
    ASSERT_EQ(listed.size(), 40);
    EXPECT_EQ(listed.front(), "Alaska");
    EXPECT_EQ(Title(), "FreeCell");
    EXPECT_EQ(select->preview->gameFile, "freecell.txt");
    // Every preview is dealt from seed 1, whatever the table would deal.
    EXPECT_EQ(select->preview->game->CurrentSeed(), 1);
    EXPECT_TRUE(log.contains("load game:freecell.txt(False)"));
}

TEST_F(SelectTest, FiltersByFavouritesTypeOrNothing) {
    OpenSelect();
    select->Filter("favorites");
    EXPECT_TRUE(Listed().isEmpty());

    // Loads golf into the preview first, since the favourite toggle acts on the previewed game.
    // The key it writes is the file name without its extension: "golf.favorite".
    select->LoadGame("golf.txt", "Golf");
    QQuickItem* toggle = Widget("ToggleFavorite");
    Click(toggle);
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_EQ(Store().GetInt("golf.favorite", 0), 1);
    // The second store below reads the file itself, so the pending write has to be finished before
    // it is opened.
    Store().WaitForWrites();
    EXPECT_EQ(PreferenceStore(StoreFile()).GetInt("golf.favorite", 0), 1) << "after a restart";
    EXPECT_TRUE(toggle->findChild<QQuickItem*>("OnMark")->isVisible());
    select->Filter("favorites");
    Step();
    EXPECT_EQ(Joined(Listed()), "Golf");

    // A type filter is the word "type", a tab and the type's exact name.
    select->Filter("type\tspider");
    Step();
    EXPECT_EQ(Listed().size(), 7);
    // An entry has a button only while the filter shows it; a pointer left over from an earlier
    // filter would fail here.
    for (const GameEntry& e : select->gameEntries)
        EXPECT_EQ(e.button != nullptr, e.type == "spider") << e.file.toStdString();
    // "type" without a tab asks for games without a type: there are none.
    select->Filter("type");
    Step();
    EXPECT_TRUE(Listed().isEmpty());
    // What is no known filter lists everything: "Spider" lacks the "type" prefix, and "favourites"
    // is not the keyword "favorites".
    for (const char* any : {"", "Spider", "favourites"}) {
        select->Filter(any);
        Step();
        EXPECT_EQ(Listed().size(), 40) << any;
    }
}

TEST_F(SelectTest, TypesListTheKindsAndATypeButtonFilters) {
    OpenSelect();
    select->ShowTypes();
    Step();
    EXPECT_EQ(Joined(Listed()), Joined(select->types));
    // In the order of the sorted list: the first file is alaska.txt, a yukon game.
    EXPECT_EQ(select->types.front(), "yukon");
    // The match is exact, so the type "pyramid" is not confused with the game titled "Pyramid".
    QQuickItem* pyramid = ButtonWithText(select->FindChild("GameList"), "pyramid");
    ASSERT_NE(pyramid, nullptr);
    // Scrolled into view first: the list is longer than the screen.
    Widget("ScrollView_landscape")->setProperty("contentY", pyramid->y());
    Step();
    Click(pyramid);
    Step();
    EXPECT_EQ(Joined(Listed()), "Pyramid | Relaxed Pyramid");
    // The click leaves the same filter text that a direct call to Filter would be given.
    EXPECT_EQ(select->currentFilter, "type\tpyramid");
}

TEST_F(SelectTest, ASizeChangeRepeatsTheLastFilterAndReloadsThePreview) {
    OpenSelect(1280, 720);
    // The type buttons are on show when the size changes, yet the golf games come back: ShowTypes
    // does not count as a filter to be repeated.
    select->Filter("type\tgolf");
    select->ShowTypes();
    Step();
    QQuickItem* landscape = Widget("ScrollView_landscape");
    QQuickItem* portrait = Widget("ScrollView_portrait");
    EXPECT_TRUE(landscape->isVisible());
    EXPECT_FALSE(portrait->isVisible());
    select->LoadGame("yukon.txt", "Yukon");
    // A square screen counts as portrait.
    Resize(800, 800);
    EXPECT_FALSE(landscape->isVisible());
    EXPECT_TRUE(portrait->isVisible());
    EXPECT_EQ(Joined(Listed()), "All in a Row | Black Hole | Golf | TriPeaks");
    EXPECT_EQ(Title(), "Yukon");
    // The preview has its area at 800x800 but none at 720x1280, so the pointer must be cleared as
    // well as set when the shape changes.
    EXPECT_EQ(select->preview->previewArea, Widget("PreviewArea"));
    Resize(720, 1280);
    EXPECT_EQ(select->preview->previewArea, nullptr);
    EXPECT_EQ(Listed().size(), 4);
}

TEST_F(SelectTest, TheStatisticsLineShowsWonOfPlayed) {
    struct Case {
        int played, won;
        const char* line;
    };
    OpenSelect();
    // The percentage is cut, not rounded: 2 of 3 is 66.67 and shows as 66%. With nothing played
    // the line is empty, which also avoids a division by zero.
    for (Case c :
         {Case{3, 2, "won 2 of 3 (66%)"}, Case{1, 1, "won 1 of 1 (100%)"}, Case{0, 0, ""}}) {
        Store().SetInt("klondike.played", c.played);
        Store().SetInt("klondike.won", c.won);
        // Loading the same game again makes the line pick up the counters just stored.
        select->LoadGame("klondike.txt", "Klondike");
        EXPECT_EQ(StatsLine(), c.line) << c.played << "/" << c.won;
    }
}

TEST_F(SelectTest, PlayBeforeAnyListButtonStartsThePreviewedGame) {
    Store().SetString("defaultGame", "golf.txt");
    OpenSelect();
    // The selection may still be empty here or already name the stored game; any other file would
    // mean that Play starts the wrong one.
    EXPECT_FALSE(select->selected.has_value() && *select->selected != "golf.txt");
    Click("PlayButton");
    ASSERT_TRUE(StepUntilScene(SceneNames::game));
    EXPECT_EQ(Store().GetString("defaultGame", ""), "golf.txt");
    // Searched for only after the scene change, as Find looks in the current scene.
    auto* table = Find<SolitaireComponent>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->gameFile, "golf.txt");
}

TEST_F(SelectTest, ListButtonsAreFingerSizedAndTheListScrolls) {
    OpenSelect(1080, 1920);
    QQuickItem* list = select->FindChild("GameList");
    ASSERT_NE(list, nullptr);
    QQuickItem* first = ButtonWithText(list, "Alaska");
    ASSERT_NE(first, nullptr);
    QRectF r = WindowRect(first);
    // About 9 mm on a phone of this size; the width is the list's.
    EXPECT_GE(r.height(), 88);
    EXPECT_GE(r.width(), 1000);
    auto* view = Widget("ScrollView_portrait");
    // With content no taller than the view, neither the wheel nor the drag below could move it.
    ASSERT_GT(view->property("contentHeight").toDouble(), view->height());

    // The mouse wheel.
    QPointF p = WindowRect(view).center();
    // Qt counts 120 units to a wheel notch, so -360 is three notches towards the end of the list.
    QWheelEvent wheel(p, app->Window().mapToGlobal(p), QPoint(), QPoint(0, -360), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&app->Window(), &wheel);
    // The scrolling runs on Qt's own timers, which the manual clock does not advance.
    RunQtAnimations(400);
    Step();
    double afterWheel = view->property("contentY").toDouble();
    EXPECT_GT(afterWheel, 0);

    // A finger (or the mouse held down) dragging the list upwards.
    view->setProperty("contentY", 0);
    RunQtAnimations(50);
    MouseAt(QEvent::MouseButtonPress, p, Qt::LeftButton);
    // Thirty moves of 10 pixels make 300 in all, with event times 16 ms apart, like a steady
    // finger.
    for (int i = 1; i <= 30; ++i) {
        MouseAt(QEvent::MouseMove, p - QPointF(0, 10 * i), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    MouseAt(QEvent::MouseButtonRelease, p - QPointF(0, 300), Qt::NoButton);
    RunQtAnimations(100);
    Step();
    // The bound is below the 300 pixels dragged because a list only starts to follow after a short
    // threshold.
    EXPECT_GT(view->property("contentY").toDouble(), 200);
    // The drag scrolled; it did not press the button it started on.
    EXPECT_EQ(Current().Name(), SceneNames::select);
}
