#pragma once

#include "os/paths.h"
#include "os/process.h"
#include "servedcloud.h"
#include "support/files.h"
#include "support/http.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"

#include <QDir>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <memory>

#include <unistd.h>

// What the tests of a killed cloud service's port share: whoever listens there next, and what the shell logs of it.

namespace test {

// A user that owns nothing here.
constexpr uid_t OtherUser = 65534;

inline const QString ServiceGone = QStringLiteral("the connection to the cloud service has ended");

/// Has \a server listen at \a port of \a address as \a user, once nothing else holds the port: the kernel's tables
/// name the user whose identity made the socket.
inline bool listenAs(QTcpServer &server, uid_t user, const QHostAddress &address, quint16 port)
{
    const uid_t self = ::geteuid();
    return listenWhenFree(server, [&] {
        if (user != self && ::seteuid(user) != 0)
            return false;
        const bool listening = server.listen(address, port);
        if (user != self && ::seteuid(self) != 0)
            qFatal("cannot become the test's own user again");
        return listening;
    });
}

/// Listens at a port of 127.0.0.1, or of another address, as a user, and counts the connections that
/// it takes, keeping the first line of what each asks and answering nothing.
class Listener : public QObject
{
public:
    Listener(quint16 port, uid_t user, const QHostAddress &address = QHostAddress::LocalHost)
    {
        listenAs(m_server, user, address, port);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                m_asked.append(QString());
                const int index = m_asked.size() - 1;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, index] {
                    m_asked[index] += QString::fromLatin1(socket->readAll());
                    if (m_asked[index].contains("\r\n\r\n"))
                        socket->abort();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool isListening() const { return m_server.isListening(); }

    // "<count>: <first line of each>", so that a failure says who asked.
    QString connections() const
    {
        QStringList lines;
        for (const QString &asked : m_asked)
            lines << asked.simplified();
        return QString("%1: %2").arg(m_asked.size()).arg(lines.join(" | "));
    }

private:
    QTcpServer m_server;
    QStringList m_asked;
};

// Whoever would listen at a killed service's port: another user where the test may become one, and at every address
// of the machine, so that each spelling of it would reach the listener.
inline std::unique_ptr<Listener> listenAtEveryAddress(quint16 port)
{
    return std::make_unique<Listener>(port, ::geteuid() == 0 ? OtherUser : ::geteuid(), QHostAddress::Any);
}

inline int linesOf(const test::SuiteRun &run, const QString &text)
{
    return test::shellLines(run, text).size();
}

inline QString browserLink(const QUrl &address)
{
    return "plugin://pageBrowser?" + QString::fromLatin1(address.toEncoded().toBase64());
}

// What the web module logs for each request to a port where the service's pages were: refused while no service runs,
// moved to the running service's origin once one does.
inline QString refused(const QUrl &origin)
{
    return QString("refused http://127.0.0.1:%1/").arg(origin.port());
}

// What it logs for a page's own request there, which is not a navigation: the engine may ask about one only after it
// has followed a redirect to it.
inline QString keptFromPage(const QUrl &origin)
{
    return QString("kept from the page the answer to its request for http://127.0.0.1:%1/").arg(origin.port());
}

inline QString moved(const QUrl &origin)
{
    return QString("moved http://127.0.0.1:%1/").arg(origin.port());
}

// Right-clicks the tab and refreshes it from its menu.
inline bool refreshTab(const test::SuiteRun &run, const QString &title)
{
    return run.click("ZDrovTab", title, Qt::RightButton) && run.click("MenuItem", "Refresh Page");
}

// Kills the cloud service that the test started, as a crash would, and waits until it has ended.
[[nodiscard]] inline bool killService(QProcess &service)
{
    test::signalProcess(service, SIGKILL);
    return service.waitForFinished(Patience);
}

// Has a cloud service run again, the one that the shell may have started meanwhile or else the user's own `serve`, and
// waits until it is the run's only one and the switches record its address for \a key at a port other than \a old's.
[[nodiscard]] inline bool serveElsewhere(SuiteRun &run, OwnProcess &service, const QUrl &old,
                                         const QString &key = QStringLiteral("root"))
{
    if (run.processes("serve").isEmpty())
        service = serveCloud(run);
    return QTest::qWaitFor(
        [&] { return run.processes("serve").size() == 1 && QUrl(recordedServerAddress(key)).port() != old.port(); },
        Patience);
}

/// Answers every request with a redirect to one address, as a page of another server of this machine may: "302 Found",
/// or another status such as "307 Temporary Redirect", which keeps a form's method and body.
class Redirector : public QObject
{
public:
    explicit Redirector(const QUrl &target, const QByteArray &status = "302 Found")
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this, target, status] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket, target, status] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 " + status + "\r\nLocation: " + target.toEncoded()
                                  + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl url(const QString &path = QStringLiteral("/jump")) const
    {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

private:
    QTcpServer m_server;
};

// What the work area has recorded of the run's windows, which the next start after a crash brings back.
inline QByteArray workAreaRecords()
{
    QByteArray records;
    for (const QFileInfo &record : QDir(os::dataDir() + "/workarea").entryInfoList({"*.json"}, QDir::Files))
        records += readFile(record.filePath());
    return records;
}

// Kills every program of the run, the shell and any cloud service among them, as a crash of the user's session would,
// and waits until none is left. A program that one of them started just as the others were killed is killed too.
inline bool killEveryProgram(const SuiteRun &run)
{
    QList<qint64> programs;
    // A killed program leaves the list as soon as its memory has gone, but counts as running, to the next start's
    // look for a crashed run, until its last thread has ended.
    return QTest::qWaitFor(
        [&] {
            const QList<qint64> running = run.processes();
            for (const qint64 pid : running) {
                signalProcessId(pid, SIGKILL);
                if (!programs.contains(pid))
                    programs.append(pid);
            }
            return running.isEmpty() && std::none_of(programs.begin(), programs.end(), [](qint64 pid) {
                       return os::isProcessAlive(pid);
                   });
        },
        Patience);
}

} // namespace test
