// `bench_echo <socket>`: the far end of a bare local-socket round trip, which the benchmark times a service call
// against. A program of its own, so that the floor stays the least window and maps no network library.

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const QString socketPath = QString::fromLocal8Bit(argv[1]);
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
