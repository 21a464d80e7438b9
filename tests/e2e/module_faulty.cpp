// Makes a program fault in a function of a known name once the file "fault-<its process id>" is in the home folder.

#include <QCoreApplication>
#include <QDir>
#include <QGenericPlugin>
#include <QTimer>

namespace {

[[gnu::noinline]] void writeToNowhere()
{
    volatile int *volatile nowhere = nullptr;
    *nowhere = 1;
}

} // namespace

class FaultyPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "faulty.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        auto *timer = new QTimer;
        connect(timer, &QTimer::timeout, [] {
            if (QDir::home().exists(QString("fault-%1").arg(QCoreApplication::applicationPid())))
                writeToNowhere();
        });
        QMetaObject::invokeMethod(
            timer, [timer] { timer->start(50); }, Qt::QueuedConnection);
        return timer;
    }
};

#include "module_faulty.moc"
