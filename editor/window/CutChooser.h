#pragma once

#include "editor/model/PhotoImport.h"

#include <QImage>
#include <QWidget>

class QRadioButton;
class QSlider;

namespace editor {

class CutFrame;

// The controls of a photo's cut, without a dialog around them: the whole
// photo with the cut on it, buttons that turn it, a slider that sizes the
// cut, and the choice of the whole photo instead. What is kept is decided in
// pictures/PhotoCut.h.
class CutChooser : public QWidget {
    Q_OBJECT

public:
    explicit CutChooser(QWidget* parent = nullptr);

    // A new photo, upright, with the middle cut; a null photo shows nothing.
    void SetPhoto(const ImportedPhoto& photo);
    bool HasPhoto() const { return !photo_.cut.isNull() || !photo_.photo.isNull(); }
    // The quiz picture as chosen; null without a photo.
    QImage Chosen() const;
    CutFrame* Frame() const { return frame_; }

signals:
    void Changed();

private:
    void Show();

    ImportedPhoto photo_;
    CutFrame* frame_;
    QSlider* size_;
    QRadioButton* cut_;
};

} // namespace editor
