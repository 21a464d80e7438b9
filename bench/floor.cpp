// What the benchmark measures the suite against: the least window that a Qt program with tabs can show.
// As `bench_floor --echo <socket>` it is instead the far end of a bare local-socket round trip.

#include <QApplication>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTabWidget>

namespace {

int echo(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QString socketPath = QString::fromLocal8Bit(argv[2]);
    QLocalServer server;
    QLocalServer::removeServer(socketPath);
    if (!server.listen(socketPath))
        return 1;
    QObject::connect(&server, &QLocalServer::newConnection, [&server] {
        QLocalSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] { socket->write(socket->readAll()); });
        QObject::connect(socket, &QLocalSocket::disconnected, &QCoreApplication::quit);
    });
    return application.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--echo") == 0)
        return echo(argc, argv);

    QApplication application(argc, argv);
    QTabWidget tabs;
    tabs.addTab(new QLabel("Start"), "Start");
    tabs.resize(1280, 800);
    tabs.show();
    return application.exec();
}
