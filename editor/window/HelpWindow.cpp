#include "editor/window/HelpWindow.h"

#include "errors/Error.h"
#include "quizfolder/QuizFolder.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace editor {
namespace {

// The guide's pictures are screenshots wider than the text: each is shown
// at most as wide as the page the window opens with, so that no line needs
// scrolling sideways. (The pictures are read while the guide is laid out,
// before the window has its size.)
class GuideBrowser : public QTextBrowser {
public:
    int pageWidth = 0;

    QVariant loadResource(int type, const QUrl& name) override {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::ImageResource)
            return resource;
        QImage image = resource.value<QImage>();
        if (image.isNull())
            image.loadFromData(resource.toByteArray());
        const int room = pageWidth - 2 * int(document()->documentMargin());
        if (!image.isNull() && room > 0 && image.width() > room)
            image = image.scaledToWidth(room, Qt::SmoothTransformation);
        return image.isNull() ? resource : QVariant(image);
    }
};

// A heading's anchor as the links in the guide write it (and as the Markdown
// is shown on its web page): lower case, spaces as hyphens, punctuation gone.
QString HeadingAnchor(const QString& heading) {
    QString anchor;
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            anchor += c;
        else if (c == u' ')
            anchor += u'-';
    }
    return anchor;
}

} // namespace

std::filesystem::path HelpWindow::GuideFile() {
    return quizfolder::FindInstallation().creditsFolder / "anleitung.md";
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    auto* browser = new GuideBrowser;
    browser_ = browser;
    setWindowTitle(QStringLiteral("Lumivora – Eigenes Quiz – Anleitung"));
    setObjectName(QStringLiteral("helpWindow"));
    browser_->setObjectName(QStringLiteral("guide"));
    browser_->setAccessibleName(QStringLiteral("Anleitung"));
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::Follow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    // About 110 characters wide: a line of the guide's text fits.
    const QFontMetrics metrics = fontMetrics();
    QSize wanted(metrics.averageCharWidth() * 110, metrics.height() * 45);
    if (screen())
        wanted = wanted.boundedTo(screen()->availableGeometry().size() * 0.9);
    resize(wanted);
    browser->pageWidth = wanted.width() - 2 * browser->frameWidth() -
                         style()->pixelMetric(QStyle::PM_ScrollBarExtent);

    QString missing;
    try {
        const std::filesystem::path guide = GuideFile();
        if (QFileInfo(QString::fromStdString(guide.string())).isReadable()) {
            // The source's folder is where the pictures are looked for.
            browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(guide.string())),
                                QTextDocument::MarkdownResource);
            return;
        }
        missing = QStringLiteral("„%1“ fehlt.").arg(QString::fromStdString(guide.string()));
    } catch (const errors::Error& error) {
        missing = QString::fromStdString(error.what());
    }
    browser_->setMarkdown(
        QStringLiteral("# Die Anleitung fehlt\n\n%1\n\nBitte das Programm neu installieren. "
                       "Die Anleitung steht auch im Netz: <%2>\n")
            .arg(missing, QStringLiteral(LUMIVORA_HELP_URL)));
}

bool HelpWindow::ShowHeading(const QString& anchor) {
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || HeadingAnchor(block.text()) != anchor)
            continue;
        QTextCursor cursor(block);
        browser_->setTextCursor(cursor);
        const QRectF place = browser_->document()->documentLayout()->blockBoundingRect(block);
        browser_->verticalScrollBar()->setValue(int(place.top()));
        return true;
    }
    return false;
}

void HelpWindow::Follow(const QUrl& link) {
    if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment()) {
        ShowHeading(link.fragment(QUrl::FullyDecoded));
        return;
    }
    // Pages on the web, and files beside the guide (the contact sheet of all
    // pictures), open in the desktop's own programs.
    QDesktopServices::openUrl(browser_->source().resolved(link));
}

HelpWindow& ShowHelp(QWidget* window) {
    auto* help = window->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!help)
        help = new HelpWindow(window);
    help->show();
    help->raise();
    help->activateWindow();
    return *help;
}

void ShowAbout(QWidget* window, const QString& title) {
    QMessageBox::about(window, title,
                       QStringLiteral("Lumivora – Eigenes Quiz, Version %1\n\nHier entsteht ein "
                                      "eigenes Obstquiz: eigene Fotos, eigene Namen, eigene "
                                      "Gruppen. Gespielt wird es mit Lumivora.\n\nDie Anleitung: "
                                      "Hilfe → Anleitung (F1).")
                           .arg(QStringLiteral(LUMIVORA_VERSION)));
}

} // namespace editor
