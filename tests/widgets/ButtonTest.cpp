/*
 * Checks the QML button and the SimpleButton that drives it, in two ways. Without a window, frames
 * are stepped by hand to see when the button fits its width to its text and how text is measured
 * per font. In a shown window, mouse events sent through QTest show when the button is down, lit
 * or clicked, and what a toggle reports at its click. Both fixtures build the item from its QML
 * file and attach it to an object in a fresh scene.
 */
#include "Fixture.h"

#include "platform/QmlModule.h"
#include "platform/Scene.h"
#include "platform/Widget.h"
#include "widgets/SimpleButton.h"

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <cmath>

using namespace Felt;
using namespace Platform;

namespace {

// A button with an empty label that has already had one frame, so tests see it after its start.
class ButtonTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        QQmlComponent component(&engine, QmlFile("FeltButton"));
        item.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(item) << qPrintable(component.errorString());
        item->setProperty("text", "");
        SceneObject* o = runtime.NewEmptyScene().CreateObject("Button");
        o->AddComponent<Widget>(item.get());
        button = o->AddComponent<SimpleButton>();
        Frames(1);
    }
    // Steps frames and counts those in which the width was fitted.
    int FittedFrames(int frames) {
        // The width is spoilt to 1 before every frame, so any other value afterwards means that
        // this frame fitted it.
        int fitted = 0;
        for (int i = 0; i < frames; ++i) {
            item->setWidth(1);
            Frames(1);
            fitted += item->width() != 1;
        }
        return fitted;
    }
    // Writes to the label itself and bypasses SetText, so the button has to notice the change by
    // its own means.
    void SetLabel(const QString& text) { button->GetText()->setProperty("text", text); }

    // Members are destroyed in reverse order, so the item goes before the engine that made it.
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> item;
    SimpleButton* button = nullptr;
};

} // namespace

