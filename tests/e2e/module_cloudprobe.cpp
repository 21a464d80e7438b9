// Watches the shell's cloud-service proxy and makes calls through it, as a part of the shell would. It appends what the
// proxy announces to "cloudevents" in the home folder, one line each ("lumoInited", "initFinished", "SocketConnected",
// "SocketDisConnected", "login <user id or ->"); what the proxy announced before the probe watched it, as a login or
// a connection that the shell took up at once, is noted as it begins to watch, as the state that it has reached. It
// takes a request from the file "cloudrequest" and removes that file: "call <method>" makes a lumoIpcCall with itself
// as the receiver, and appends "reply <ok> <ms> <response>" to "cloudreplies" when the reply comes; "login" asks the
// proxy for a login; "watch <file>" begins to watch the proxy now, as a part of the shell made late would, noting into
// that file of the home folder.

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zlumoeventobject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QHash>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int PollMs = 30;

void note(const QString &fileName, const QString &line)
{
    QFile file(QDir::home().filePath(fileName));
    if (file.open(QIODevice::Append))
        file.write(line.toUtf8() + '\n');
}

// Notes what the proxy announces into one file, from the state that it has reached when the watch begins.
class Watcher : public QObject
{
public:
    Watcher(ZCloudSvrProxy *cloud, const QString &fileName, QObject *parent)
        : QObject(parent)
    {
        const auto noting = [fileName](const char *name) { return [fileName, name] { note(fileName, name); }; };
        connect(cloud, &ZCloudSvrProxy::lumoInited, this, noting("lumoInited"));
        connect(cloud, &ZCloudSvrProxy::initFinished, this, noting("initFinished"));
        connect(cloud->lumoEventObject(), &ZLumoEventObject::SocketConnected, this, noting("SocketConnected"));
        connect(cloud->lumoEventObject(), &ZLumoEventObject::SocketDisConnected, this, noting("SocketDisConnected"));
        const auto noteLogin = [cloud, fileName] {
            ZLumoIpcLoginCache login;
            cloud->getUserLoginInfo(&login);
            note(fileName, "login " + (login.isLogined ? login.userID : QString("-")));
        };
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, noteLogin);
        // The shell can have taken up the service's connection and login before the watch began, as it does at once
        // from a service that is signed in already: what was announced then is noted now, in the order announced.
        if (cloud->isLumoInited())
            note(fileName, "lumoInited");
        bool connected = false;
        cloud->lumoEventObject()->checkConnectServerState(connected);
        if (connected) {
            note(fileName, "initFinished");
            note(fileName, "SocketConnected");
        }
        ZLumoIpcLoginCache login;
        cloud->getUserLoginInfo(&login);
        if (login.isLogined)
            noteLogin();
    }
};

class CloudProbe : public QObject
{
    Q_OBJECT

public:
    CloudProbe()
    {
        connect(&m_poll, &QTimer::timeout, this, &CloudProbe::poll);
        m_poll.start(PollMs);
    }

public slots:
    void onReply(bool ok, const QString &id, const ardo::lumo::LumoIpcResult &result)
    {
        const auto found = result.resultMap.find("response");
        const QString response =
            found == result.resultMap.end() ? QString() : QString::fromStdString(found->second).simplified();
        const qint64 elapsed = m_sent.contains(id) ? m_sent.take(id).elapsed() : -1;
        note("cloudreplies", QString("reply %1 %2 %3").arg(int(ok)).arg(elapsed).arg(response));
    }

private:
    void poll()
    {
        ZDrovApplication *application = qobject_cast<ZDrovApplication *>(qApp);
        ZCloudSvrProxy *cloud = application ? application->cloudService() : nullptr;
        if (!cloud)
            return;
        if (!m_cloud) {
            m_cloud = cloud;
            new Watcher(cloud, "cloudevents", this);
        }
        QFile file(QDir::home().filePath("cloudrequest"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray text = file.readAll().trimmed();
        // The test makes the file before it writes the request: an empty one is taken at a later poll.
        if (text.isEmpty())
            return;
        const QStringList request = QString::fromUtf8(text).split(' ');
        file.remove();
        if (request.value(0) == "call") {
            const QString id = cloud->asynCallLumoIpc(request.value(1), {}, {}, this, "onReply");
            m_sent[id].start();
        } else if (request.value(0) == "login") {
            cloud->login(ZCloudSvrProxy::AdType::None, "cloudprobe", {});
        } else if (request.value(0) == "watch" && !request.value(1).isEmpty()) {
            new Watcher(cloud, request.value(1), this);
        }
    }

    QTimer m_poll;
    QPointer<ZCloudSvrProxy> m_cloud;
    QHash<QString, QElapsedTimer> m_sent;
};

} // namespace

class CloudProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "cloudprobe.json")

public:
    QObject *create(const QString &, const QString &) override { return new CloudProbe; }
};

#include "module_cloudprobe.moc"
