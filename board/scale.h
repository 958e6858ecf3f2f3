#pragma once

// The scale factor n, MinScale to MaxScale, multiplies every coordinate of the board
// window and fixes the main window's outer size at 141 n + 6 by 98 n + 60 pixels.

constexpr int MinScale = 4;
constexpr int MaxScale = 6;

// Stores n when MinScale <= n <= MaxScale and answers the factor after the call;
// ScaleFactor(0) reads it.
int ScaleFactor(int n);
// The largest factor whose main window fits the desktop.
int AutoScale();
// The same rule for a given desktop size; both comparisons are strict.
int AutoScaleFor(int desktopWidth, int desktopHeight);

constexpr int OuterWidth(int n) {
    return 141 * n + 6;
}
constexpr int OuterHeight(int n) {
    return 98 * n + 60;
}
