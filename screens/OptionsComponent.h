#pragma once

#include "platform/Component.h"

#include <QPointer>
#include <QQuickItem>

namespace Platform {
class UiImage;
}

namespace Felt {

// The options screen: background colour, card colour and card set lists, four switches and a
// preview of the chosen cards. Nothing is stored until Save.
class OptionsComponent : public Platform::Component {
public:
    float screenWidth = 0;
    float screenHeight = 0;
    QPointer<QQuickItem> preview;
    int currentColor = 0;

    // The widgets the handlers share.
    struct Holder {
        QPointer<QQuickItem> background, cardColor, cardDesign;
        QPointer<QQuickItem> fancyDrag, messyCards, winnableOnly, liveMark, sounds, music;
    } widgets;

    void Start() override;
    void Update() override;

    void Save();
    void ChangeBackground(int value);
    void ChangeColor(int value);
    void ChangeCardset(int value);
    void ChangeMessyTable(bool value);
    void Recalculate();

    // A drop-down's value, kept within its entries.
    static int DropdownValue(const QQuickItem* dropdown);
    static void SetDropdownValue(QQuickItem* dropdown, int value);

private:
    Platform::UiImage* _image(const char* name);
    void _fillDropdown(QQuickItem* dropdown, const QStringList& entries, const char* key,
                       void (OptionsComponent::*handler)(int));
    void _bindToggle(QQuickItem* toggle, const char* key, int defaultValue, bool messy);
};

} // namespace Felt
