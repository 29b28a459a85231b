/*
 * Connects scene components to the QML items that show them: property writes, signal callbacks,
 * visibility and tinted pictures. Items are held by QPointer, so once one is deleted, calls on it
 * do nothing or return an empty value. UiImage reaches its item through a Widget component and
 * sends it an image URL after a sprite or tint change.
 */
#include "platform/Widget.h"

#include "platform/SceneObject.h"
#include "platform/SpriteImages.h"

namespace Platform {

SignalHook::SignalHook(QObject* sender, const char* signal, std::function<void()> f)
    : fn(std::move(f)) {
    // Fire takes no arguments, so it also fits signals that carry some.
    if (sender) connect(sender, signal, this, SLOT(Fire()));
}

void SignalHook::Fire() {
    if (fn) fn();
}

void Widget::Connect(const char* signal, std::function<void()> fn) {
    if (item) hooks.push_back(std::make_unique<SignalHook>(item, signal, std::move(fn)));
}

void Widget::Set(const char* property, const QVariant& value) const {
    // setProperty would add a dynamic property for an unknown name, hence the check first.
    if (item && item->metaObject()->indexOfProperty(property) >= 0)
        item->setProperty(property, value);
}

QVariant Widget::Get(const char* property) const {
    return item ? item->property(property) : QVariant();
}

void Canvas::SetShown(bool on) {
    if (root) root->setVisible(on);
}

std::vector<QQuickItem*> Canvas::TopLevelWidgets() const {
    std::vector<QQuickItem*> items;
    if (!root) return items;
    for (QQuickItem* child : root->childItems())
        items.push_back(child);
    return items;
}

void UiImage::SetColor(Color c) {
    tint = c.Clamped();
    if (auto* w = GetComponent<Widget>()) w->Set("tint", tint.ToQColor());
    _show();
}

void UiImage::SetSprite(SpritePtr s) {
    sprite = std::move(s);
    _show();
}

void UiImage::_show() const {
    // The URL names the sprite, so one without a name leaves the widget's source as it was.
    if (auto* w = GetComponent<Widget>(); w && sprite && !sprite->name.isEmpty())
        w->Set("source", SpriteImageProvider::Url(*sprite, tint));
}

} // namespace Platform
