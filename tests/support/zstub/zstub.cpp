// A signed program that stands in for the suite's setup programs and installers in tests. Each run appends its
// arguments, as a JSON array on one line, to <self>.ran, then does what <self>.json says:
//
//     {"values": {"Software/Tolvane/Rizoze/6.0/zpacket/usersetting": {"InstallState": 0}},
//      "mutex": "Global\\name", "holdMs": 2000, "exitCode": 0}
//
// The values go to the user hive; the mutex is held for the time given.

#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QString self = os::executablePath();

    QFile ran(self + ".ran");
    if (ran.open(QFile::WriteOnly | QFile::Append))
        ran.write(QJsonDocument(QJsonArray::fromStringList(QCoreApplication::arguments().mid(1)))
                      .toJson(QJsonDocument::Compact)
                  + '\n');
    ran.close();

    QFile script(self + ".json");
    const QJsonObject what =
        script.open(QFile::ReadOnly) ? QJsonDocument::fromJson(script.readAll()).object() : QJsonObject();
    const QJsonObject keys = what.value("values").toObject();
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        // JSON has only one kind of number; a whole one is stored as the int that the shell reads.
        QVariantMap values = key.value().toObject().toVariantMap();
        for (QVariant &value : values) {
            const bool number = value.type() == QVariant::Double || value.type() == QVariant::LongLong;
            if (number && value.toDouble() == double(value.toInt()))
                value = value.toInt();
        }
        os::Registry(os::Hive::User, key.key()).setValues(values);
    }
    if (const QString name = what.value("mutex").toString(); !name.isEmpty()) {
        os::NamedMutex mutex(name);
        mutex.lock();
        QThread::msleep(ulong(what.value("holdMs").toInt()));
    }
    return what.value("exitCode").toInt();
}
