/*
 * Serves the document's slots to views as rows and keeps a cache of finished card pictures, keyed
 * by each slot's first picture. A change in the document runs Refresh, which prunes the cache,
 * announces the rows and has MakePictures send the missing pictures to worker threads. When a
 * batch finishes, its images become pixmaps on this object's thread, and MakePictures looks again
 * for gaps. Problem marks come from the document's latest known check and are worked out on each
 * request.
 */
#include "editor/window/CardModel.h"

#include "editor/model/CardPicture.h"
#include "editor/model/ProblemWords.h"

#include <QColor>
#include <QGuiApplication>
#include <QPixmap>
#include <QtConcurrent/QtConcurrentMap>

namespace editor {

CardModel::CardModel(QObject* parent) : QAbstractListModel(parent), blank_(CardSize) {
    blank_.fill(QColor(235, 235, 225)); // until the picture is made
    connect(&watcher_, &QFutureWatcherBase::finished, this, [this] {
        // A batch begun before SetDocument ends here too; the next Refresh drops those of its
        // pictures that no card uses.
        for (const Made& made : watcher_.future().results()) {
            // A picture that a save moved meanwhile is made again from its new place.
            const PictureData& now = *made.picture;
            if (made.card.isNull() && (now.jpeg != made.from.jpeg || now.file != made.from.file))
                continue;
            // A picture that failed from an unchanged source is stored as a null pixmap. It then
            // counts as made, so MakePictures does not retry it without end, and data() shows the
            // blank card.
            pictures_[made.picture] = QPixmap::fromImage(made.card);
        }
        emit dataChanged(index(0), index(FruitSlots - 1), {Qt::DecorationRole});
        MakePictures(); // pictures that were asked for meanwhile
    });
}

void CardModel::SetDocument(QuizDocument* document) {
    beginResetModel();
    // Otherwise the earlier document would go on refreshing this model.
    if (document_)
        disconnect(document_, nullptr, this, nullptr);
    document_ = document;
    pictures_.clear();
    endResetModel();
    if (document_) {
        connect(document_, &QuizDocument::Changed, this, &CardModel::Refresh);
        connect(document_, &QuizDocument::ProblemsChanged, this, [this] {
            emit dataChanged(index(0), index(FruitSlots - 1),
                             {ErrorRole, ProblemRole, Qt::ToolTipRole, Qt::BackgroundRole});
        });
    }
    Refresh();
}

void CardModel::Refresh() {
    if (!document_)
        return;
    // Keep only the pictures that are still some card's first one.
    std::map<Picture, QPixmap> kept;
    for (int slot = 0; slot < FruitSlots; ++slot)
        if (const auto& pictures = document_->Pictures(slot); !pictures.empty())
            if (const auto found = pictures_.find(pictures.front()); found != pictures_.end())
                kept.insert(*found);
    pictures_ = std::move(kept);
    emit dataChanged(index(0), index(FruitSlots - 1));
    MakePictures();
}

void CardModel::MakePictures() {
    // One batch at a time: a call during a batch returns here, and the finished handler calls
    // again for what is still missing.
    if (!document_ || watcher_.isRunning())
        return;
    std::vector<Picture> wanted;
    for (int slot = 0; slot < FruitSlots; ++slot)
        if (const auto& pictures = document_->Pictures(slot);
            !pictures.empty() && !pictures_.count(pictures.front()))
            wanted.push_back(pictures.front());
    // This ends the chain of batches: with nothing left to make, listeners hear that the work is
    // over.
    if (wanted.empty()) {
        emit BusyChanged(false);
        return;
    }
    emit BusyChanged(true);
    // Sharp on a dense screen: as many pixels as the card covers there.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The workers read copies: a save on this thread updates the pictures.
    std::vector<Made> jobs;
    for (const Picture& picture : wanted)
        jobs.push_back({picture, *picture, {}});
    watcher_.setFuture(QtConcurrent::mapped(std::move(jobs), [ratio](Made job) {
        const auto bytes = PictureBytes(job.from);
        // At a ratio of 1.5 this asks for 150 by 225 pixels; the ratio set on the image then has
        // them drawn as 100 by 150.
        job.card = bytes ? CardPicture(*bytes, CardSize * ratio) : QImage();
        job.card.setDevicePixelRatio(ratio);
        return job;
    }));
}

// The rows do not depend on how many slots are filled, so a change in the document needs
// dataChanged and no inserting or removing of rows.
int CardModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !document_ ? 0 : FruitSlots;
}

QVariant CardModel::data(const QModelIndex& index, int role) const {
    if (!document_ || !index.isValid())
        return {};
    const int slot = index.row();
    const TFruit& fruit = document_->Fruit(slot);
    const bool filled = document_->LineOf(slot) != nullptr;
    switch (role) {
    case Qt::DisplayRole:
        return filled ? QString::fromStdString(fruit.Name) + "\n" +
                            QStringLiteral("Gruppe %1").arg(fruit.Group)
                      : QStringLiteral("(leer)");
    case Qt::AccessibleTextRole:
        return filled ? QString::fromStdString(fruit.Name) +
                            QStringLiteral(", Gruppe %1").arg(fruit.Group)
                      : QStringLiteral("leerer Platz");
    case Qt::DecorationRole: {
        const auto& pictures = document_->Pictures(slot);
        if (!pictures.empty())
            if (const auto found = pictures_.find(pictures.front());
                found != pictures_.end() && !found->second.isNull())
                return found->second;
        return blank_;
    }
    case GroupRole:
        return filled ? fruit.Group : 0;
    case ErrorRole:
    case ProblemRole:
    case Qt::ToolTipRole:
    case Qt::BackgroundRole: {
        // Marked once the check, which runs elsewhere, has spoken.
        if (!document_->KnownProblems())
            return role == ErrorRole || role == ProblemRole ? QVariant(false) : QVariant();
        QStringList texts;
        bool error = false;
        // Problems carry a line, not a slot, so each is mapped to its slot here; one that maps to
        // no slot marks no card.
        for (const quizfolder::Problem& problem : *document_->KnownProblems())
            if (document_->SlotOfLine(problem.line) == slot) {
                texts << QString::fromStdString(WindowText(problem));
                error = error || problem.severity == quizfolder::Severity::Error;
            }
        if (role == ErrorRole)
            return error;
        if (role == ProblemRole)
            return !texts.isEmpty();
        if (role == Qt::ToolTipRole)
            return texts.isEmpty() ? QVariant() : QVariant(texts.join("\n"));
        if (texts.isEmpty())
            return {};
        // One error among several problems is enough for the red tone; a card with lesser problems
        // alone is yellow.
        return error ? QColor(255, 200, 190) : QColor(255, 235, 170);
    }
    default:
        return {};
    }
}

} // namespace editor
