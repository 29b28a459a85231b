/*
 * Runs the options screen: it loads the stored choices into lists and switches and shows their
 * effect on a sample of cards. Start fills the widgets, connects them and then calls the preview
 * handlers once by hand. Later changes reach the Change methods through the widgets' signals and
 * touch only the preview. Save is the one place that writes preferences, reading the values back
 * from the widgets, so the widgets themselves hold the unsaved state.
 */
#include "screens/OptionsComponent.h"

#include "engine/cards/Card.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Widget.h"
#include "screens/ToggleMarks.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"
#include "table/Cardset.h"
#include "widgets/ColorScheme.h"

#include <algorithm>

namespace Felt {

using namespace Platform;

int OptionsComponent::DropdownValue(const QQuickItem* dropdown) {
    // A missing drop-down counts as entry 0, while one without a selection gives -1, which the
    // colour handlers reject.
    return dropdown ? dropdown->property("currentIndex").toInt() : 0;
}

void OptionsComponent::SetDropdownValue(QQuickItem* dropdown, int value) {
    if (!dropdown) return;
    int count = dropdown->property("count").toInt();
    // With 5 entries a stored 9 becomes 4 and a stored -2 becomes 0. An empty list gets -1, no
    // selection; the test also keeps std::clamp from a range whose upper end lies below its lower
    // one.
    dropdown->setProperty("currentIndex", count > 0 ? std::clamp(value, 0, count - 1) : -1);
}

// Makes the scene object for a picture on first use and finds it again afterwards, so
// ChangeCardset and ChangeColor work on the same UiImage instead of stacking a new object on the
// widget with each call. Returns null when the scene has no such widget, which the callers check.
UiImage* OptionsComponent::_image(const char* name) {
    QString objectName = QLatin1String(name);
    if (SceneObject* o = Object().FindChild(objectName)) return o->GetComponent<UiImage>();
    QQuickItem* item = GetScene().FindWidget(objectName);
    if (!item) return nullptr;
    SceneObject* o = GetScene().CreateObject(objectName, &Object());
    o->AddComponent<Widget>(item);
    return o->AddComponent<UiImage>();
}

void OptionsComponent::_fillDropdown(QQuickItem* dropdown, const QStringList& entries,
                                     const char* key, void (OptionsComponent::*handler)(int)) {
    if (!dropdown) return;
    dropdown->setProperty("model", entries);
    // The entries must be in place first, since SetDropdownValue limits the index by their count.
    // The signal is connected only afterwards, so loading the stored value does not run the
    // handler.
    SetDropdownValue(dropdown, PreferenceStore::Shared().GetInt(QLatin1String(key), 0));
    auto* w =
        GetScene().CreateObject(dropdown->objectName(), &Object())->AddComponent<Widget>(dropdown);
    w->Connect(SIGNAL(currentIndexChanged()),
               [this, dropdown, handler] { (this->*handler)(DropdownValue(dropdown)); });
}

void OptionsComponent::_bindToggle(QQuickItem* toggle, const char* key, int defaultValue,
                                   bool messy) {
    if (!toggle) return;
    bool on = PreferenceStore::Shared().GetInt(QLatin1String(key), defaultValue) != 0;
    auto* w =
        GetScene().CreateObject(toggle->objectName(), &Object())->AddComponent<Widget>(toggle);
    // Here the connection comes before the state is set, so loading a value may already run this
    // lambda. That stores nothing: it only updates the mark and, for the messy switch, the
    // preview.
    w->Connect(SIGNAL(checkedChanged()), [this, toggle, messy] {
        bool state = ToggleState(toggle);
        ShowOnMark(toggle, state);
        if (messy) ChangeMessyTable(state);
    });
    // Set directly as well, because checkedChanged() is not sent when the switch already has the
    // wanted state.
    ShowOnMark(toggle, on);
    SetToggleState(toggle, on);
}

void OptionsComponent::Start() {
    Scene& scene = GetScene();
    auto find = [&scene](const char* name) { return scene.FindWidget(QLatin1String(name)); };
    widgets.background = find("Dropdown_Background");
    widgets.cardColor = find("Dropdown_CardColor");
    widgets.cardDesign = find("Dropdown_CardDesign");
    widgets.fancyDrag = find("Toggle_FancyDrag");
    widgets.messyCards = find("Toggle_MessyCards");
    widgets.winnableOnly = find("Toggle_WinnableOnly");
    widgets.liveMark = find("Toggle_LiveMark");
    widgets.sounds = find("Toggle_Sounds");
    widgets.music = find("Toggle_Music");

    QStringList colours;
    for (const QString& name : ColorScheme::ColorNames)
        colours << name;
    _fillDropdown(widgets.background, colours, PreferenceKeys::background,
                  &OptionsComponent::ChangeBackground);
    _fillDropdown(widgets.cardColor, colours, PreferenceKeys::cardColor,
                  &OptionsComponent::ChangeColor);
    QStringList sets;
    for (const std::string& title : SolitaireEngine::Cardset::Titles())
        sets << QString::fromStdString(title);
    _fillDropdown(widgets.cardDesign, sets, PreferenceKeys::cardset,
                  &OptionsComponent::ChangeCardset);

    _bindToggle(widgets.fancyDrag, PreferenceKeys::fancyDrag, 0, false);
    _bindToggle(widgets.messyCards, PreferenceKeys::messyCards, 0, true);
    _bindToggle(widgets.winnableOnly, PreferenceKeys::winnableOnly,
                PreferenceKeys::winnableOnlyDefault, false);
    _bindToggle(widgets.liveMark, PreferenceKeys::liveMark, PreferenceKeys::liveMarkDefault, false);
    _bindToggle(widgets.sounds, PreferenceKeys::sounds, PreferenceKeys::soundsDefault, false);
    _bindToggle(widgets.music, PreferenceKeys::music, PreferenceKeys::musicDefault, false);

    // The lists were set before their handlers were connected, so the preview has to be drawn by
    // hand. The colour goes before the card set, because ChangeCardset ends by applying
    // currentColor again.
    ChangeBackground(DropdownValue(widgets.background));
    ChangeColor(DropdownValue(widgets.cardColor));
    ChangeCardset(DropdownValue(widgets.cardDesign));
    ChangeMessyTable(ToggleState(widgets.messyCards));

    preview = find("Preview");
    Recalculate();
}

void OptionsComponent::Update() {
    QSizeF size = GetRuntime().ScreenSize();
    // Compared as floats because the stored sizes are floats; a double that a float cannot hold
    // exactly would otherwise differ on every frame.
    if (float(size.width()) != screenWidth || float(size.height()) != screenHeight) Recalculate();
}

void OptionsComponent::Recalculate() {
    QSizeF size = GetRuntime().ScreenSize();
    screenWidth = float(size.width());
    screenHeight = float(size.height());
    // The preview is shown only in a window wider than it is high; a square one hides it too.
    if (preview) preview->setVisible(screenWidth > screenHeight);
}

void OptionsComponent::ChangeBackground(int value) {
    if (value < 0 || value >= ColorScheme::count) return;
    if (QQuickItem* image = GetScene().FindWidget(QStringLiteral("Image_Background")))
        image->setProperty("color", ColorScheme::Colors[size_t(value)].ToQColor());
}

void OptionsComponent::ChangeColor(int value) {
    if (value < 0 || value >= ColorScheme::count) return;
    if (UiImage* design = _image("Image_CardDesign"))
        design->SetColor(ColorScheme::Colors[size_t(value)]);
    // Remembered so that ChangeCardset can colour the design picture again after changing its
    // sprite.
    currentColor = value;
}

void OptionsComponent::ChangeCardset(int value) {
    // List entries count from 0 and the card set names from 1: entry 3 loads "cardset4".
    const int n = value + 1;
    SolitaireEngine::Cardset indices;
    indices.LoadIndices("cardset" + std::to_string(n));
    std::vector<SpritePtr> sheet =
        Resources::LoadSprites(QStringLiteral("cardsets/cardset") + QString::number(n));
    // An index outside the sheet gives an empty sprite rather than a read past its end.
    auto cell = [&sheet](int index) {
        return index >= 0 && index < int(sheet.size()) ? sheet[size_t(index)] : SpritePtr();
    };
    SpritePtr back = cell(indices[SolitaireEngine::Cardset::cardback]);
    SpritePtr design = cell(indices[SolitaireEngine::Cardset::carddesign]);
    // A set without a back of its own is dealt with the backs of the card themes, as the table
    // does.
    if (int(indices.spriteIndices.size()) <= SolitaireEngine::Cardset::cardback) {
        PreferenceStore& store = PreferenceStore::Shared();
        std::vector<SpritePtr> theme =
            Resources::LoadSprites(QStringLiteral("cardsets/cardBack") +
                                   QString::number(store.GetInt(PreferenceKeys::cardBack, 0)));
        SolitaireEngine::Cardset themeIndices;
        // The theme's back sheet is read with the index table of "cardset4", whichever set was
        // chosen. The design then comes from a single card front sprite, not from a sheet.
        themeIndices.LoadIndices("cardset4");
        int at = themeIndices[SolitaireEngine::Cardset::cardback];
        back = at < int(theme.size()) ? theme[size_t(at)] : nullptr;
        design = Resources::LoadSprite(QStringLiteral("cardsets/cardFront") +
                                       QString::number(store.GetInt(PreferenceKeys::cardFront, 0)));
    }
    // The sample face takes two steps: the card's index picks an entry of the set's table, and
    // that entry picks the cell of the sheet.
    SolitaireEngine::Card kingOfHearts(SolitaireEngine::Suit::Hearts, SolitaireEngine::Rank::King);
    if (UiImage* image = _image("Image_CardBack")) image->SetSprite(back);
    if (UiImage* image = _image("Image_CardDesign")) image->SetSprite(design);
    if (UiImage* image = _image("Image_Card"))
        image->SetSprite(cell(indices[kingOfHearts.GetIndex()]));
    ChangeColor(currentColor);
}

void OptionsComponent::ChangeMessyTable(bool value) {
    Scene& scene = GetScene();
    auto turn = [&scene](const char* name, float degrees) {
        if (QQuickItem* image = scene.FindWidget(QLatin1String(name))) image->setRotation(degrees);
    };
    // Screen rotation turns clockwise; the table's angles turn the other way.
    turn("Image_Card", value ? 3 : 0);
    // Negative angles lean the design and the back 5 degrees counter-clockwise, against 3 degrees
    // clockwise for the face. Passing 0 straightens them when the switch is turned off.
    turn("Image_CardDesign", value ? -5 : 0);
    turn("Image_CardBack", value ? -5 : 0);
}

// Writes every value, changed or not. Lists are stored as zero-based positions, the form
// _fillDropdown reads back, so reordering their entries would change what a stored number means.
void OptionsComponent::Save() {
    PreferenceStore& store = PreferenceStore::Shared();
    store.SetInt(PreferenceKeys::background, DropdownValue(widgets.background));
    store.SetInt(PreferenceKeys::cardColor, DropdownValue(widgets.cardColor));
    store.SetInt(PreferenceKeys::cardset, DropdownValue(widgets.cardDesign));
    store.SetInt(PreferenceKeys::fancyDrag, ToggleState(widgets.fancyDrag) ? 1 : 0);
    store.SetInt(PreferenceKeys::messyCards, ToggleState(widgets.messyCards) ? 1 : 0);
    store.SetInt(PreferenceKeys::winnableOnly, ToggleState(widgets.winnableOnly) ? 1 : 0);
    store.SetInt(PreferenceKeys::liveMark, ToggleState(widgets.liveMark) ? 1 : 0);
    store.SetInt(PreferenceKeys::sounds, ToggleState(widgets.sounds) ? 1 : 0);
    store.SetInt(PreferenceKeys::music, ToggleState(widgets.music) ? 1 : 0);
}

} // namespace Felt
