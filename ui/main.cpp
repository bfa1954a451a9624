#include "Guard.h"
#include "krMain.h"
#include "krStartUp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Guard(StartUp);
    if (!MainForm)
        return 1;
    MainForm->show();
    return QApplication::exec();
}
