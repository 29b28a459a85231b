#pragma once

#include "platform/Orientation.h"

#include <vector>

namespace SolitaireEngine {
class SolStack;
}

namespace Felt {

// What the layout needs to know of the screen and the camera.
struct TableView {
    // Pixels.
    float screenWidth = 100;
    float screenHeight = 100;
    // The camera's orthographic half-height, in world units.
    float halfHeight = 5;
    // World height kept free for the advertising banner.
    float bannerHeight = 200;
    // World width kept free beside the layout area.
    float sideWidth = 0;
    // The unit of card offsets in fans (the table's orthoScale).
    float unit = 1;
    // World height of a drawn card; 0 while the card scale is not known yet.
    float cardHeight = 0;
    bool preview = false;

    bool Portrait() const { return Platform::IsPortrait(screenWidth, screenHeight); }
};

// A screen rectangle in pixels, origin at the bottom left.
struct ScreenRect {
    float left = 0;
    float bottom = 0;
    float width = 0;
    float height = 0;
};

// How a preview table is shrunk and moved into its screen area.
struct PreviewFit {
    float scale = 1;
    float dx = 0;
    float dy = 0;
};

struct PilePlace {
    float x = 0;
    float y = 0;
    float scale = 1;
    int sortingOrder = 0;
};

struct CardPlace {
    float x = 0;
    float y = 0;
    bool visible = true;
    int sortingOrder = 0;
};

// The table's geometry: the screen and the game's grid in, world places of piles and cards and
// their drawing orders out. It reads the piles and touches no scene object.
class TableLayout {
public:
    // The base order of the piles; a pile's placeholder is drawn at this plus its grid key.
    static constexpr int cardsSortingOrder = 100;
    // A card and its back design take two orders, and a pile holds at most a deck of 52 cards:
    // one grid cell of a row needs 104 orders, so each lower row is drawn above the rows over
    // it. Within a row the key grows by only 1 per column.
    static constexpr int ordersPerCard = 2;
    static constexpr int ordersPerGridCell = 52 * ordersPerCard;

    TableLayout(const TableView& view, float gridWidth, float gridHeight);

    // The layout area: the camera's view less the banner and the side strip. A portrait screen
    // takes the banner's share from its height only, so the area spans the screen's width.
    float verticalSize = 0;
    float horizontalSize = 0;

    // World x of a layout column, world y of a layout row.
    float ColumnX(float column) const;
    float RowY(float row) const;
    // The lowest place of a fanned card: the plain row rule's last row (without the portrait
    // extra rows), or lower, as far as a whole card still lies inside the layout area.
    float FanBottom() const;
    // The card scale at which one card is a column wide or a row tall, whichever is tighter;
    // `cardWidth` and `cardHeight` are the card sprite's world size at scale 1.
    float CardScale(float cardWidth, float cardHeight) const;
    PreviewFit FitPreview(const ScreenRect& area) const;

    PilePlace PlacePile(const SolitaireEngine::SolStack& pile, const PreviewFit& fit) const;
    // One place per card of the pile, bottom to top.
    std::vector<CardPlace> Fan(const SolitaireEngine::SolStack& pile, const PilePlace& at) const;

    static int PileSortingOrder(const SolitaireEngine::SolStack& pile, float gridWidth);

private:
    TableView view;
    float gridWidth;
    float gridHeight;
};

} // namespace Felt
