#pragma once

#include "editor/model/QuizDocument.h"

#include <QAbstractListModel>
#include <QFutureWatcher>
#include <QImage>
#include <QPixmap>
#include <map>
#include <vector>

namespace editor {

// The 50 table slots as cards: the first picture as the quiz shows it, the
// name and the group; a card with an error of the check is marked. Pictures
// are made off the window's thread; until one is ready its card is blank.
class CardModel : public QAbstractListModel {
    Q_OBJECT

public:
    // ErrorRole: a problem that stops the quiz; ProblemRole: any problem.
    enum Role { GroupRole = Qt::UserRole, ErrorRole, ProblemRole };
    static constexpr QSize CardSize{100, 150};
    // The small pictures of the start page and of a fruit's picture row.
    static constexpr QSize SmallCardSize{60, 90};

    explicit CardModel(QObject* parent = nullptr);
    void SetDocument(QuizDocument* document);
    // Whether card pictures are still being made.
    bool Busy() const { return watcher_.isRunning(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

signals:
    void BusyChanged(bool busy);

private:
    void Refresh();
    void MakePictures();

    QuizDocument* document_ = nullptr;
    std::map<Picture, QPixmap> pictures_; // made once, painted often
    QPixmap blank_;
    // One card picture made off the window's thread, from a copy of the picture.
    struct Made {
        Picture picture;
        PictureData from;
        QImage card;
    };
    QFutureWatcher<Made> watcher_;
};

} // namespace editor
