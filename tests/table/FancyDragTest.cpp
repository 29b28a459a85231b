// The fancy-drag toggle of a settings screen shows the stored setting.
#include "Fixture.h"

#include "platform/Scene.h"
#include "platform/Widget.h"
#include "table/FancyDrag.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

// Builds a small toggle from inline QML for each stored value, attaches the widget and the
// fancy-drag component to it, and checks that the checked property and the second image follow the
// setting while the first image stays visible.
TEST_F(FrontendTest, FancyDragToggleShowsTheStoredSetting) {
    QQmlEngine engine;
    QQmlComponent toggle(&engine);
    toggle.setData("import QtQuick\nItem { property bool checked: false\n"
                   "Image { objectName: \"box\" } Image { objectName: \"mark\" } }",
                   QUrl());
    struct Case {
        int stored;
        bool on;
    };
    // The value 2 shows that any nonzero setting counts as on, not just 1.
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        Store().SetInt("fancydrag", c.stored);
        std::unique_ptr<QObject> root(toggle.create());
        auto* item = qobject_cast<QQuickItem*>(root.get());
        // A QML error makes create() return null, and everything below needs the item.
        ASSERT_NE(item, nullptr);
        Platform::Scene& scene = runtime.NewEmptyScene();
        Platform::SceneObject* o = scene.CreateObject("FancyDragToggle");
        o->AddComponent<Platform::Widget>(item);
        o->AddComponent<Felt::FancyDrag>();
        EXPECT_EQ(item->property("checked").toBool(), c.on) << c.stored;
        EXPECT_TRUE(item->childItems()[0]->isVisible());
        EXPECT_EQ(item->childItems()[1]->isVisible(), c.on) << c.stored;
    }
}
