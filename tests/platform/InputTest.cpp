/*
 * Checks how screen positions become world points, hits and handler events, and how key presses
 * are tracked. The fixture sets up a camera and a table object that carries a recording handler;
 * cards are children of that table, so a press on a card has to climb to its parent to be
 * recorded. Tests feed pointer and key calls straight into the input object and compare the
 * recorded event names in order.
 */
#include "Fixture.h"

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

#include <QImage>

using namespace Platform;

namespace {

// Records the events by name in the order they arrive. The hits of the last press are kept as
// plain pointers, valid only while those objects live.
class Handler : public Component, public PointerHandler {
public:
    QStringList events;
    std::vector<SceneObject*> pressHits;
    void OnPointerDown(const PointerEvent& e) override {
        events << "down";
        pressHits = e.hits;
    }
    void OnPointerUp(const PointerEvent&) override { events << "up"; }
    void OnBeginDrag(const PointerEvent&) override { events << "begin"; }
    void OnDrag(const PointerEvent&) override { events << "drag"; }
    void OnEndDrag(const PointerEvent&) override { events << "end"; }
};

// A screen of 200 x 100 pixels showing 20 x 10 world units: one unit is ten pixels.
class InputTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        runtime.SetScreenSize(QSizeF(200, 100));
        scene = &runtime.NewEmptyScene();
        // The size is half the height of the view: 2 * 5 = 10 units over 100 pixels makes ten
        // pixels a unit.
        scene->CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 5;
        table = scene->CreateObject("table");
        handler = table->AddComponent<Handler>();
        // In screen pixels, so a drag needs one world unit of movement here.
        runtime.GetInput().dragThreshold = 10;
    }
    // Adds a card below the table whose picture and hit box agree: 20 x 30 pixels at 10 pixels a
    // unit is 2 x 3 units. The pixels of the image are left unset, as no test looks at them.
    SceneObject* Card(const QString& name, QVector3D at, int order, int layer = 1) {
        SceneObject* o = scene->CreateObject(name, table);
        o->localPosition = at;
        auto* r = o->AddComponent<SpriteRenderer>();
        QImage image(20, 30, QImage::Format_ARGB32_Premultiplied);
        r->sprite = Sprite::FromImage(image, 10);
        r->sortingOrder = order;
        auto* box = o->AddComponent<BoxCollider>();
        box->size = QSizeF(2, 3);
        box->layer = layer;
        return o;
    }
    // Screen pixels of a world point on this screen.
    static QPointF At(double x, double y) { return {100 + x * 10, 50 + y * 10}; }

    Scene* scene = nullptr;
    SceneObject* table = nullptr;
    Handler* handler = nullptr;
};

QStringList _names(const std::vector<SceneObject*>& objects) {
    QStringList names;
    for (auto* o : objects)
        names << o->name;
    return names;
}

} // namespace

TEST_F(InputTest, ScreenAndWorldPointsConvertBothWays) {
    Camera* cam = scene->MainCamera();
    cam->Object().localPosition = QVector3D(1, 2, -10);
    // Pixel 150 is 50 right of the centre, so 5 units, plus the camera's x of 1 gives 6. Depth 10
    // in front of a camera at z -10 gives 0.
    QVector3D w = cam->ScreenToWorldPoint(QVector3D(150, 50, 10));
    EXPECT_EQ(w, QVector3D(6, 2, 0));
    EXPECT_EQ(cam->WorldToScreenPoint(w), QPointF(150, 50));
}

TEST_F(InputTest, HitsComeTopmostDrawnFirst) {
    Card("low", {0, 0, 0}, 100);
    Card("high", {0.5, 0, 0}, 300);
    Card("tieOld", {0.2, 0, 0}, 200);
    Card("tieNew", {-0.2, 0, 0}, 200);
    // Covers x from 5 to 7, so its highest order must not bring it into the hits at 0.
    Card("away", {6, 0, 0}, 900);
    EXPECT_EQ(_names(runtime.GetInput().ObjectsAt(At(0, 0))),
              QStringList({"high", "tieNew", "tieOld", "low"}));
}

