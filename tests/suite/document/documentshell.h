#pragma once

// A stand-in for the shell that a document process talks to: it hears what the process tells the shell and asks it
// to open, recover and close documents.

#include "dozovov/ipc/zipcserverconnection.h"
#include "dozovov/ipc/zipcservertoclientchannel.h"
#include "dozovov/ipc/zlocalserver.h"
#include "idl/zdrovservices.h"
#include "os/x11/embedding.h"
#include "os/x11/windowmessages.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/peer.h"
#include "util/system/windowmessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace test::document {

using namespace ardo::zdrov;

using Client = zdrovservicesCobClient;
using Done = std::function<void()>;
using Text = const std::string &;

constexpr qint32 TabId = qint32(0x80000007);
constexpr int NoAnswer = 99;
// A document that loaded but whose window never took the keyboard.
constexpr int NoKeyboard = 98;

/// What the process has told the shell.
struct Heard : zdrovservicesCobSvNull
{
    void mainWindowAdded(Done, Text, int64_t, int64_t wid, bool, Text) override { windows << wid; }
    void mainWindowDestroyed(Done, Text, int64_t wid) override { windows.removeOne(wid); }
    void subWindowAdded(Done, int64_t wid, int64_t added, Text newTitle, Text, bool, bool, bool) override
    {
        told << "subWindowAdded";
        arrived << QString::fromStdString(newTitle);
        window = wid;
        id = added;
        title = newTitle;
    }
    void subWindowTitleChanged(Done, int64_t, int64_t, Text newTitle) override { title = newTitle; }
    void subWindowDestroyed(Done, Text, int64_t, Text) override { id = 0; }
    void updateBackupRecoverId(Done, int64_t, int64_t, Text fileId, bool) override { recoveryId = fileId; }
    void notFoundDocWhenRecover(Done, int64_t, int32_t docId) override { notFound = docId; }
    void notifyCoopCancelOpenFile(Done, int32_t docId) override { cancelled = docId; }
    void setModal(Done, Text, bool on, bool, int64_t) override
    {
        modal = on;
        modals += on ? 1 : 0;
    }
    void shortcutsActivated(Done, Text key) override { keys << QString::fromStdString(key); }
    void drovMessageBox(Done, int64_t, Text text, int32_t) override
    {
        told << "drovMessageBox";
        message = QString::fromStdString(text);
    }
    void notifyHeartbeat(Done, Text mainType, Text, int32_t, int64_t, int64_t,
                         const std::map<std::string, std::string> &) override
    {
        told << QString::fromStdString(mainType);
    }
    void applicationDestroyed(Done, Text, bool, Text) override { saidGoodbye = true; }
    void subWindowDocAfterSave(Done, int64_t, int64_t, Text, int64_t cloudVersion) override
    {
        ++saves;
        savedFrom << cloudVersion;
    }
    void cloudFielStateChanged(Done, Text, const std::map<std::string, std::string> &info) override
    {
        QMap<QString, QString> state;
        for (const auto &[key, value] : info)
            state.insert(QString::fromStdString(key), QString::fromStdString(value));
        cloudStates << state;
    }

    QList<qint64> windows;
    /// The heartbeats' steps, and which of the documents' arrivals and failures were told in between.
    QStringList told;
    /// The titles of the documents as they arrived, in that order.
    QStringList arrived;
    qint64 window = 0;
    qint64 id = 0;
    std::string title;
    std::string recoveryId;
    qint32 notFound = 0;
    /// The tab whose file the process has said it will not open after all.
    qint32 cancelled = 0;
    bool modal = false;
    /// How many times a question has come up.
    int modals = 0;
    QStringList keys;
    QString message;
    bool saidGoodbye = false;
    int saves = 0;
    /// For each save, the version of its cloud file that it told the shell its changes began from.
    QList<qint64> savedFrom;
    QList<QMap<QString, QString>> cloudStates;
};

