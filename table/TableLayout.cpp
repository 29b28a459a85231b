#include "table/TableLayout.h"

#include "engine/rules/SolStack.h"

#include <algorithm>
#include <typeinfo>

namespace Felt {

using SolitaireEngine::SolStack;

namespace {

// Room beside the cards: half a column across and a quarter row down, so neighbouring cards
// never touch.
constexpr float columnSpare = 0.5f;
constexpr float rowSpare = 0.25f;
// A portrait screen shares its height among two more rows than the grid has (a preview twice
// two), and moves the grid down by a quarter row each time: the rows close up and the fans get
// the room below the last row that a tall screen has to spare.
constexpr float portraitRowShift = 0.25f;
constexpr float portraitExtraRows = 2;
// A portrait table keeps this share of the screen's width free at each side.
constexpr float portraitSideMargin = 0.015f;

// Fans, in the table's unit of card offsets. A vertical fan leaves the top strip of each
// face-up card showing, a horizontal one shifts each card to the right; a face-down card has
// nothing to read and takes a narrower strip.
constexpr float verticalFanStrip = 0.45f;
constexpr float horizontalFanShift = 0.35f;
constexpr float faceDownShare = 0.65f;
// A pile that does not say how many cards it spreads spreads half a deck.
constexpr int defaultSpread = 26;
// Of the cards stacked under the spread ones only the top three are drawn: the deeper ones are
// covered anyway, and three keep the stack showing while its top cards are carried away.
constexpr int drawnUnderTheSpread = 3;
// A fan that runs below the last row is laid out again this much tighter, down to about half.
constexpr float squeezeStep = 0.01f;
constexpr float leastSqueeze = 0.5f;
// A stock draws only the cards that lie within this offset of its place; the value is in world
// units, not in the unit of card offsets.
constexpr float stockDrawnOffset = 1.0f;

// More than any pile can hold, and small enough that the sums of the fan stay in range.
constexpr int mostSpread = 1 << 20;

int _spread(const SolStack& pile) {
    // A definition may give any count: none below 1 means anything but the default.
    if (pile.showCards < 1) return defaultSpread;
    return std::min(pile.showCards, mostSpread);
}

// The stock is the plain Talon kind, not a kind derived from it.
bool _isStock(const SolStack& pile) {
    return typeid(pile) == typeid(SolitaireEngine::Talon);
}

} // namespace

TableLayout::TableLayout(const TableView& v, float width, float height)
    : view(v), gridWidth(width), gridHeight(height) {
    verticalSize = 2 * view.halfHeight - view.bannerHeight;
    horizontalSize = verticalSize * view.screenWidth / view.screenHeight - view.sideWidth;
    // On a phone held upright the width is what limits the cards; the bands for the banner and
    // the buttons lie above and below the area, not beside it. A preview keeps the plain rule:
    // it is fitted into its own screen area.
    if (view.Portrait() && !view.preview) {
        const float visibleWidth = 2 * view.halfHeight * view.screenWidth / view.screenHeight;
        horizontalSize =
            std::max(horizontalSize, visibleWidth * (1 - 2 * portraitSideMargin) - view.sideWidth);
    }
}

// A column or row number names a cell's edge; its pile lies at the cell's centre.
float TableLayout::ColumnX(float column) const {
    return (column + 0.5f) * (horizontalSize / gridWidth) - horizontalSize * 0.5f;
}

float TableLayout::RowY(float row) const {
    float r = row;
    float h = gridHeight;
    if (view.Portrait()) {
        r += portraitRowShift;
        h += portraitExtraRows;
        if (view.preview) {
            r += portraitRowShift;
            h += portraitExtraRows;
        }
    }
    return (h * 0.5f - (r + 0.5f)) * (verticalSize / h);
}

float TableLayout::FanBottom() const {
    const float h = gridHeight;
    const float lastRow = (h * 0.5f - (h - 1 + 0.5f)) * (verticalSize / h);
    // The height below the tableau is the fans' before they squeeze.
    if (view.cardHeight <= 0 || view.preview) return lastRow;
    return std::min(lastRow, -verticalSize * 0.5f + view.cardHeight * 0.5f);
}

float TableLayout::CardScale(float cardWidth, float cardHeight) const {
    return std::min(horizontalSize / (gridWidth + columnSpare) / cardWidth,
                    verticalSize / (gridHeight + rowSpare) / cardHeight);
}

PreviewFit TableLayout::FitPreview(const ScreenRect& area) const {
    PreviewFit fit;
    if (view.screenWidth <= 0 || view.screenHeight <= 0) return fit;
    const float byWidth = area.width / view.screenWidth;
    const float byHeight = area.height / view.screenHeight;
    // The smaller share keeps the whole table inside the area whatever the area's shape.
    fit.scale = std::min(byWidth, byHeight);
    // The area's centre in world units: the camera sees the whole screen, bands included, so
    // pixels map onto its full height and the matching width, not onto the layout area's.
    const float worldHeight = 2 * view.halfHeight;
    const float worldWidth = worldHeight * view.screenWidth / view.screenHeight;
    fit.dx = ((area.left + area.width * 0.5f) / view.screenWidth - 0.5f) * worldWidth;
    fit.dy = ((area.bottom + area.height * 0.5f) / view.screenHeight - 0.5f) * worldHeight;
    return fit;
}

int TableLayout::PileSortingOrder(const SolStack& pile, float width) {
    return cardsSortingOrder + int(pile.x + pile.y * width * ordersPerGridCell);
}

PilePlace TableLayout::PlacePile(const SolStack& pile, const PreviewFit& fit) const {
    PilePlace at;
    at.x = ColumnX(pile.x) * fit.scale + fit.dx;
    at.y = RowY(pile.y) * fit.scale + fit.dy;
    at.scale = fit.scale;
    at.sortingOrder = PileSortingOrder(pile, gridWidth);
    return at;
}

namespace {

// One pass of a fan at one squeeze. Gives false, with `out` incomplete, as soon as a card would
// lie below `bottom` while the fan may still tighten.
bool _fanPass(const SolStack& pile, const PilePlace& at, float unit, float squeeze, float bottom,
              std::vector<CardPlace>& out) {
    out.clear();
    const int n = pile.Count();
    const int spread = _spread(pile);
    const bool horizontal = pile.orientation == SolitaireEngine::StackOrientation::Horizontal;
    const bool stock = _isStock(pile);
    float offset = 0;
    for (int i = 0; i < n; ++i) {
        bool drawn = true;
        float dy = -verticalFanStrip * squeeze * offset;
        if (i <= n - spread) {
            dy = 0;
            offset = 0;
            drawn = i > n - spread - drawnUnderTheSpread;
        }
        float dx = 0;
        if (horizontal) {
            dy = 0;
            dx = offset * horizontalFanShift;
        }
        const float y = at.y + dy;
        if (squeeze > leastSqueeze && y < bottom) return false;
        CardPlace place;
        place.x = at.x + dx;
        place.y = y;
        place.visible = drawn && (!stock || offset <= stockDrawnOffset);
        place.sortingOrder = at.sortingOrder + 1 + TableLayout::ordersPerCard * i;
        out.push_back(place);
        offset += (pile.cards[size_t(i)]->open ? 1.0f : faceDownShare) * unit;
    }
    return true;
}

} // namespace

std::vector<CardPlace> TableLayout::Fan(const SolStack& pile, const PilePlace& at) const {
    std::vector<CardPlace> places;
    places.reserve(size_t(pile.Count()));
    const float bottom = FanBottom();
    float squeeze = 1.0f;
    while (!_fanPass(pile, at, view.unit, squeeze, bottom, places))
        squeeze -= squeezeStep;
    return places;
}

} // namespace Felt
