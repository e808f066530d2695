#pragma once

#include <QFont>

// The advance of the fixed-pitch face the score table was designed for
// ("Consolas"), in ems: its columns leave room for texts of this width.
constexpr double DesignAdvanceEm = 0.55;

// `font` itself when the face it asks for is installed and fixed-pitch.
// Otherwise a fixed-pitch stand-in of the same pixel size: "Anonymous Pro"
// (0.545 em), drawn as designed, or, where that is missing too, whatever
// fixed-pitch face the system gives, condensed to DesignAdvanceEm so the
// texts keep the width the table was made for. The character height stays.
QFont FixedPitchFont(const QFont& font);

// `font` condensed (QFont::setStretch) so that its characters advance at most
// `advanceEm` ems; unchanged when they already do.
QFont CondensedTo(const QFont& font, double advanceEm);
