/*
 * Connects the shell to a running exam host over one IPC channel. connectToServer() looks for a
 * host's mutex, builds the channel with its notify handler and request processor on first use, and
 * then connects. Handler turns the channel's callbacks into this object's signals, and
 * sigConnected leads back to onConnected(), which sets the preview mode.
 */
#include "zardoexamclientprocess.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/ipc/zipcclientchannel.h"
#include "examhost.h"
#include "idl/zardoexamservicescode.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/namedmutex.h"
#include "util/system/servicecode.h"
#include "zexamservicesclienthandler_p.h"
#include "zrt/settings.h"

namespace {

constexpr int ConnectTimeoutMs = 3000;

void log(const QString &message)
{
    ZxLoggerLite::writeInfo("ZArdoExamClientProcess", message);
}

IZardoExamServicesCode *examServicesCode()
{
    return serviceCode<IZardoExamServicesCode>(QStringLiteral("zardoexamservices"), ZardoExamServicesCodeEntry);
}

bool isHostRunning()
{
    // One existing mutex is enough, whichever kind of host holds it.
    return std::any_of(std::begin(examhost::InstanceMutexes), std::end(examhost::InstanceMutexes),
                       os::NamedMutex::exists);
}

class Handler : public ZChannelNotifyHandler
{
public:
    explicit Handler(ZArdoExamClientProcess *client)
        : m_client(client)
    {
    }

    void onConnected() override
    {
        log("IPC onStateChanged Connected");
        emit m_client->sigConnected();
    }

    void onDisconnected() override
    {
        log("IPC onStateChanged Disconnected");
        emit m_client->sigDisconnected();
    }

    void onError(LocalSocketError error) override
    {
        log(QString("IPC onStateChanged onError LocalSocketError: %1").arg(int(error)));
        emit m_client->sigConnectingError(error);
    }

private:
    ZArdoExamClientProcess *const m_client;
};

} // namespace

ZArdoExamClientProcess::ZArdoExamClientProcess(QObject *parent)
    : QObject(parent)
{
    // Connected once for the object's life, so a later reconnection over the same channel sets the
    // preview mode again.
    connect(this, &ZArdoExamClientProcess::sigConnected, this, &ZArdoExamClientProcess::onConnected);
}

void ZArdoExamClientProcess::connectToServer()
{
    if (!isHostRunning())
        return;
    // m_channel is set only once the code is loaded. A failed load leaves it null and is tried
    // again at the next call, while a finished channel is kept and reused after a disconnection.
    if (!m_channel) {
        // The service's code is loaded with the first host that the shell meets.
        IZardoExamServicesCode *code = examServicesCode();
        if (!code) {
            ZxLoggerLite::writeError("ZArdoExamClientProcess",
                                     "cannot serve the exam host: the exam service's code cannot be loaded");
            return;
        }
        m_channel = std::make_shared<ZIPCClientChannel>(std::make_shared<Handler>(this));
        m_channel->setServiceProcessor(code->createProcessor(std::make_shared<ZExamServicesClientHandler>(this)));
    }
    if (m_channel->good())
        return;
    m_channel->connectToServer(examhost::ServerName, ConnectTimeoutMs);
    log(", connect To Server");
}

void ZArdoExamClientProcess::onConnected()
{
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    // The mutex is checked again because the host that answered may be of a kind that does not
    // score; the window then keeps its mode. A missing setting counts as not scoring.
    if (window && os::NamedMutex::exists(examhost::InstanceMutexes[0]))
        window->setPreviewMode(zrt::ZPluginsSettings().value("ardoexam/inScoring", false).toBool());
}
