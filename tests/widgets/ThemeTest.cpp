/*
 * Checks the fixed colour table and the theme picker: which ids are stored on waking, which item
 * is marked, what applying an item changes and when pictures are loaded. The fixture builds a
 * picker with the same ids in each of its three lists. Tests then open a tab with ChangeTabArea,
 * where 0 shows card backs and 2 backgrounds, and read the items created under the content object.
 * Choices live in the store, so a test sets them before opening the tab whose marks it checks.
 */
#include "Fixture.h"

#include "platform/Scene.h"
#include "platform/Widget.h"
#include "screens/Manager.h"
#include "widgets/ColorScheme.h"
#include "widgets/Theme.h"

#include <QImage>

#include <map>

using namespace Felt;
using namespace Platform;

TEST(ColorScheme, HoldsTheTwentyTwoNamedColours) {
    ASSERT_EQ(ColorScheme::Colors.size(), 22u);
    EXPECT_EQ(ColorScheme::ColorNames[13], "Pumpkin");
    EXPECT_EQ(ColorScheme::Colors[13], (Color{0.83f, 0.33f, 0.0f, 1}));
    EXPECT_EQ(ColorScheme::ColorNames[21], "White");
    EXPECT_EQ(ColorScheme::Colors[21], Color::White());
    EXPECT_EQ(ColorScheme::ColorNames[2], "Emerland");
    // Listed in table order, so a constant that no longer equals the entry at its position fails,
    // with that position printed.
    const Color named[] = {
        ColorScheme::Turquoise,    ColorScheme::GreenSea,   ColorScheme::Emerland,
        ColorScheme::Nephritis,    ColorScheme::PeterRiver, ColorScheme::BelizeHole,
        ColorScheme::Amethyst,     ColorScheme::Wisteria,   ColorScheme::WetAsphalt,
        ColorScheme::MidnightBlue, ColorScheme::SunFlower,  ColorScheme::Orange,
        ColorScheme::Carrot,       ColorScheme::Pumpkin,    ColorScheme::Alizarin,
        ColorScheme::Pomegranate,  ColorScheme::Clouds,     ColorScheme::Silver,
        ColorScheme::Concrete,     ColorScheme::Asbestos,   ColorScheme::Black,
        ColorScheme::White};
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(ColorScheme::Colors[i], named[i]) << i;
}

namespace {

class ThemeTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        scene = &runtime.NewEmptyScene();
        // Comes before the pickers, which report an applied theme through Manager's static
        // MarkChanged.
        scene->CreateObject("Manager")->AddComponent<Manager>();
    }
    // A picker whose items have the given ids; `defaultId` is the default of each kind.
    ThemeManager* Picker(std::vector<int> ids, int defaultId, bool active = true) {
        // Configured while inactive, as a scene's data is there before the object wakes.
        SceneObject* o = scene->CreateObject("Themes");
        o->SetActive(false);
        auto* picker = o->AddComponent<ThemeManager>();
        picker->themeApplied = Manager::MarkChanged;
        // The three lists get equal ids and differ only in type. A defaultId that is not among the
        // ids leaves the lists without a default, as in Picker({10, 11, 12}, 0).
        for (auto [list, type] : {std::pair{&picker->cardBacks, ThemeType::ItemType::CardBack},
                                  std::pair{&picker->cardFronts, ThemeType::ItemType::CardFront},
                                  std::pair{&picker->backgrounds, ThemeType::ItemType::Background}})
            for (int id : ids)
                list->push_back({id, nullptr, id == defaultId, type, {}});
        picker->tabAreaContent = scene->CreateObject("Content");
        Scene* s = scene;
        // The factory is kept by the picker and runs after this function has returned, so it
        // captures a copy of the scene pointer. The image must be the item's first child, since
        // tests reach it as Children()[0].
        picker->cardTemplate = [s](SceneObject* parent) {
            SceneObject* item = s->CreateObject("item", parent);
            item->AddComponent<ThemeDetail>();
            s->CreateObject("image", item)->AddComponent<UiImage>();
            return item;
        };
        // Comes last, so an active picker wakes with its lists, content object and template
        // already in place. With active false the caller triggers the wake itself.
        o->SetActive(active);
        return picker;
    }
    std::vector<ThemeDetail*> Shown(ThemeManager* picker) {
        std::vector<ThemeDetail*> shown;
        // Objects already destroyed can still be listed as children, and counting them would mix
        // the previous tab's items into the result.
        for (SceneObject* o : picker->tabAreaContent->Children())
            if (!o->IsDestroyed()) shown.push_back(o->GetComponent<ThemeDetail>());
        return shown;
    }
    std::vector<bool> Marks(ThemeManager* picker) {
        std::vector<bool> marks;
        for (ThemeDetail* d : Shown(picker))
            marks.push_back(d->Marked());
        return marks;
    }

    Scene* scene = nullptr;
};

} // namespace

