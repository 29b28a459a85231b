/*
 * Checks the scene runtime from outside: the order of life-cycle calls, deferred destruction,
 * fixed steps, draw order, routines, tweens and scene loading. Tests change the scene, advance the
 * manual clock by frames of 0.02 s and compare what was recorded, often a journal that Recorder
 * components append to. Many checks rest on which effects show at once and which only after the
 * next frame, so moving a Frames call changes what a test proves.
 */
#include "Fixture.h"

#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"

#include <QImage>

using namespace Platform;

namespace {

// Writes every life-cycle call it gets into a shared journal.
class Recorder : public Component {
public:
    // Keeps a reference to the test's local list, so each test has to get its recorders destroyed
    // before its body ends. Otherwise the new scene made in TearDown would have them write
    // OnDestroy into a list that is gone.
    Recorder(QStringList& journal, QString tag) : journal(journal), tag(std::move(tag)) {}
    void Awake() override { journal << tag + ".Awake"; }
    void OnEnable() override { journal << tag + ".OnEnable"; }
    void Start() override { journal << tag + ".Start"; }
    void FixedUpdate() override { journal << tag + ".FixedUpdate"; }
    void Update() override { journal << tag + ".Update"; }
    void LateUpdate() override { journal << tag + ".LateUpdate"; }
    void OnDisable() override { journal << tag + ".OnDisable"; }
    void OnDestroy() override { journal << tag + ".OnDestroy"; }

private:
    QStringList& journal;
    QString tag;
};

SpritePtr _square(int size = 10) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return Sprite::FromImage(image);
}

SpriteRenderer* _sprite(Scene& scene, const QString& name, int order,
                        SceneObject* parent = nullptr) {
    auto* r = scene.CreateObject(name, parent)->AddComponent<SpriteRenderer>();
    r->sprite = _square();
    r->sortingOrder = order;
    return r;
}

QStringList _names(const std::vector<SpriteRenderer*>& list) {
    QStringList names;
    for (auto* r : list)
        names << r->Object().name;
    return names;
}

} // namespace

