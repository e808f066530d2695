#include "quiz/Fruits.h"

#include "quiz/CatalogueFile.h"
#include "quiz/CatalogueReader.h"
#include "quiz/CatalogueRules.h"
#include "quiz/PicturePath.h"

void ReadFruits(TFruits& aFruits) {
    // Emptied before opening, so a catalogue that cannot be opened leaves no
    // stale names behind.
    ClearTexts(aFruits);
    CatalogueFile file(CataloguePath(WorkingDirectory()));
    ReadCatalogue([&file] { return file.NextPiece(); }, aFruits);
    file.Close();
}
