#pragma once
// Answers the modal windows a call opens, one step per window in the order
// they appear, from inside their own loops. A window that appears after the
// last step is recorded and closed, so a test of "no box" cannot hang.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class ModalScript {
public:
    using Step = std::function<void(QWidget* modal)>;
    explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) { Post(); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // How many steps ran, and the windows that came when no step was left.
    size_t stepsRun() const { return next_; }
    int unexpected() const { return unexpected_; }

private:
    void Post() {
        QTimer::singleShot(0, &context_, [this] { Check(); });
    }
    void Check() {
        // Posted before the step runs: a step may open a window of its own.
        Post();
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last_.data()) return;
        last_ = modal;
        if (next_ < steps_.size()) {
            steps_[next_++](modal);
            return;
        }
        ++unexpected_;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    int unexpected_ = 0;
    QPointer<QWidget> last_;
    QObject context_;  // cancels the pending look when the script goes
};

// What a message box showed.
struct SeenMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// A step that records the message box and presses one of its buttons.
inline ModalScript::Step PressInBox(QMessageBox::StandardButton answer, SeenMessage* seen = nullptr) {
    return [answer, seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        if (seen) *seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        if (QAbstractButton* button = box->button(answer))
            button->click();
        else
            box->reject();
    };
}
