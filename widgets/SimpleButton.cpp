/*
 * Keeps a button's image and text transparent from Start until the first Update that finds them,
 * then turns them white. A text change sets frameUpdate to 8, and Update measures and resizes once
 * per count until it reaches 0.
 */
#include "widgets/SimpleButton.h"

#include "platform/Widget.h"
#include "widgets/ColorScheme.h"
#include "widgets/SoundEffectsComponent.h"

#include <QFontMetricsF>

#include <cmath>

namespace Felt {

using Platform::Widget;

QHash<QString, std::array<int, 256>> SimpleButton::charAdvance;

namespace {

// Searches depth first, so a text nested in an earlier child wins over a later direct child. The
// class is matched by name because QQuickText is private to Qt.
QQuickItem* _firstText(QQuickItem* item) {
    if (!item) return nullptr;
    for (QQuickItem* child : item->childItems()) {
        if (child->inherits("QQuickText")) return child;
        if (QQuickItem* found = _firstText(child)) return found;
    }
    return nullptr;
}

void _playClick() {
    SoundEffectsComponent::PlayEffect(SoundEffect::Click);
}

} // namespace

QQuickItem* SimpleButton::GetButton() const {
    auto* w = GetComponent<Widget>();
    return w ? w->item.data() : nullptr;
}

QQuickItem* SimpleButton::GetText() const {
    return _firstText(GetButton());
}

void SimpleButton::Start() {
    auto* w = GetComponent<Widget>();
    if (!w) return;
    // The state colours multiply the image colour: black, orange under the pointer.
    w->Set("normalColor", Platform::Color::Black().ToQColor());
    w->Set("highlightedColor", ColorScheme::Orange.ToQColor());
    w->Set("pressedColor", Platform::Color::Black().ToQColor());
    w->Set("imageColor", QColor(0, 0, 0, 0));
    if (QQuickItem* text = GetText()) text->setProperty("color", QColor(0, 0, 0, 0));
    w->Connect(SIGNAL(clicked()), _playClick);
}

void SimpleButton::Update() {
    if (!txt) {
        txt = GetText();
        if (txt) txt->setProperty("color", QColor(Qt::white));
    }
    if (!btn) {
        btn = GetButton();
        if (auto* w = GetComponent<Widget>(); btn && w) w->Set("imageColor", QColor(Qt::white));
    }
    if (!txt || !btn) return;
    QString text = txt->property("text").toString();
    // Text set directly on the item is noticed by its length alone, while SetText restarts the
    // count itself, so replacing "Undo" with "Redo" through it is refitted too. The initial
    // textLen of -1 makes even an empty text count as a change.
    if (text.length() != textLen) {
        textLen = int(text.length());
        frameUpdate = _updateCount;
    } else if (frameUpdate <= 0) {
        return;
    }
    if (!autoResizeWidth) return;
    int width = calculateWidthOfText(text, txt->property("font").value<QFont>());
    btn->setWidth(width + 40);
    btn->setScale(1);
    --frameUpdate;
}

void SimpleButton::SetText(const QString& t) {
    if (QQuickItem* text = txt ? txt.data() : GetText()) text->setProperty("text", t);
    frameUpdate = _updateCount;
}

// Sums rounded advances character by character, without kerning: two characters of 7.4 give 14,
// not 15.
int SimpleButton::calculateWidthOfText(const QString& text, const QFont& font) {
    QFontMetricsF metrics(font);
    std::array<int, 256>& advances = charAdvance[font.key()];
    int width = 0;
    for (QChar ch : text) {
        // Codes from 256 up have no cache slot; they are measured each time.
        int advance = int(std::lround(metrics.horizontalAdvance(ch)));
        if (ch.unicode() >= advances.size()) {
            width += advance;
            continue;
        }
        int& cached = advances[ch.unicode()];
        // A new font's table starts at zero and its entries only grow. If a character measures 7
        // and later 8, the width uses 8 from then on, even when a later measurement gives 7 again.
        if (advance > cached) cached = advance;
        width += cached;
    }
    return width;
}

void ClickyButton::Start() {
    if (auto* w = GetComponent<Widget>()) w->Connect(SIGNAL(clicked()), _playClick);
}

} // namespace Felt
