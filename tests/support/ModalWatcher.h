#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

// Waits for a modal window by polling QApplication::activeModalWidget() and
// runs `action` on the first one it sees. Create it before the call that
// opens the window: the polling also copes with code that processes events
// before its exec(), where a single singleShot(0) would fire too early.
class ModalWatcher : public QObject {
public:
    explicit ModalWatcher(std::function<void(QWidget*)> action, int timeoutMs = 5000);

    // Clicks the modal window's button with this text ('&' ignored).
    static std::function<void(QWidget*)> Click(const QString& buttonText);
    // Sends one key to the modal window.
    static std::function<void(QWidget*)> Press(int key);

    bool Handled() const { return handled_; }
    // The handled window's title and, for a message box, its text.
    QString Title() const { return title_; }
    QString Text() const { return text_; }

private:
    void Poll();

    std::function<void(QWidget*)> action_;
    int timeoutMs_;
    QElapsedTimer clock_;
    QTimer timer_;
    bool handled_ = false;
    QString title_;
    QString text_;
};
