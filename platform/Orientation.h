#pragma once

namespace Platform {

// Whether a screen is laid out as portrait or as landscape: the one place the scene code, the
// table layout and the widgets (through ScreenShape) ask, so that the cards and the controls
// around them never disagree. A square screen is neither: screens that lay out by "portrait"
// treat it as landscape, those that lay out by "landscape" (the game list, the options) treat
// it as portrait, each keeping its wider layout for the shape it needs.
constexpr bool IsPortrait(double width, double height) {
    return height > width;
}
constexpr bool IsLandscape(double width, double height) {
    return width > height;
}

} // namespace Platform
