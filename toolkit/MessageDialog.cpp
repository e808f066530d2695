/*
 * Builds the box on the stack and blocks in exec until it closes, showing any markup in the text
 * literally.
 */
#include "toolkit/MessageDialog.h"

#include <QMessageBox>
#include <QPushButton>

void ShowMessageDialog(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}
