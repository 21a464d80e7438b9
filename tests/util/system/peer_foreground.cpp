// Another program's window: shows one and prints its id.

#include <QApplication>
#include <QWidget>

#include <iostream>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.show();
    std::cout << window.winId() << std::endl;
    return QApplication::exec();
}
