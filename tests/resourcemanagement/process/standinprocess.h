/*
 * Plays a document process for the tests of the process manager. The launcher runs the script at
 * documentProgram(), which gives the proxy a real pid to watch, stop and kill, while
 * StandInConnection speaks the IPC protocol from the test itself. Install the script before the
 * proxy creates the process. Requests notes what the shell asks, and the test sends the answers
 * and announcements when it chooses; settle() is the point at which both sides have caught up.
 */
#pragma once

#include "dozovov/ipc/zipcclientchannel.h"
#include "idl/zdrovservices.h"
#include "launcherhost/launcherhost.h"
#include "os/process.h"
#include "pages/model/zdrovpage.h"
#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/shellapplication.h"

#include <QDir>
#include <QTest>

// A document process in two halves, so that a test decides the order of events: the process is a script that only
// exists, and its connection is served in the test's own process.
namespace test {

inline QString documentProgram()
{
    return QDir::home().filePath("document");
}

/// A command that lasts as long as the test does.
inline QByteArray stayAlive()
{
    // exec puts tail in the shell's place, so the launched pid is the one that lives on, and --pid
    // ends tail once the test process is gone.
    return "exec tail -f /dev/null --pid=" + QByteArray::number(QCoreApplication::applicationPid());
}

inline void installDocumentProgram(const QByteArray &commands = stayAlive())
{
    // Removed first, so that a shell still reading an earlier script keeps its old file and the
    // new one starts afresh.
    QFile::remove(documentProgram());
    writeFile(documentProgram(), "#!/bin/sh\n" + commands + '\n');
    QFile::setPermissions(documentProgram(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

inline LauncherHost &launcher()
{
    static LauncherHost host(documentProgram());
    return host;
}

inline ZDrovClientProcessManager *processManager()
{
    return drovApp->resourceManager()->clientProcessMgr();
}

/// Returns when the process is gone, without running the event loop.
inline void killProcess(const ZDrovClientProcessProxy *proxy)
{
    const auto process = os::Process::open(proxy->clientPid());
    if (process && process->id() != QCoreApplication::applicationPid() && process->kill())
        process->wait(Patience);
}

class StandInConnection
{
public:
    struct Requests : ardo::zdrov::zdrovservicesCobSvNull
    {
        void transmitCommandline(std::function<void()>, const std::string &) override { ++commandLines; }
        void queryQuit(std::function<void()>) override { ++quits; }
        void newMainwindow(std::function<void()>, int64_t pageId) override { pageIds << pageId; }
        void querySuspend(std::function<void(const bool &)> answer, bool suspend, int64_t) override
        {
            suspensions << suspend;
            // Kept uncalled, so the test decides when the answer goes out; a later question
            // replaces it.
            answerSuspension = answer;
        }

        int commandLines = 0;
        int quits = 0;
        QList<qint64> pageIds;
        QList<bool> suspensions;
        std::function<void(const bool &)> answerSuspension;
    };

    explicit StandInConnection(const ZDrovClientProcessProxy *proxy)
        : m_appName(ZDrovPage::pageTypeToAppName(proxy->type()).toStdString())
    {
        // The processor is in place before the connection opens, so the first request already
        // finds its handler.
        m_channel->setServiceProcessor(ZIPCProcessor::create<ardo::zdrov::zdrovservicesAsyncProcessor>(requests));
        QVERIFY(m_channel->connectToServer(processManager()->getPipeToken(), Patience));
        m_client.applicationConnected(ignoreReply, m_appName, {});
    }

    void addWindow(qint64 pageId, qint64 wid)
    {
        m_client.mainWindowAdded(ignoreReply, m_appName, pageId, wid, true, {});
    }
    void destroyWindow(qint64 wid) { m_client.mainWindowDestroyed(ignoreReply, m_appName, wid); }
    void announceEnd() { m_client.applicationDestroyed(ignoreReply, m_appName, false, {}); }
    void close() { m_channel->disconnectFromServer(); }

    /// Lets each side handle all that the other has sent so far, and what that leads to.
    void settle()
    {
        // One answer shows that the shell has read what was sent before it; the further rounds
        // cover what the handlers of either side send in turn.
        for (int round = 0; round < 3; ++round) {
            // Shared with the callback, which may still run after a wait that timed out.
            const auto answered = std::make_shared<bool>();
            m_client.clientConnected([answered](auto *) { *answered = true; });
            QVERIFY(QTest::qWaitFor([answered] { return *answered; }, Patience));
        }
    }

    const std::shared_ptr<Requests> requests = std::make_shared<Requests>();

private:
    static void ignoreReply(ardo::zdrov::zdrovservicesCobClient *) {}

    const std::string m_appName;
    const std::shared_ptr<ZIPCClientChannel> m_channel = std::make_shared<ZIPCClientChannel>();
    ZIPCClient<ardo::zdrov::zdrovservicesCobClient> m_client{m_channel};
};

} // namespace test
