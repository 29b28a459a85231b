/*
 * Runs the theme picker around one preference per kind, which holds the id of the chosen item and
 * reads as 0 when nothing is stored. ThemeManager stores the defaults at first launch and builds
 * the shown items; each ThemeDetail then stores its own id when applied and moves the green mark
 * among its siblings.
 */
#include "widgets/Theme.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Widget.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceStore.h"

namespace Felt {

using Platform::Color;
using Platform::SceneObject;

namespace {
// Written as 255s, as the picker always did; the image clamps them to full intensity.
const Color chosenTint{0, 255, 0, 255};
const Color plainTint{255, 255, 255, 255};

// Null when the item has no children; marking then does nothing and Marked gives false.
Platform::UiImage* _imageOf(const SceneObject& item) {
    if (item.Children().empty()) return nullptr;
    return item.Children().front()->GetComponent<Platform::UiImage>();
}
} // namespace

QString ThemeType::Key(ItemType type) {
    switch (type) {
    case ItemType::CardBack:
        return QString::fromLatin1(PreferenceKeys::cardBack);
    case ItemType::CardFront:
        return QString::fromLatin1(PreferenceKeys::cardFront);
    case ItemType::Background:
        return QString::fromLatin1(PreferenceKeys::bg);
    }
    return {};
}

QString ThemeType::Name(ItemType type) {
    switch (type) {
    case ItemType::CardBack:
        return QStringLiteral("CardBack");
    case ItemType::CardFront:
        return QStringLiteral("CardFront");
    case ItemType::Background:
        return QStringLiteral("Background");
    }
    return {};
}

void ThemeDetail::SetMarked(bool chosen) {
    if (auto* image = _imageOf(Object())) image->SetColor(chosen ? chosenTint : plainTint);
}

bool ThemeDetail::Marked() const {
    auto* image = _imageOf(Object());
    // The image holds the clamped colour, so comparing with the raw 255s would never match.
    return image && image->GetColor() == chosenTint.Clamped();
}

void ThemeDetail::ApplyTheme() {
    Platform::Log(QStringLiteral("Apply Theme : ") + QString::number(i) + QStringLiteral(" : ") +
                  ThemeType::Name(type));
    QString key = ThemeType::Key(type);
    PreferenceStore& store = PreferenceStore::Shared();
    int previous = store.GetInt(key, 0);
    // The previous choice is found by id, the way ChangeTabArea marks it, so lists whose ids
    // are not their positions un-mark the right item.
    if (SceneObject* parent = Object().Parent())
        for (SceneObject* sibling : parent->Children())
            if (auto* detail = sibling->GetComponent<ThemeDetail>();
                detail && detail->i == previous)
                detail->SetMarked(false);
    // The old mark is cleared before this point because the item may be the one already chosen: it
    // is un-marked above and marked again below. The callback runs last, when the new id is
    // already stored.
    store.SetInt(key, i);
    SetMarked(true);
    if (applied) applied();
}

// Writes only while the key reads 0, so an earlier choice is kept and the first default wins: with
// defaults 3 and 5, 3 is stored and 5 is skipped. A default with id 0 needs no write, as 0 is what
// an unset key reads.
void ThemeManager::_storeDefault(const std::vector<ThemeObject>& items, const QString& key) {
    PreferenceStore& store = PreferenceStore::Shared();
    for (const ThemeObject& item : items)
        if (item.isDefault && store.GetInt(key, 0) == 0 && item.id != 0) store.SetInt(key, item.id);
}

void ThemeManager::Awake() {
    PreferenceStore& store = PreferenceStore::Shared();
    if (store.GetInt(PreferenceKeys::firstLaunch, 0) != 0) return;
    store.SetInt(PreferenceKeys::firstLaunch, 1);
    _storeDefault(cardBacks, PreferenceKeys::cardBack);
    _storeDefault(cardFronts, PreferenceKeys::cardFront);
    _storeDefault(backgrounds, PreferenceKeys::bg);
}

// The old items go before the id is checked, so an unknown id such as 3 destroys them and adds
// nothing.
void ThemeManager::ChangeTabArea(int itemId) {
    if (!tabAreaContent) return;
    for (SceneObject* child : tabAreaContent->Children())
        child->Destroy();
    const std::vector<ThemeObject>* items = nullptr;
    ThemeType::ItemType type{};
    switch (itemId) {
    case 0:
        items = &cardBacks, type = ThemeType::ItemType::CardBack;
        break;
    case 1:
        items = &cardFronts, type = ThemeType::ItemType::CardFront;
        break;
    case 2:
        items = &backgrounds, type = ThemeType::ItemType::Background;
        break;
    default:
        return;
    }
    if (!cardTemplate) return;
    int stored = PreferenceStore::Shared().GetInt(ThemeType::Key(type), 0);
    for (const ThemeObject& item : *items) {
        SceneObject* shown = cardTemplate(tabAreaContent);
        if (!shown) continue;
        shown->SetParent(tabAreaContent);
        shown->name = ThemeType::Name(type);
        auto* detail = shown->GetComponent<ThemeDetail>();
        if (!detail) detail = shown->AddComponent<ThemeDetail>();
        detail->i = item.id;
        // Picture may call load, so pictures are fetched for the opened tab only, and again each
        // time it is filled.
        detail->sprite = item.Picture();
        // ApplyTheme picks its key from this type, while the mark below uses the tab's. Each
        // item's type must match the list it is in: a background left at the default CardBack
        // would be stored as the card back.
        detail->type = item.type;
        detail->applied = themeApplied;
        if (auto* image = _imageOf(*shown)) image->SetSprite(detail->sprite);
        shown->localScale = QVector3D(1, 1, 1);
        // With nothing stored, an item with id 0 is the one marked.
        if (stored == item.id) detail->SetMarked(true);
    }
}

} // namespace Felt
