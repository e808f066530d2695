#include "quiz/Fruits.h"

#include "quiz/CatalogueFile.h"
#include "quiz/CatalogueReader.h"
#include "quiz/PicturePath.h"

void ReadFruits(TFruits& aFruits) {
    // Emptied before opening, so a catalogue that cannot be opened leaves no
    // stale names behind.
    for (TFruit& fruit : aFruits) {
        fruit.Name.clear();
        fruit.AltName1.clear();
        fruit.AltName2.clear();
        fruit.SimilarTo.clear();
    }
    CatalogueFile file(CataloguePath(WorkingDirectory()));
    ReadCatalogue([&file] { return file.NextPiece(); }, aFruits);
    file.Close();
}
