// What the benchmark measures the suite's web tabs against: the least Qt program that shows a web page, a bare
// QWebEngineView of the floor's size showing the address that it is given.

#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

#include <unistd.h>

int main(int argc, char **argv)
{
    // The engine's sandbox cannot run as root, as the bench and the suite's web module may.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    QWebEngineView view;
    view.resize(1280, 800);
    view.load(QUrl(QString::fromLocal8Bit(argv[1])));
    view.show();
    return application.exec();
}