TEST_F(InputTest, HitAreasTurnWithTheirObjectAndLayersSwitchOff) {
    SceneObject* card = Card("card", {0, 0, 0}, 100);
    // 2 wide and 3 tall: a point 1.4 to the right is outside until the card lies on its side.
    EXPECT_TRUE(runtime.GetInput().ObjectsAt(At(1.4, 0)).empty());
    card->SetLocalAngle(90);
    EXPECT_EQ(runtime.GetInput().ObjectsAt(At(1.4, 0)).size(), 1u);
    // The centre lies inside the card at any angle, so an empty answer can only come from the
    // layer.
    runtime.GetInput().SetLayerEnabled(1, false);
    EXPECT_TRUE(runtime.GetInput().ObjectsAt(At(0, 0)).empty());
}

TEST_F(InputTest, PressReachesTheHandlerAboveTheHitAndDragStartsPastTheThreshold) {
    Card("card", {0, 0, 0}, 100);
    Input& input = runtime.GetInput();
    input.PointerPressed(At(0, 0));
    // 0.9 units are 9 pixels, one short of the threshold.
    input.PointerMoved(At(0.9, 0));
    EXPECT_EQ(handler->events, QStringList({"down"}));
    // Ten pixels reach the threshold: this one move sends both "begin" and the first "drag". On
    // release "up" comes before "end".
    input.PointerMoved(At(1.0, 0));
    input.PointerMoved(At(2.0, 0));
    input.PointerReleased(At(2.0, 0));
    EXPECT_EQ(handler->events, QStringList({"down", "begin", "drag", "drag", "up", "end"}));
    ASSERT_EQ(handler->pressHits.size(), 1u);
    EXPECT_EQ(handler->pressHits[0]->name, "card");
}

TEST_F(InputTest, APressOnNothingOrAClickWithoutMovingStartsNoDrag) {
    Card("card", {0, 0, 0}, 100);
    Input& input = runtime.GetInput();
    // This is pixel (180, 90), beside the card. The press decides who gets the events, so moving
    // onto the card afterwards starts nothing.
    input.PointerPressed(At(8, 4));
    input.PointerMoved(At(0, 0));
    input.PointerReleased(At(0, 0));
    EXPECT_TRUE(handler->events.isEmpty());
    input.PointerPressed(At(0, 0));
    input.PointerReleased(At(0, 0));
    EXPECT_EQ(handler->events, QStringList({"down", "up"}));
}

TEST_F(InputTest, AHandlerDestroyedDuringAPressGetsNoMoreEvents) {
    Card("card", {0, 0, 0}, 100);
    Input& input = runtime.GetInput();
    input.PointerPressed(At(0, 0));
    table->Destroy();
    // Lets the destruction take effect before more input arrives. From here on the fixture's
    // `handler` must not be read.
    Frames(1);
    input.PointerMoved(At(3, 0));
    input.PointerReleased(At(3, 0));
    // The card was a child of the table and went with it.
    EXPECT_TRUE(runtime.GetInput().ObjectsAt(At(0, 0)).empty());
}

TEST_F(InputTest, KeysGoDownOncePerPress) {
    Input& input = runtime.GetInput();
    input.KeyPressed(Qt::Key_A);
    EXPECT_TRUE(input.KeyDown(Qt::Key_A));
    Frames(1);
    // Pressed again without a release, as a held key repeats: the key still counts as held but not
    // as newly down.
    input.KeyPressed(Qt::Key_A);
    EXPECT_FALSE(input.KeyDown(Qt::Key_A));
    EXPECT_TRUE(input.AnyKey());
    input.KeyReleased(Qt::Key_A);
    EXPECT_FALSE(input.AnyKey());
}
