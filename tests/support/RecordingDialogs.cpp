/*
 * Stands in for the application's dialogs: each call is recorded, offered to whileShown and, where
 * an answer is needed, answered from the front of a queue.
 */
#include "RecordingDialogs.h"

#include <QApplication>

#include <gtest/gtest.h>

// The current dialogs are read before this object installs itself, so the destructor can put them
// back; nested recorders must end in reverse order.
RecordingDialogs::RecordingDialogs() : previous_(&Dialogs::Current()) {
    Dialogs::Install(this);
}

RecordingDialogs::~RecordingDialogs() {
    Dialogs::Install(previous_);
}

void RecordingDialogs::Record(Kind kind, const QString& caption, const QString& text) {
    calls.push_back({kind, caption, text});
    if (whileShown)
        whileShown(calls.back());
}

void RecordingDialogs::ShowMessage(const QString& text) {
    Record(Kind::Message, ApplicationTitle(), text);
}

bool RecordingDialogs::Confirm(const QString& text) {
    Record(Kind::Confirm, QStringLiteral("Confirm"), text);
    // The queue is checked after Record, so whileShown can still add the answer. An empty queue
    // fails the test but lets it go on with a refusal.
    if (confirmAnswers.empty()) {
        ADD_FAILURE() << "unscripted confirmation: " << text.toStdString();
        return false;
    }
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

std::optional<QString> RecordingDialogs::OpenFile() {
    Record(Kind::OpenFile, QStringLiteral("Open"), QStringLiteral("cm 00/01 savegame|*.sav"));
    // An empty queue fails the test, while a queued nullopt is a scripted cancel.
    if (openAnswers.empty()) {
        ADD_FAILURE() << "unscripted open dialog";
        return std::nullopt;
    }
    const bool chosen = openAnswers.front().has_value();
    const QString path = openAnswers.front().value_or(QString());
    openAnswers.pop_front();
    if (!chosen)
        return std::nullopt;
    return path;
}

void RecordingDialogs::ShowError(const QString& text) {
    Record(Kind::Error, ApplicationTitle(), text);
}

QStringList RecordingDialogs::Texts(Kind kind) const {
    QStringList texts;
    for (const Call& call : calls) {
        if (call.kind == kind)
            texts << call.text;
    }
    return texts;
}
