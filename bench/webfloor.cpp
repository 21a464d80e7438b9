// What the benchmark measures the suite's web tabs against: the least Qt program that shows a web page, a bare
// QWebEngineView of the floor's size showing the address that it is given. Given a number of views as well, it holds
// that many in a stack, each loading the address with "?view=N", and shows each in turn once its page has loaded,
// as a user who looks at each of as many tabs once does.

#include <QApplication>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// How long each view is shown, from the first page's load on: time for it to draw its page.
constexpr int ShownMs = 300;

} // namespace

int main(int argc, char **argv)
{
    // The engine's sandbox cannot run as root, as the bench and the suite's web module may.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    const QUrl address(QString::fromLocal8Bit(argv[1]));
    const int count = argc > 2 ? QByteArray(argv[2]).toInt() : 1;
    if (count < 1)
        return 2;
    QStackedWidget stack;
    stack.resize(1280, 800);
    QList<QWebEngineView *> views;
    for (int index = 0; index < count; ++index) {
        auto *view = new QWebEngineView(&stack);
        QUrl url = address;
        if (count > 1)
            url.setQuery(QUrlQuery({{"view", QString::number(index + 1)}}));
        view->load(url);
        stack.addWidget(view);
        views << view;
    }
    QTimer next;
    next.setInterval(ShownMs);
    QObject::connect(&next, &QTimer::timeout, &stack, [&] {
        const int shown = stack.currentIndex() + 1;
        if (shown < count)
            stack.setCurrentIndex(shown);
        if (shown + 1 >= count)
            next.stop();
    });
    if (count > 1)
        QObject::connect(views.first(), &QWebEngineView::loadFinished, &next, qOverload<>(&QTimer::start));
    stack.show();
    return application.exec();
}
