// peer_syncstore MODE FILE [MAPSIZE]: keeps the settings file FILE in the backend mode MODE ("async" or "mmap") and
// takes commands on its input, one a line, with percent-encoded arguments: "set KEY VALUE", "remove KEY", "clear",
// "sync", "value KEY" (prints the value) and "quit". It answers each with a line.

#include "backup/syncstore/zsyncsettingswrapper.h"

#include <QCoreApplication>
#include <QTimer>

#include <iostream>
#include <string>

namespace {

QString decoded(const QString &word)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(word.toLatin1()));
}

void answer(const QString &line)
{
    std::cout << line.toStdString() << std::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3)
        return 2;
    const bool mapped = arguments.at(1) == QLatin1String("mmap");
    const QVariantMap options{
        {"isUseMMap", mapped}, {"isAsyncFlush", !mapped}, {"defaultMMapFileSize", arguments.value(3, "0").toInt()}};
    QObject owner;
    ZSyncSettingsWrapper backend(&owner, arguments.at(2), options);
    if (!backend.init())
        return 1;
    backend.attach();
    answer("ready");

    std::string input;
    while (std::getline(std::cin, input)) {
        const QStringList words = QString::fromStdString(input).split(' ');
        const QString command = words.value(0);
        if (command == "set") {
            backend.setValue(decoded(words.value(1)), decoded(words.value(2)));
            answer("ok");
        } else if (command == "remove") {
            backend.remove(decoded(words.value(1)));
            answer("ok");
        } else if (command == "clear") {
            backend.clear();
            answer("ok");
        } else if (command == "sync") {
            answer(backend.sync() ? "ok" : "failed");
        } else if (command == "value") {
            answer(QString::fromLatin1(backend.value(decoded(words.value(1)), "<none>").toUtf8().toPercentEncoding()));
        } else if (command == "quit") {
            // Quitting through the event loop runs what the backend does at the application's end.
            QTimer::singleShot(0, &application, &QCoreApplication::quit);
            const int code = application.exec();
            answer("bye");
            return code;
        } else {
            answer("unknown");
        }
    }
    return 0;
}
