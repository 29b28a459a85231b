#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>
#include <vector>

namespace Platform {

// Calls a function when a Qt signal fires; the connection ends with the hook.
class SignalHook : public QObject {
    Q_OBJECT
public:
    SignalHook(QObject* sender, const char* signal, std::function<void()> fn);

public slots:
    void Fire();

private:
    std::function<void()> fn;
};

// Links a scene object to a widget of the scene's QML.
class Widget : public Component {
public:
    explicit Widget(QQuickItem* widget = nullptr) : item(widget) {}

    QPointer<QQuickItem> item;

    // Calls `fn` on every emission of `signal` (SIGNAL() syntax) of the widget.
    void Connect(const char* signal, std::function<void()> fn);
    // Writes a property when the widget has it; widgets without it are left alone.
    void Set(const char* property, const QVariant& value) const;
    QVariant Get(const char* property) const;

private:
    std::vector<std::unique_ptr<SignalHook>> hooks;
};

// The widget layer of a scene (its QML root). Disabling it hides every widget.
class Canvas : public Component {
public:
    explicit Canvas(QQuickItem* widgetRoot = nullptr) : root(widgetRoot) {}

    QPointer<QQuickItem> root;

    void SetShown(bool on);
    bool Shown() const { return !root || root->isVisible(); }
    std::vector<QQuickItem*> TopLevelWidgets() const;
};

// A picture of the widget layer with a multiplying colour. The colour is also written to the
// bound widget's `tint` property, which the QML of the item shows.
class UiImage : public Component {
public:
    SpritePtr sprite;

    Color GetColor() const { return tint; }
    // Components above 1 are clamped, as widgets show them.
    void SetColor(Color c);
    void SetSprite(SpritePtr s);

private:
    // The widget shows the sprite tinted, through the sprite images of the widget layer.
    void _show() const;

    Color tint = Color::White();
};

} // namespace Platform
