// Whatever the store holds, the table plays a listed game with cards that show.
#include "Fixture.h"

#include "engine/game/SolGame.h"
#include "platform/Camera.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "settings/PreferenceKeys.h"
#include "table/SolitaireComponent.h"

using namespace Felt;

namespace {

// Unlike TableTest it hands the table no game, so the table must choose and load one itself.
class StoredPreferencesTest : public FrontendTest {
protected:
    // Makes a new scene on each call. Values under test must be in the store before the call,
    // because the table has already started when it returns.
    SolitaireComponent* Table(const QString& cardset = QStringLiteral("cardset4"),
                              const QString& cardback = {}) {
        runtime.SetScreenSize(QSizeF(1080, 1920));
        Platform::Scene& scene = runtime.NewEmptyScene(QStringLiteral("Scenes/GameScene"));
        scene.CreateObject(QStringLiteral("Main Camera"))
            ->AddComponent<Platform::Camera>()
            ->orthographicSize = 540;
        SceneObject* bg = scene.CreateObject(QStringLiteral("TableBackground"));
        bg->AddComponent<Platform::SpriteRenderer>();
        auto* table =
            scene.CreateObject(QStringLiteral("Table"))->AddComponent<SolitaireComponent>();
        // The fields have to be filled before RunStarts, where the component starts and works with
        // them.
        table->cardset = cardset;
        table->cardback = cardback;
        table->bg = bg;
        table->placeHolder = Platform::Resources::LoadSprite(QStringLiteral("sprites/placeholder"));
        scene.RunStarts();
        Frames(2);
        return table;
    }
    using SceneObject = Platform::SceneObject;
};

// Every card of the table has a picture, and the face-down ones their back design.
void ExpectCardsShow(SolitaireComponent* table, const char* name) {
    // The fatal checks leave only this function, so the caller goes on to its own expectations.
    ASSERT_NE(table->game, nullptr) << name;
    ASSERT_NE(table->bgSprite, nullptr) << name;
    ASSERT_NE(table->cardFrontSprite, nullptr) << name;
    int cards = 0;
    for (const auto& pile : table->game->stacks)
        for (const auto& card : pile->cards) {
            auto* o = static_cast<Platform::SceneObject*>(card->viewObject);
            ASSERT_NE(o, nullptr) << name;
            auto* r = o->GetComponent<Platform::SpriteRenderer>();
            EXPECT_NE(r->sprite, nullptr) << name << " " << card->GetNotation();
            ++cards;
        }
    // One full deck. Without the count, a table with no cards would pass the loop above unchecked.
    EXPECT_EQ(cards, 52) << name;
}

} // namespace

// Each case stores one bad value, builds a table from it and removes the value again.
TEST_F(StoredPreferencesTest, ValuesThatNameNothingFallBackToTheDefaults) {
    struct Case {
        const char* name;
        const char* key;
        QVariant value;
    };
    const Case cases[] = {
        {"a default game that is not listed", PreferenceKeys::defaultGame, "no-such-game"},
        {"a default game that is a resource but no game", PreferenceKeys::defaultGame, "list"},
        {"a card back without a sheet", PreferenceKeys::cardBack, 99},
        {"a negative card back", PreferenceKeys::cardBack, -3},
        {"a card front without a picture", PreferenceKeys::cardFront, 1000},
        {"a background without a picture", PreferenceKeys::bg, 77},
    };
    for (const Case& c : cases) {
        // The variant's type picks the setter: 99 is stored as an int, "list" as a string.
        if (c.value.typeId() == QMetaType::Int)
            Store().SetInt(c.key, c.value.toInt());
        else
            Store().SetString(c.key, c.value.toString());
        SolitaireComponent* table = Table();
        ExpectCardsShow(table, c.name);
        // Holds for the picture cases as well, since they store no default game.
        EXPECT_EQ(table->gameFile, "klondike") << c.name;
        // Otherwise a value would reach later cases: the card back of -3 would still be stored
        // while the card front of 1000 is tried.
        Store().DeleteKey(c.key);
    }
}

TEST_F(StoredPreferencesTest, ASheetWithoutACardOfItsTableFallsBackToTheDefaultSheet) {
    // The first set's sheet holds the 52 faces only; the fourth table wants a back at 52.
    SolitaireComponent* table = Table(QStringLiteral("cardset4"), QStringLiteral("cardset1"));
    // Faces numbered from 0 end at 51, so index 52 lies one past the end of a sheet of 52.
    ExpectCardsShow(table, "a sheet without a back");
    // Only the sheet is replaced; the table keeps the card set it was given.
    EXPECT_EQ(table->cardback, "cardBack0");
    EXPECT_EQ(table->cardset, "cardset4");
    // A sheet that fits its table is kept.
    table = Table(QStringLiteral("cardset1"), QStringLiteral("cardset1"));
    // The same sheet passes here, so what counts is whether it fits the table's card set, not its
    // name.
    ExpectCardsShow(table, "the first set");
    EXPECT_EQ(table->cardback, "cardset1");
}