/// The least of a shell: it starts the process and embeds its first window.
class Shell : public ZLocalServer
{
public:
    /// Of the documents of \a app: an OFD document's upload is the shell's to ask for, not its process's.
    explicit Shell(const QString &app = QStringLiteral("ardo"))
        : ZLocalServer("test.shell")
    {
        QVERIFY(serve());
        host.resize(900, 500);
        // As the shell does, it tells the window when its own is activated, so that the document takes the keyboard
        // again, and when it is no longer.
        host.installEventFilter(&m_activations);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host, test::Patience));
        // Named as the shell that owns the process's backups, as a shell names itself.
        process.emplace("zdocument", QStringList{"--app=" + app, "--pipe=test.shell", "--prestart=0",
                                                 "--shell-pid=" + QString::number(QCoreApplication::applicationPid())});
        EVENTUALLY(!heard->windows.isEmpty());
        wid = heard->windows.first();
        os::addToSaveSet(wid);
        // The window takes the keyboard once it shows a document, which each load waits for.
        os::postWindowMessage(wid, WindowMessage::AttachToHost, host.winId(), true);
    }

    int open(const QString &path) { return load(&Client::openFiles, &Client::recv_openFiles, path); }
    int recover(const QString &id) { return load(&Client::recoverDocument, &Client::recv_recoverDocument, id); }

    void askToClose(bool saveChanged = true)
    {
        client->queryCloseSubWindow(expect(&Client::recv_queryCloseSubWindow), heard->id, false, saveChanged, {});
    }

    void awaitPrompt() { EVENTUALLY(heard->modal && os::ownerWindow(os::activeWindow()) == host.winId()); }

    /// How long the process took to answer a question that it answers at once, asked one at a time for \a ms: how
    /// long the thread of its windows stood still meanwhile. An answer that does not come counts as test::Patience.
    struct Stalls
    {
        qint64 longest = 0;
        qint64 median = 0;
    };
    Stalls stallsFor(int ms)
    {
        QList<qint64> waits;
        QElapsedTimer all;
        all.start();
        while (all.elapsed() < ms) {
            QElapsedTimer one;
            one.start();
            // Woken by the answer itself, as a wait that polls would add its own steps to the time. The limit goes with
            // the wait: a single shot would stay for its whole time after each answer, and thousands of them coming due
            // at once hold the test up for minutes.
            QEventLoop wait;
            QTimer limit;
            limit.setSingleShot(true);
            QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
            limit.start(test::Patience);
            const QPointer<QEventLoop> waiting(&wait);
            client->queryMainWindowHasSubDialogShow(
                [waiting](Client *) {
                    if (waiting)
                        waiting->quit();
                },
                wid);
            wait.exec();
            waits << one.elapsed();
        }
        std::sort(waits.begin(), waits.end());
        return {waits.last(), waits.at(waits.size() / 2)};
    }

    template <typename Read>
    std::function<void(Client *)> expect(Read read)
    {
        m_answer = NoAnswer;
        return [this, read](Client *replied) { m_answer = int((replied->*read)()); };
    }

    int answer()
    {
        return QTest::qWaitFor([this] { return m_answer != NoAnswer; }, test::Patience)
                   ? std::exchange(m_answer, NoAnswer)
                   : NoAnswer;
    }

    const std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    std::shared_ptr<ZIPCServerConnection> connection;
    std::optional<ZIPCClient<Client>> client;
    QWidget host;
    std::optional<test::Peer> process;
    qint64 wid = 0;

private:
    template <typename Call, typename Read>
    int load(Call call, Read read, const QString &file)
    {
        FileItem item;
        item.id = TabId;
        item.file = file.toStdString();
        (*client.*call)(expect(read), wid, {item}, {});
        const int result = answer();
        if (result == 0 && !QTest::qWaitFor([this] { return os::focusWindow() == os::WindowId(wid); }, test::Patience))
            return NoKeyboard;
        return result;
    }

    std::shared_ptr<ZIPCServerConnection> createConnection(quint32 descriptor) override
    {
        connection = std::make_shared<ZIPCServerConnection>(ZIPCProcessor::create<zdrovservicesAsyncProcessor>(heard),
                                                            descriptor);
        client.emplace(std::make_shared<ZIPCServerToClientChannel>(connection));
        return connection;
    }

    /// Tells the process's window of each change of the host's activation.
    class Activations : public QObject
    {
    public:
        explicit Activations(const qint64 &wid)
            : m_wid(wid)
        {
        }

        bool eventFilter(QObject *, QEvent *event) override
        {
            const QEvent::Type type = event->type();
            if (m_wid && (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate))
                os::postWindowMessage(m_wid, WindowMessage::HostActivated, type == QEvent::WindowActivate, 0);
            return false;
        }

    private:
        const qint64 &m_wid;
    };

    int m_answer = NoAnswer;
    Activations m_activations{wid};
};

void type(const QString &text)
{
    test::xdotool({"type", text});
}

} // namespace test::document
