#pragma once

class QCoreApplication;

namespace editor {

// Qt's own texts in German: dialog buttons ("Ja", "Abbrechen"), the file
// dialogs, the text fields' context menus and the key names in the menus
// ("Strg+S"). The editor speaks German only, so this holds whatever language
// the desktop is set to. False when Qt's German translation is not installed;
// the editor then still runs, with Qt's English texts.
bool UseGermanQt(QCoreApplication& app);

} // namespace editor
