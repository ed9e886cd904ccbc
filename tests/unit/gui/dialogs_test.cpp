/*
 * Tests the message-box helpers by queuing a zero-delay timer just before each call. The timer can
 * fire only once the box's own modal loop runs, so it finds the box as the active modal widget,
 * notes its title, text, icon and buttons, and clicks the chosen answer, which lets the helper
 * return.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "gui/dialogs.h"

namespace {
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Answers the box as soon as its own loop runs.
void AnswerNextBox(QMessageBox::StandardButton answer, SeenBox* seen) {
    // The lambda keeps copies of the answer and the pointer, so the SeenBox must outlive the call
    // that shows the box.
    QTimer::singleShot(0, [answer, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // ASSERT_NE only leaves this lambda, so a missing box fails the test without clicking
        // anything.
        ASSERT_NE(box, nullptr);
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        box->button(answer)->click();
    });
}
}  // namespace

TEST(MessageBoxes, InfoShowsItsTextWithAnOkButton) {
    SeenBox seen;
    AnswerNextBox(QMessageBox::Ok, &seen);
    ShowInfo(QStringLiteral("No Update"), QStringLiteral("There is no update."));
    EXPECT_EQ(seen.title, QStringLiteral("No Update"));
    EXPECT_EQ(seen.text, QStringLiteral("There is no update."));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
}

TEST(MessageBoxes, QuestionIsTrueOnlyForYes) {
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        SeenBox seen;
        AnswerNextBox(answer, &seen);
        EXPECT_EQ(AskQuestion(QStringLiteral("Check for Updates"), QStringLiteral("Do you want to check?")),
                  answer == QMessageBox::Yes);
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    }
}
