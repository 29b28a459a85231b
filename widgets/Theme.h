#pragma once

#include "platform/Component.h"
#include "platform/Sprite.h"

#include <QString>

#include <functional>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Felt {

struct ThemeType {
    enum class ItemType { CardBack = 0, CardFront = 1, Background = 2 };

    // The preference key and the shown item's object name of a kind.
    static QString Key(ItemType type);
    static QString Name(ItemType type);
};

// One theme item as configured with the screen. Its picture is `sprite`, or, when that is
// empty, what `load` gives: decoded only once the picker shows the item.
struct ThemeObject {
    int id = 0;
    Platform::SpritePtr sprite;
    bool isDefault = false;
    ThemeType::ItemType type = ThemeType::ItemType::CardBack;
    std::function<Platform::SpritePtr()> load;

    Platform::SpritePtr Picture() const { return sprite || !load ? sprite : load(); }
};

// Makes one object under the given parent, the way a scene template would.
using ObjectTemplate = std::function<Platform::SceneObject*(Platform::SceneObject* parent)>;

// One shown item of the theme picker: its first child holds the item's image.
class ThemeDetail : public Platform::Component {
public:
    int i = 0;
    Platform::SpritePtr sprite;
    bool isDefault = false;
    ThemeType::ItemType type = ThemeType::ItemType::CardBack;
    // Told after the choice is stored; the table screen's popup marks itself changed, so that
    // closing it reloads the table with the new theme.
    std::function<void()> applied;

    void ApplyTheme();
    // Tints the image green when chosen, white when not.
    void SetMarked(bool chosen);
    bool Marked() const;
};

// Fills the picker's content area with the items of one kind and stores the first-start choices.
class ThemeManager : public Platform::Component {
public:
    std::vector<ThemeObject> cardBacks;
    std::vector<ThemeObject> cardFronts;
    std::vector<ThemeObject> backgrounds;
    Platform::SceneObject* tabAreaContent = nullptr;
    ObjectTemplate cardTemplate;
    // Handed to every item shown, see ThemeDetail::applied.
    std::function<void()> themeApplied;

    void Awake() override;
    void ChangeTabArea(int itemId);

private:
    static void _storeDefault(const std::vector<ThemeObject>& items, const QString& key);
};

} // namespace Felt
