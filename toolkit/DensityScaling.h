#pragma once

class QMainWindow;
class QWidget;

// The window description gives positions, sizes and font heights in pixels at
// 120 pixels per inch. On a screen of another density the window is scaled
// once, after its creation handler has run.

constexpr int DesignDpi = 120;

// value * screenDpi / 120, rounded to the nearest integer with exact halves to
// the even neighbour; computed exactly in integers.
int ScaleRound(int value, int screenDpi);

// The logical density of the screen the window lies on, rounded.
int ScreenDpi(const QWidget& window);

// Scales the window from 120 to screenDpi pixels per inch; nothing happens at
// 120. Scaled: the window's width and height (menu bar included, whose fixed
// height is scaled too), left, top, width and height of every control on the
// central widget (and in plain containers there), every font set in pixels on
// the window or a control (controls that only inherit follow the window), and
// the column widths and row heights of StringGrids. Not scaled: pictures,
// outlines, the window's place on the screen. Labels then measure their text
// again with their scaled font.
void ScaleForm(QMainWindow& form, int screenDpi);

// The window description cannot store pixel font heights, so the form and its
// controls carry them in a dynamic int property "fontHeight" (pixels at 120
// pixels per inch). This sets that pixel size on every such widget, the form
// included, keeping the rest of its font (family, bold, underline).
void ApplyDesignFonts(QWidget& form);
