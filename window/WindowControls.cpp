/*
 * Gathers the named controls into arrays indexed from 0, so position 0 is imFruit1 and bar 3 is
 * shSel4.
 */
#include "window/WindowControls.h"

#include "ui_TfLumivora.h"

std::array<Picture*, PicturePositions> PictureControls(const Ui::TfLumivora& ui) {
    return {ui.imFruit1, ui.imFruit2, ui.imFruit3, ui.imFruit4,
            ui.imFruit5, ui.imFruit6, ui.imFruit7, ui.imFruit8};
}

std::array<Shape*, FrameBars> FrameBarControls(const Ui::TfLumivora& ui) {
    return {ui.shSel1, ui.shSel2, ui.shSel3, ui.shSel4};
}
