/*
 * Polls for a modal window on a timer, notes its title and text, then runs the given action on it
 * once; Click and Press build such actions.
 */
#include "ModalWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> action, int timeoutMs)
    : action_(std::move(action)), timeoutMs_(timeoutMs) {
    clock_.start();
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &ModalWatcher::Poll);
    timer_.start();
}

void ModalWatcher::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        // The clock has run since construction; stopping the timer here reports the timeout a
        // single time.
        if (clock_.elapsed() > timeoutMs_) {
            timer_.stop();
            ADD_FAILURE() << "no modal window appeared";
        }
        return;
    }
    // Stop first, and read the title and text before acting: the action can process events, which
    // would poll again, and can close the window.
    timer_.stop();
    handled_ = true;
    title_ = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        text_ = box->text();
    action_(modal);
}

std::function<void(QWidget*)> ModalWatcher::Click(const QString& buttonText) {
    return [buttonText](QWidget* modal) {
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
            // Dropping '&' lets a button labelled &Yes match Yes.
            if (button->isVisible() && button->text().remove(u'&') == buttonText) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "the modal window has no button " << buttonText.toStdString();
    };
}

std::function<void(QWidget*)> ModalWatcher::Press(int key) {
    return [key](QWidget* modal) { QTest::keyClick(modal, static_cast<Qt::Key>(key)); };
}
