#pragma once

#include <QWidget>
#include <filesystem>

class QTextBrowser;
class QUrl;

namespace editor {

// The guide for parents and teachers in a window of its own beside the
// editor: the Markdown installed with the program's documents
// (share/doc/lumivora/anleitung.md), with its pictures. Its table of contents
// leads to the headings; links to the web and to files open outside.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    QTextBrowser& Browser() { return *browser_; }
    // Brings `heading` (as a link names it, "#ein-eigenes-quiz") to the top;
    // false when the guide has no such heading.
    bool ShowHeading(const QString& anchor);

    // Where the installation keeps the guide. Throws errors::Error (NotFound)
    // when the installation is not whole.
    static std::filesystem::path GuideFile();

private:
    void Follow(const QUrl& link);

    QTextBrowser* browser_;
};

// Shows the editor window's one help window, opening it the first time.
HelpWindow& ShowHelp(QWidget* window);

// "Über": the program, its version and where its help is.
void ShowAbout(QWidget* window, const QString& title);

} // namespace editor
