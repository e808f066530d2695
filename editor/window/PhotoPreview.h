#pragma once

#include "editor/model/PhotoImport.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QRadioButton;

namespace editor {

// Shows a photo as the quiz will show it, cut to fill the box or whole, and
// lets the parent choose before the picture is taken.
class PhotoPreview : public QDialog {
    Q_OBJECT

public:
    PhotoPreview(const ImportedPhoto& photo, const QString& fruit, QWidget* parent = nullptr);
    // The picture as chosen.
    QImage Chosen() const;

private:
    void Show();

    ImportedPhoto photo_;
    QLabel* picture_;
    QRadioButton* cut_;
};

} // namespace editor
