// Fills the window that its argument names with one of its own, and prints that window's id.

#include "os/x11/embeddedwindow.h"

#include <QApplication>
#include <QWidget>

#include <iostream>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget cover;
    (new os::EmbeddedWindow(&cover))->attach(QApplication::arguments().value(1).toULongLong());
    std::cout << cover.winId() << std::endl;
    return QApplication::exec();
}
