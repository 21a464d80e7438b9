// What the benchmark measures the suite against: the least window that a Qt program with tabs can show.

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QTabWidget tabs;
    tabs.addTab(new QLabel("Start"), "Start");
    tabs.resize(1280, 800);
    tabs.show();
    return application.exec();
}
