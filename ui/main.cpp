/*
 * Runs start-up, then the event loop, or returns 1 without a main window.
 */
#include "Guard.h"
#include "TApplication.h"
#include "krMain.h"
#include "krStartUp.h"

#include <QApplication>

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    Guard(StartUp);
    if (!MainForm)
        return 1;
    MainForm->show();
    return QApplication::exec();
}
