#pragma once

#include "Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Records every message, confirmation, open dialog and error box and answers
// from a script, so no test waits on a modal window. Installs itself for its
// lifetime.
class RecordingDialogs : public Dialogs {
public:
    enum class Kind { Message, Confirm, OpenFile, Error };
    struct Call {
        Kind kind;
        QString caption;
        QString text;
    };

    RecordingDialogs();
    ~RecordingDialogs() override;
    RecordingDialogs(const RecordingDialogs&) = delete;
    RecordingDialogs& operator=(const RecordingDialogs&) = delete;

    void ShowMessage(const QString& text) override;
    bool Confirm(const QString& text) override;
    std::optional<QString> OpenFile() override;
    void ShowError(const QString& text) override;

    // The texts of the calls of one kind, in order.
    QStringList Texts(Kind kind) const;

    std::vector<Call> calls;
    // Answers for Confirm and OpenFile, taken from the front; running out fails the test.
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<QString>> openAnswers;
    // Runs inside every call, after it is recorded, as the modal loop of a real box would.
    std::function<void(const Call&)> whileShown;

private:
    void Record(Kind kind, const QString& caption, const QString& text);

    Dialogs* previous_;
};