TEST_F(ThemeTest, FirstWakeStoresTheDefaultsOnce) {
    Picker({0, 3, 4}, 3);
    EXPECT_EQ(Store().GetInt("firstLaunch", 0), 1);
    EXPECT_EQ(Store().GetInt("cardBack", 0), 3);
    EXPECT_EQ(Store().GetInt("cardFront", 0), 3);
    EXPECT_EQ(Store().GetInt("bg", 0), 3);
    // The second picker wakes with firstLaunch already 1, so this 4 must survive although the
    // default is 3.
    Store().SetInt("cardBack", 4);
    Picker({0, 3, 4}, 3);
    EXPECT_EQ(Store().GetInt("cardBack", 0), 4);
}

TEST_F(ThemeTest, FirstWakeKeepsAChoiceAlreadyStoredAndWaitsForActivation) {
    // 5 is not an id the picker offers, yet it must be kept. Only keys without a value take the
    // default, as bg does with 3.
    Store().SetInt("cardBack", 5);
    ThemeManager* picker = Picker({0, 3}, 3, false);
    EXPECT_EQ(Store().GetInt("firstLaunch", 0), 0);
    picker->Object().SetActive(true);
    EXPECT_EQ(Store().GetInt("cardBack", 0), 5);
    EXPECT_EQ(Store().GetInt("bg", 0), 3);
}

TEST_F(ThemeTest, TabsMarkTheStoredIdOnly) {
    ThemeManager* picker = Picker({0, 1, 2}, 0);
    Store().SetInt("bg", 2);
    picker->ChangeTabArea(2);
    EXPECT_EQ(Marks(picker), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(picker->tabAreaContent->Children().front()->name, "Background");
    // No item has id 7, so nothing is marked; the picker must not fall back to the default or to a
    // position.
    Store().SetInt("bg", 7);
    picker->ChangeTabArea(2);
    Frames(1);
    EXPECT_EQ(Marks(picker), (std::vector<bool>{false, false, false}));
    // One past the last of the three kinds: the old items go and no new ones come.
    picker->ChangeTabArea(3);
    Frames(1);
    EXPECT_TRUE(Shown(picker).empty());
}

TEST_F(ThemeTest, ApplyingUnmarksThePreviousChoiceByIdAndAsksForAReload) {
    // Ids that are not positions: by position, applying would un-mark the wrong item.
    ThemeManager* picker = Picker({10, 11, 12}, 0);
    Store().SetInt("firstLaunch", 1);
    Store().SetInt("cardBack", 12);
    // Id 12 sits at position 2 and is marked first. Applying position 1, id 11, must clear that
    // mark, set its own and store 11, not 1.
    picker->ChangeTabArea(0);
    // Cleared here so that the later comparison sees only the message written by applying.
    log.clear();
    Shown(picker)[1]->ApplyTheme();
    EXPECT_EQ(Marks(picker), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Store().GetInt("cardBack", 0), 11);
    EXPECT_TRUE(Manager::instance->isChange);
    EXPECT_EQ(log, QStringList({"Apply Theme : 11 : CardBack"}));
}

TEST_F(ThemeTest, TintsWrittenAs255ReadAsFullIntensity) {
    ThemeManager* picker = Picker({0, 1}, 0);
    picker->ChangeTabArea(1);
    auto* image = picker->tabAreaContent->Children()[0]->Children()[0]->GetComponent<UiImage>();
    // Item 0 is the default stored on waking. Channels run from 0 to 1, so full green has to read
    // as 1 and not as 255.
    EXPECT_EQ(image->GetColor(), (Color{0, 1, 0, 1}));
}

TEST_F(ThemeTest, PicturesAreDecodedOnlyForTheTabShown) {
    ThemeManager* picker = Picker({0, 1}, 0);
    std::map<int, int> loads;
    QImage pixels(4, 4, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::red);
    Platform::SpritePtr picture = Platform::Sprite::FromImage(pixels);
    // Each loader keeps its own copy of the id but shares the map by reference, so calls are
    // counted per item.
    for (ThemeObject& item : picker->backgrounds)
        item.load = [&loads, picture, id = item.id] {
            ++loads[id];
            return picture;
        };
    picker->ChangeTabArea(0);
    EXPECT_TRUE(loads.empty()) << "another kind's tab decodes none of these";
    picker->ChangeTabArea(2);
    // Exactly one load per item: building an item must not decode its picture a second time for
    // the image.
    EXPECT_EQ(loads, (std::map<int, int>{{0, 1}, {1, 1}}));
    for (ThemeDetail* shown : Shown(picker)) {
        EXPECT_EQ(shown->sprite, picture);
        EXPECT_EQ(shown->Object().Children()[0]->GetComponent<UiImage>()->sprite, picture);
    }
}
