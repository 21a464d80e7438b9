// peer_syncstore MODE NAME [MAPSIZE]: keeps settings and takes commands on its input, one a line, with percent-encoded
// arguments: "set KEY VALUE", "remove KEY", "clear", "sync", "value KEY" (prints the value) and "quit"; it answers each
// with a line; after "stop" it stands still (SIGSTOP) at its next write of the file, holding its lock, once it has
// said "stopping". In the mode "async" or "mmap" NAME is a settings file kept by the backend in that mode; in the mode
// "settings" it is the application id of the user "peer", whose settings the manager gives with asynchronous
// flushing, and "sync" commits and waits until the flush thread has written them.

#include "backup/syncsettings/isyncsettingscontroller.h"
#include "backup/syncsettings/isyncsettingsdata.h"
#include "backup/syncsettings/zsyncsettingsmanager.h"
#include "backup/syncstore/zsyncsettingswrapper.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

namespace {

QString decoded(const QString &word)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(word.toLatin1()));
}

void answer(const QString &line)
{
    std::cout << line.toStdString() << std::endl;
}

struct Store
{
    virtual ~Store() = default;
    virtual void setValue(const QString &key, const QString &value) = 0;
    virtual void remove(const QString &key) = 0;
    virtual void clear() = 0;
    virtual bool sync() = 0;
    virtual QString value(const QString &key) = 0;
};

struct BackendStore : Store
{
    BackendStore(const QString &path, const QVariantMap &options)
        : backend(&owner, path, options)
    {
        backend.init();
        backend.attach();
    }

    void setValue(const QString &key, const QString &value) override { backend.setValue(key, value); }
    void remove(const QString &key) override { backend.remove(key); }
    void clear() override { backend.clear(); }
    bool sync() override { return backend.sync(); }
    QString value(const QString &key) override { return backend.value(key, "<none>"); }

    QObject owner;
    ZSyncSettingsWrapper backend;
};

struct ManagedStore : Store
{
    explicit ManagedStore(const QString &appId)
        : controller(ZSyncSettingsManager::instance()->getUserSettings("peer", appId, {{"isAsyncFlush", true}}))
        , data(controller->getSettingsData())
    {
    }

    void setValue(const QString &key, const QString &value) override { data->setValue(key, value); }
    void remove(const QString &key) override { data->remove(key); }
    void clear() override { data->clear(); }
    bool sync() override
    {
        controller->commit();
        ZSyncSettingsManager *manager = ZSyncSettingsManager::instance();
        while (!manager->getPendingSettings().isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        return true;
    }
    QString value(const QString &key) override { return data->value(key, "<none>"); }

    ISyncSettingsController *controller;
    ISyncSettingsData *data;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3)
        return 2;
    const QString mode = arguments.at(1);
    std::unique_ptr<Store> store;
    if (mode == "settings") {
        store = std::make_unique<ManagedStore>(arguments.at(2));
    } else {
        const bool mapped = mode == "mmap";
        store = std::make_unique<BackendStore>(arguments.at(2),
                                               QVariantMap{{"isUseMMap", mapped},
                                                           {"isAsyncFlush", !mapped},
                                                           {"defaultMMapFileSize", arguments.value(3, "0").toInt()}});
    }
    answer("ready");

    std::string input;
    while (std::getline(std::cin, input)) {
        const QStringList words = QString::fromStdString(input).split(' ');
        const QString command = words.value(0);
        if (command == "set") {
            store->setValue(decoded(words.value(1)), decoded(words.value(2)));
            answer("ok");
        } else if (command == "remove") {
            store->remove(decoded(words.value(1)));
            answer("ok");
        } else if (command == "clear") {
            store->clear();
            answer("ok");
        } else if (command == "sync") {
            answer(store->sync() ? "ok" : "failed");
        } else if (command == "stop") {
            static bool stopping = false;
            stopping = true;
            ZSyncSettingsWrapper::setBeforeWrite([] {
                if (!std::exchange(stopping, false))
                    return;
                answer("stopping");
                std::raise(SIGSTOP);
            });
            answer("ok");
        } else if (command == "value") {
            answer(QString::fromLatin1(store->value(decoded(words.value(1))).toUtf8().toPercentEncoding()));
        } else if (command == "quit") {
            // Quitting through the event loop runs what the store does at the application's end.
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
