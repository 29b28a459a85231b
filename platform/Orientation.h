#pragma once

namespace Platform {

// Whether a screen is laid out as portrait or landscape: the one rule the scene code, the table
// layout and the widgets share (QML reads it through ScreenShape), so that the cards and the
// buttons around them never disagree. A square screen counts as landscape.
constexpr bool IsPortrait(double width, double height) {
    return height > width;
}

} // namespace Platform
