#pragma once

#include <QApplication>

class TLeaveCheck;

// The application object. Every event passes the numeric edits' leave check
// before Qt sees it: Qt gives the focus on a mouse press before any event
// filter runs, so a refusal decided later would come after the focus moved.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    TLeaveCheck* leaveCheck_ = nullptr;
};
