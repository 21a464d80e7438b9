// The cloud service's stand-in: `serve` runs the service; the other commands go to the running service, or to the
// store while none runs (see docs/cloud-service.md).

#include "files/fileservice.h"
#include "login/loginsession.h"
#include "os/filemodes.h"
#include "os/paths.h"
#include "os/quitsignalwatcher.h"
#include "service/cloudservice.h"
#include "service/commands.h"
#include "service/controlchannel.h"
#include "store/cloudstore.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

constexpr int UsageError = 2;

// What a command does while no service runs.
commands::Result runOnStore(const QJsonObject &request)
{
    CloudStore store;
    if (!store.open())
        return commands::Result::failure(store.isDamaged() ? store.lastError()
                                                           : QStringLiteral("The store %1 cannot be written: %2")
                                                                 .arg(CloudStore::defaultPath(), store.lastError()));
    LoginSession session(store);
    const QString command = request.value("command").toString();
    qint64 accountId = 0;
    if (command == QLatin1String("account add"))
        return commands::addAccount(store, request);
    if (command == QLatin1String("account remove")) {
        // The login cache of an account that goes must not say that it is signed in.
        std::optional<StoredLogin> open;
        std::optional<StoredAccount> account;
        store.transact([&] {
            open = store.openLogin();
            account = store.accountByName(request.value("name").toString());
            return true;
        });
        if (open && account && open->accountId == account->id)
            session.endStored();
        return commands::removeAccount(store, request, &accountId);
    }
    if (command == QLatin1String("message add"))
        return commands::addMessage(store, request, &accountId);
    if (FileService::isFileCommand(command)) {
        std::optional<StoredLogin> open;
        store.transact([&] {
            open = store.openLogin();
            return true;
        });
        // No shell is connected to hear that a moved file may go: it stays.
        QString moved;
        return FileService::runCommand(store, open ? open->accountId : 0, request, &moved);
    }
    if (command == QLatin1String("logout"))
        return {0, session.endStored() ? QStringLiteral("Signed out.") : QStringLiteral("Nobody is signed in.")};
    return {0, QStringLiteral("The cloud service is not running.")};
}

int runCommand(const QStringList &arguments)
{
    QString error;
    std::optional<QJsonObject> request = commands::parse(arguments, &error);
    if (!request) {
        std::fprintf(stderr, "zcloudservice: %s\n%s", qPrintable(error), qPrintable(commands::usage()));
        return UsageError;
    }
    const QString name = request->value("command").toString();
    QFile input;
    if (name == QLatin1String("account add") && input.open(stdin, QIODevice::ReadOnly))
        (*request)["password"] = commands::passwordFromInput(input.readLine());
    // A message longer than the system lets an argument be comes this way.
    if (name == QLatin1String("message add") && request->value("text") == QLatin1String("-")
        && input.open(stdin, QIODevice::ReadOnly))
        (*request)["text"] = QString::fromUtf8(input.readAll());
    std::optional<commands::Result> result = controlchannel::send(*request);
    if (!result)
        result = runOnStore(*request);
    std::fprintf(result->exitCode == 0 ? stdout : stderr, "%s\n", qPrintable(result->output));
    return result->exitCode;
}

} // namespace

int main(int argc, char **argv)
{
    os::keepCreatedFilesPrivate();
    os::provideRuntimeDir();
    const bool serve = argc == 2 && std::strcmp(argv[1], "serve") == 0;
    // A SIGTERM that comes while the service starts still ends it in order.
    if (serve)
        os::QuitSignalWatcher::holdSignals();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zcloudservice"));
    if (serve) {
        CloudService service;
        return service.run();
    }
    return runCommand(QCoreApplication::arguments().mid(1));
}
