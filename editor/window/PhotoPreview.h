#pragma once

#include "editor/model/PhotoImport.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QRadioButton;
class QSlider;

namespace editor {

class CutFrame;

// Shows the whole photo with the cut on it and, beside it, the picture as the
// quiz will show it. The parent moves and sizes the cut, turns the photo, or
// takes the whole photo instead, before the picture is taken.
class PhotoPreview : public QDialog {
    Q_OBJECT

public:
    PhotoPreview(const ImportedPhoto& photo, const QString& fruit, QWidget* parent = nullptr);
    // The picture as chosen.
    QImage Chosen() const;
    CutFrame* Frame() const { return frame_; }

private:
    void Show();

    ImportedPhoto photo_;
    CutFrame* frame_;
    QSlider* size_;
    QLabel* picture_;
    QRadioButton* cut_;
};

} // namespace editor
