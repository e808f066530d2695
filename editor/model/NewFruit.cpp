/*
 * Limits the photos a fruit takes to the room left below MaxPictures, and words a German note when
 * some stay out.
 */
#include "editor/model/NewFruit.h"

#include "quiz/CatalogueRules.h"

#include <algorithm>

namespace editor {

PhotoRoom TakePhotos(int offered, int chosen) {
    const int room = std::max(0, MaxPictures - chosen);
    // If MaxPictures is 9, then 7 chosen and 5 offered leave room for 2, and the note speaks of
    // the first 2. With 9 or more chosen the room is 0 and none is taken.
    PhotoRoom photos{std::min(std::max(offered, 0), room), {}};
    if (photos.taken == offered)
        return photos;
    const std::string most = "Eine Frucht hat höchstens " + std::to_string(MaxPictures) + " Bilder";
    if (photos.taken == 0)
        photos.note =
            most + "; von diesen " + std::to_string(offered) + " Fotos wurde keines übernommen.";
    else
        photos.note =
            most + "; von " + std::to_string(offered) + " Fotos " +
            (photos.taken == 1 ? "wurde nur das erste"
                               : "wurden nur die ersten " + std::to_string(photos.taken)) +
            " übernommen.";
    return photos;
}

} // namespace editor
