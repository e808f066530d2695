#pragma once

#include <QFont>

// `font` itself when it resolves to a fixed-pitch face; otherwise the same
// font with common fixed-pitch faces appended to its families and the
// Monospace style hint, so a missing "Consolas" still lines numbers up.
QFont FixedPitchFont(const QFont& font);
