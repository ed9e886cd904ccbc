#include "gui/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {
// The box's parent may go away while the box runs, hence the guard.
int RunBox(QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton defaultButton) {
    QPointer<QMessageBox> box = new QMessageBox(icon, title, text, buttons, QApplication::activeWindow());
    box->setObjectName(QStringLiteral("MessageBox"));
    box->setDefaultButton(defaultButton);
    const int answer = box->exec();
    delete box.data();
    return answer;
}
}  // namespace

void ShowInfo(const QString& title, const QString& text) {
    RunBox(QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool AskQuestion(const QString& title, const QString& text) {
    return RunBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

void OpenAbout() {}

void OpenFindConverter() {}
