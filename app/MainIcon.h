#pragma once

#include <QIcon>

// The application icon in 256, 128, 64, 48, 32 and 16 pixels.
QIcon MainIcon();
