#pragma once

#include <QString>

class QWidget;

// A modal message box with the information icon, `title`, `text` and one
// button "&OK" (default and Escape); returns when it has been closed. Texts
// may break lines with "\r\n" or "\n": the box's text() is `text` as given.
void ShowMessageDialog(QWidget* parent, const QString& title, const QString& text);