TEST_F(FrontendTest, LifeCycleRunsInOrderAndDestroyWaitsForTheEndOfTheFrame) {
    QStringList journal;
    Scene& scene = runtime.NewEmptyScene();
    SceneObject* o = scene.CreateObject("o");
    o->AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, QStringList({"a.Awake", "a.OnEnable"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, QStringList({"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    journal.clear();
    // The object can no longer be found from here on, yet its callbacks wait for the next frame.
    // That frame gives it no further updates, only OnDisable and OnDestroy.
    o->Destroy();
    EXPECT_EQ(scene.Find("o"), nullptr);
    EXPECT_TRUE(journal.isEmpty());
    Frames(1);
    EXPECT_EQ(journal, QStringList({"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(FrontendTest, InactiveObjectsWaitToWakeAndDestroyTakesChildren) {
    QStringList journal;
    Scene& scene = runtime.NewEmptyScene();
    SceneObject* parent = scene.CreateObject("parent");
    SceneObject* child = scene.CreateObject("child", parent);
    parent->SetActive(false);
    // The parent is already inactive, so even Awake is held back, unlike on an active object,
    // where it runs inside AddComponent.
    child->AddComponent<Recorder>(journal, "c");
    Frames(2);
    EXPECT_TRUE(journal.isEmpty());
    parent->SetActive(true);
    Frames(1);
    // Only the first three entries are compared, because the same frame goes on to journal the
    // update calls.
    EXPECT_EQ(journal.mid(0, 3), QStringList({"c.Awake", "c.OnEnable", "c.Start"}));
    parent->Destroy();
    Frames(1);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(journal.last(), "c.OnDestroy");
}

TEST_F(FrontendTest, AnObjectWithoutComponentsIsFreedAndLeavesItsParent) {
    Scene& scene = runtime.NewEmptyScene();
    SceneObject* parent = scene.CreateObject("parent");
    // With no component there is no callback to run, but the object must still be freed and taken
    // out of its parent's child list.
    scene.CreateObject("group", parent)->Destroy();
    Frames(1);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_TRUE(parent->Children().empty());
}

TEST_F(FrontendTest, FixedStepsComeFromAnAccumulator) {
    runtime.NewEmptyScene();
    struct Case {
        double frame;
        int steps;
    };
    // 0.05 leaves 0.01 over, which the next 0.01 frame completes.
    for (Case c : {Case{0.02, 1}, Case{0.05, 2}, Case{0.01, 1}, Case{0.005, 0}, Case{0.015, 1},
                   Case{1.0, 12}}) {
        // The remainder carries over, so the order of cases matters: 0.05 runs 2 and leaves 0.01,
        // 0.01 completes a step, 0.005 runs none, and 0.015 brings the sum to 0.02. The 1.0 frame
        // would hold 50 steps but is cut to 0.25, which gives 12.
        runtime.Tick(c.frame);
        EXPECT_EQ(runtime.FixedStepsInLastTick(), c.steps) << c.frame;
    }
    EXPECT_DOUBLE_EQ(runtime.GetTime().fixedDeltaTime, 0.02);
}

TEST_F(FrontendTest, DrawOrderIsBySortingOrderAcrossTheSceneWithTiesInCreationOrder) {
    Scene& scene = runtime.NewEmptyScene();
    SceneObject* table = scene.CreateObject("table");
    _sprite(scene, "top", 8000);
    _sprite(scene, "cardA", 101, table);
    _sprite(scene, "bg", -10000);
    _sprite(scene, "cardB", 100, table);
    _sprite(scene, "tie1", 101);
    auto* hidden = _sprite(scene, "hidden", 0);
    hidden->SetEnabled(false);
    // Being children of "table" does not group the cards: cardA shares 101 with tie1 and precedes
    // it only by being created earlier. The disabled sprite is left out altogether.
    EXPECT_EQ(_names(scene.DrawList()), QStringList({"bg", "cardB", "cardA", "tie1", "top"}));
}

TEST_F(FrontendTest, RoutinesWaitForFramesAndSeconds) {
    Scene& scene = runtime.NewEmptyScene();
    auto* c = scene.CreateObject("o")->AddComponent<Component>();
    int framesFired = 0, secondsFired = 0;
    c->InvokeAfterFrames([&] { ++framesFired; }, 3);
    c->Invoke([&] { ++secondsFired; }, 0.1);
    Frames(2);
    EXPECT_EQ(framesFired, 0);
    Frames(1);
    EXPECT_EQ(framesFired, 1);
    EXPECT_EQ(secondsFired, 0);
    // Frames 4 and 5 bring the time to 5 x 0.02 = 0.1 s, when the timed call is due. The ten
    // frames after that show that neither call repeats.
    Frames(2);
    EXPECT_EQ(secondsFired, 1);
    Frames(10);
    EXPECT_EQ(framesFired + secondsFired, 2);
}

TEST_F(FrontendTest, TweenReachesItsTargetThenCompletesOnceAndLeaves) {
    Scene& scene = runtime.NewEmptyScene();
    SceneObject* o = scene.CreateObject("o");
    int done = 0;
    Tween::Move(*o, QVector3D(10, 0, 0), 0.2, QEasingCurve::Linear)->OnComplete([&] { ++done; });
    Frames(5);
    EXPECT_NEAR(o->localPosition.x(), 5, 1e-4);
    // 0.2 s takes ten frames; these six make eleven, one past the end. The position must then
    // equal the target exactly, not just nearly.
    Frames(6);
    EXPECT_EQ(o->localPosition, QVector3D(10, 0, 0));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(o->GetComponent<Tween>(), nullptr);
}

TEST_F(FrontendTest, LoadingASceneDestroysThePreviousScenesObjects) {
    QStringList journal;
    runtime.RegisterScene("One", {{}, [&](Scene& s) {
                                      s.CreateObject("a")->AddComponent<Recorder>(journal, "one");
                                  }});
    runtime.RegisterScene("Two", {{}, [&](Scene& s) { s.CreateObject("b"); }});
    runtime.LoadScene("One");
    Frames(1);
    // Asked for inside a frame, the load waits for the frame's end.
    auto* c = runtime.CurrentScene()->Find("a")->GetComponent<Recorder>();
    // Returning false ends the routine after one run. The scene has to survive LoadScene here,
    // since the routine belongs to a component in it; that component is gone after the next frame.
    c->StartRoutine([&] {
        runtime.LoadScene("Two");
        EXPECT_EQ(runtime.CurrentScene()->Name(), "One");
        return false;
    });
    journal.clear();
    Frames(1);
    EXPECT_EQ(runtime.CurrentScene()->Name(), "Two");
    EXPECT_EQ(runtime.CurrentScene()->Find("a"), nullptr);
    EXPECT_NE(runtime.CurrentScene()->Find("b"), nullptr);
    EXPECT_TRUE(journal.contains("one.OnDestroy"));
}

TEST_F(FrontendTest, UnknownSceneNamesGetTheMissingScene) {
    runtime.SetMissingScene({{}, [](Scene& s) { s.CreateObject("placeholder"); }});
    // Called outside a frame, the load takes effect at once, so no Frames call is needed before
    // the checks.
    runtime.LoadScene("Scenes/Nowhere");
    ASSERT_NE(runtime.CurrentScene(), nullptr);
    EXPECT_EQ(runtime.CurrentScene()->Name(), "Scenes/Nowhere");
    EXPECT_NE(runtime.CurrentScene()->Find("placeholder"), nullptr);
    EXPECT_TRUE(log.contains("scene not found: Scenes/Nowhere"));
}
