/*
 * Holds the German titles and texts of the help, about and end dialogs as constants that several
 * sources can include without duplicate definitions.
 */
#pragma once

// The quiz's own texts shown in message dialogs. Line breaks are CR LF.

inline constexpr const char* HelpTitle = "\"Lumivora\" Hilfe";
// Adjacent literals are joined with nothing between them, so the blank ending a piece keeps two
// words apart.
inline constexpr const char* HelpText =
    "Mit dem Knopf \"Frage\" wird nach einer neuen Frucht gefragt. Zum Antworten, auf das Bild, "
    "das diese Fucht zeigt, "
    "klicken. Ein grüner Rahmen signalisiert eine richtige, ein roter Rahmen eine falsche "
    "Antwort.\r\n"
    "Im Menü \"Einstellungen\" kann die Fruchtgruppe (Anzahl der Früchte/Fragen) ausgewählt "
    "werden. Mit \"Neu\" im Menü "
    "\"Quiz\" wird ein neuer Quiz gestartet.";

inline constexpr const char* AboutTitle = "Über \"Lumivora\"";
// The 8 is plain text and does not follow PicturePositions.
inline constexpr const char* AboutText =
    "Lumivora für Kinder:\r\n"
    "Erraten, auf welchem der 8 angezeigten Bilder die vorgegebene Frucht zu sehen ist.\r\n\r\n"
    "Version 1.0.1, Dezember 2026, © die Lumivora-Entwickler";

inline constexpr const char* EndTitle = "Lumivora";
inline constexpr const char* EndText =
    "Alle Früchte dieser Gruppe wurden gezeigt. Ende des Quizes.";