TEST_F(ButtonTest, StartsWithTheStateColoursAndWhiteFromTheFirstFrame) {
    EXPECT_EQ(item->property("normalColor").value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(item->property("pressedColor").value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(item->property("imageColor").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(button->GetText()->property("color").value<QColor>(), QColor(Qt::white));
}

TEST_F(ButtonTest, ANewTextIsFittedInTheNextEightFramesOnly) {
    // Uses up the fitting that follows the start, so the count below belongs to the new text
    // alone.
    FittedFrames(10);
    SetLabel("Play now");
    // Twelve frames are stepped so that a ninth fit would show.
    EXPECT_EQ(FittedFrames(12), 8);
    int width = SimpleButton::calculateWidthOfText(
        "Play now", button->GetText()->property("font").value<QFont>());
    item->setWidth(1);
    SetLabel("Stay put"); // the same length goes unnoticed
    EXPECT_EQ(FittedFrames(3), 0);
    // SetText starts the eight frames again even though the label already holds this very text.
    button->SetText("Stay put");
    EXPECT_EQ(FittedFrames(12), 8);
    EXPECT_GT(width, 0);
}

TEST_F(ButtonTest, WidthIsTheTextPlusFortyAndNeverChangesWithoutAutoResize) {
    button->SetText("Options");
    Frames(1);
    // DejaVu Sans Bold at 28 pixels (installed with the build's packages) sets "Options" 123
    // pixels wide; the pill adds 20 on either side.
    EXPECT_EQ(int(item->width()), 163);
    // With the switch off the width set by hand must survive; ten frames outlast the eight in
    // which a new text would be fitted.
    button->autoResizeWidth = false;
    item->setWidth(77);
    button->SetText("A much longer title");
    Frames(10);
    EXPECT_EQ(item->width(), 77);
}

// Advances are kept per font key, then per character. A store shared between fonts would give the
// small font the widths of the big one measured before it.
TEST(SimpleButton, EachFontKeepsItsOwnAdvances) {
    QFont small("DejaVu Sans");
    small.setPixelSize(10);
    QFont big = small;
    big.setPixelSize(40);
    QFontMetricsF smallMetrics(small);
    int wide = SimpleButton::calculateWidthOfText("WW", big);
    // Measured after the big font, the small one still gets its own width, not the big one's.
    EXPECT_EQ(SimpleButton::calculateWidthOfText("WW", small),
              2 * int(std::lround(smallMetrics.horizontalAdvance('W'))));
    EXPECT_GT(wide, SimpleButton::calculateWidthOfText("WW", small));
    EXPECT_EQ(SimpleButton::charAdvance[big.key()]['W'] * 2, wide);
    EXPECT_EQ(SimpleButton::calculateWidthOfText("", big), 0);
}

namespace {

// A button alone in a shown window, pressed and moved with real mouse events; its clicks are
// heard the way the scene code hears them.
class ButtonInputTest : public FrontendTest {
protected:
    // Each call makes a new item and sets the click count back to 0, so one test can show several
    // buttons in turn. Null means that the type failed to load or the window was not exposed, and
    // callers must assert on it before using the item.
    QQuickItem* Show(const char* type) {
        window.resize(400, 200);
        QQmlComponent component(&engine, QmlFile(type));
        made.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!made) return nullptr;
        made->setParentItem(window.contentItem());
        made->setPosition(QPointF(50, 50));
        made->setSize(QSizeF(200, 60));
        clicks = 0;
        SceneObject* o = runtime.NewEmptyScene().CreateObject("Button");
        o->AddComponent<Widget>(made.get())->Connect(SIGNAL(clicked()), [this] {
            ++clicks;
            // Read inside the handler, so it records the state at the moment of the click and not
            // after it.
            checkedWhenHeard << made->property("checked").toBool();
        });
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) return nullptr;
        return made.get();
    }
    void Press(QPoint at) { QTest::mousePress(&window, Qt::LeftButton, {}, at); }
    void Move(QPoint to) { QTest::mouseMove(&window, to); }
    void Release(QPoint at) { QTest::mouseRelease(&window, Qt::LeftButton, {}, at); }
    bool Down() const { return made->property("down").toBool(); }
    QColor Color(const char* name) const { return made->property(name).value<QColor>(); }

    // The item covers x 50 to 250 and y 50 to 110: the first point is its centre, the second lies
    // off it but still in the 400 x 200 window.
    const QPoint inside{150, 80};
    const QPoint outside{350, 180};
    // The item is declared last of the three, so it is destroyed before the window it is shown in
    // and the engine.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> made;
    int clicks = 0;
    QList<bool> checkedWhenHeard;
};

} // namespace

TEST_F(ButtonInputTest, AClickIsAPressAndAReleaseInsideAndDownHoldsOnlyInside) {
    struct Case {
        const char* what;
        QPoint releaseAt;
        int clicks;
    };
    for (const Case& c : {Case{"released inside", inside, 1}, Case{"dragged out", outside, 0}}) {
        ASSERT_NE(Show("FeltButton"), nullptr);
        Move(inside);
        Press(inside);
        EXPECT_TRUE(Down()) << c.what;
        // In the first case this move goes nowhere and the button stays down; in the second it
        // must come up before the release.
        Move(c.releaseAt);
        EXPECT_EQ(Down(), c.releaseAt == inside) << c.what;
        Release(c.releaseAt);
        EXPECT_FALSE(Down()) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(ButtonInputTest, ThePointerLightsTheFaceAndLeavingPutsItOut) {
    ASSERT_NE(Show("FeltButton"), nullptr);
    EXPECT_EQ(Color("stateColor"), Color("normalColor"));
    Move(inside);
    EXPECT_TRUE(made->property("hovered").toBool());
    EXPECT_EQ(Color("stateColor"), Color("highlightedColor"));
    // The pointer stays in the window, so it is leaving the button that puts the light out.
    Move(outside);
    EXPECT_EQ(Color("stateColor"), Color("normalColor"));
}

// The scene code reads a toggle's state when it hears of the click.
TEST_F(ButtonInputTest, AToggleHasTurnedByTheTimeItsClickIsHeard) {
    ASSERT_NE(Show("FeltToggle"), nullptr);
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(&window, Qt::LeftButton, {}, inside);
    // A click heard before the turn would give false, then true.
    EXPECT_EQ(checkedWhenHeard, (QList<bool>{true, false}));
}
