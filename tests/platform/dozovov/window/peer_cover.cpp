// Fills the window that its argument names with one of its own, and prints that window's id, then the text of each key
// typed into it, a line each.

#include "os/x11/embeddedwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <iostream>

namespace {

struct Cover : QWidget
{
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!event->text().isEmpty())
            std::cout << event->text().toStdString() << std::endl;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    Cover cover;
    (new os::EmbeddedWindow(&cover))->attach(QApplication::arguments().value(1).toULongLong());
    std::cout << cover.winId() << std::endl;
    return QApplication::exec();
}
