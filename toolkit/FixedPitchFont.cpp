#include "toolkit/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

namespace {

// A free face of nearly the asked one's width (Debian: fonts-anonymous-pro).
const QString StandInFamily = QStringLiteral("Anonymous Pro");

QStringList FamiliesOf(const QFont& font) {
    return font.families().isEmpty() ? QStringList{font.family()} : font.families();
}

// Decided from the font database alone: resolving the font would load a face
// (fontconfig answers a missing family with a look-alike) just to drop it.
bool AskedFaceIsFixedPitch(const QFont& font) {
    for (const QString& family : FamiliesOf(font)) {
        if (QFontDatabase::hasFamily(family)) {
            return QFontDatabase::isFixedPitch(family);
        }
    }
    return false;
}

// Advance of a digit in ems; every character of a fixed-pitch face has it.
double AdvanceEm(const QFont& font) {
    const int pixels = QFontInfo(font).pixelSize();
    return pixels > 0 ? QFontMetricsF(font).horizontalAdvance(u'0') / pixels : 0.0;
}

} // namespace

QFont FixedPitchFont(const QFont& font) {
    if (AskedFaceIsFixedPitch(font)) {
        return font;
    }
    QFont fixed = font;
    fixed.setStyleHint(QFont::Monospace);
    fixed.setFamilies(FamiliesOf(font) << StandInFamily);
    return CondensedTo(fixed, DesignAdvanceEm);
}

QFont CondensedTo(const QFont& font, double advanceEm) {
    const double advance = AdvanceEm(font);
    // A little slack keeps a face that is only a rounding error wider as it is.
    if (advance <= advanceEm * 1.01) {
        return font;
    }
    QFont condensed = font;
    condensed.setStretch(static_cast<int>(std::floor(100.0 * advanceEm / advance)));
    return condensed;
}
