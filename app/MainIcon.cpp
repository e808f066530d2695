/*
 * Builds one icon from a square PNG resource per size.
 */
#include "app/MainIcon.h"

QIcon MainIcon() {
    QIcon icon;
    for (const int size : {256, 128, 64, 48, 32, 16})
        icon.addFile(QStringLiteral(":/MAINICON/lumivora-%1.png").arg(size), QSize(size, size));
    return icon;
}
