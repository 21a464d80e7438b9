#pragma once

#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/ipc/zipcprocessor.h"
#include "os/x11/windowmessages.h"
#include "resourcemanagement/process/standinprocess.h"
#include "support/eventually.h"
#include "util/system/windowmessage.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace test {

/// Answers every call with the exception for a method that it does not know, which the caller cannot read as a reply.
class RefusingProcessor : public ardo::zdrov::zdrovservicesAsyncProcessor
{
public:
    using zdrovservicesAsyncProcessor::zdrovservicesAsyncProcessor;

    void dispatchCall(std::function<void(bool)> done, apache::thrift::protocol::TProtocol *in,
                      apache::thrift::protocol::TProtocol *out, const std::string &, int32_t sequence) override
    {
        zdrovservicesAsyncProcessor::dispatchCall(done, in, out, "unknown", sequence);
    }
};

/// The writer's end of its channel to the shell, served in the test's own process by a fake writer that the test
/// scripts. Calls through it are the writer's calls to the shell.
class WriterChannel
{
public:
    using Shell = ZIPCClient<ardo::zdrov::zdrovservicesCobClient>;

    /// Waits until the shell has launched the writer, then connects as the writer does, with \a writer answering the
    /// shell's calls.
    void connectWriter(std::shared_ptr<ardo::zdrov::zdrovservicesCobSvIf> writer)
    {
        BECOMES(process()->status(), ZDrovClientProcessProxy::StatusStarting);
        m_channel = std::make_shared<ZIPCClientChannel>();
        m_channel->setServiceProcessor(
            ZIPCProcessor::create<ardo::zdrov::zdrovservicesAsyncProcessor>(std::move(writer)));
        QVERIFY(m_channel->connectToServer(processManager()->getPipeToken(), Patience));
        m_shell.emplace(m_channel);
        m_shell->applicationConnected([](auto *) {}, "ardo", {});
    }

    /// Announces the writer's window \a wid, as its start does, and waits until \a page holds it.
    void showWindow(const QPointer<ZDrovArdoPage> &page, qint64 wid)
    {
        m_shell->mainWindowAdded([](auto *) {}, "ardo", 0, wid, true, {});
        BECOMES(qint64(page->containedWindow()), wid);
    }

    /// Tells \a page that the writer's window \a wid has attached, and waits until the page no longer loads.
    static void attachWindow(const QPointer<ZDrovArdoPage> &page, qint64 wid)
    {
        os::postWindowMessage(page->clientWidget()->winId(), quint32(WindowMessage::AttachFinished), quint32(wid));
        EVENTUALLY(!page->isLoading());
    }

    /// Kills the writer's process and waits until the shell has let it go and \a page, if it is left, no longer loads.
    void killWriter(const QPointer<ZDrovArdoPage> &page)
    {
        killProcess(process());
        if (m_channel)
            std::exchange(m_channel, {})->disconnectFromServer();
        BECOMES(process()->status(), ZDrovClientProcessProxy::StatusNone);
        BECOMES(process()->ghostDesc(), 0);
        EVENTUALLY(!page || !page->isLoading());
    }

    /// Lets the shell handle all that the writer has sent, and the reverse, in \a rounds round trips.
    void settle(int rounds)
    {
        for (int round = 0; round < rounds; ++round) {
            const auto answered = std::make_shared<bool>();
            m_shell->clientConnected([answered](auto *) { *answered = true; });
            EVENTUALLY(*answered);
        }
    }

    /// From now on the writer answers no call of the shell in a way that the shell can read.
    void refuseEveryCall(std::shared_ptr<ardo::zdrov::zdrovservicesCobSvIf> writer)
    {
        m_channel->setServiceProcessor(ZIPCProcessor::create<RefusingProcessor>(std::move(writer)));
    }

    bool isConnected() const { return bool(m_channel); }
    Shell *operator->() { return m_shell.operator->(); }

private:
    static ZDrovClientProcessProxy *process() { return processManager()->getClientProcessProxy(ZDrovPage::pageArdo); }

    std::shared_ptr<ZIPCClientChannel> m_channel;
    std::optional<Shell> m_shell;
};

} // namespace test
