#include "toolkit/FixedPitchFont.h"

#include <QFontInfo>
#include <QStringList>

QFont FixedPitchFont(const QFont& font) {
    if (QFontInfo(font).fixedPitch()) {
        return font;
    }
    QFont fixed = font;
    fixed.setStyleHint(QFont::Monospace);
    QStringList families = fixed.families();
    families << QStringLiteral("DejaVu Sans Mono") << QStringLiteral("Liberation Mono")
             << QStringLiteral("Courier New") << QStringLiteral("monospace");
    fixed.setFamilies(families);
    return fixed;
}
