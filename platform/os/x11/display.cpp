#include "display.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <utility>

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace os {
namespace {

// The toolkit reads its own options with one dash or two.
QByteArray optionValue(int argc, char **argv, const QByteArray &name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == '-' + name || argument == "--" + name)
            return argv[i + 1];
    }
    return {};
}

QString connectionProblem(int error, const QString &display)
{
    switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return QStringLiteral("\"%1\" is not the name of an X display").arg(display);
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return QStringLiteral("the X display \"%1\" has no such screen").arg(display);
    default:
        return QStringLiteral("the X display \"%1\" cannot be reached or refuses the connection").arg(display);
    }
}

// Whether the display answers a question of the connection in time. An unanswered question is given up, and its late
// answer dropped when it comes.
bool answers(xcb_connection_t *connection, int timeoutMs)
{
    const unsigned int question = xcb_get_input_focus(connection).sequence;
    xcb_flush(connection);
    const QDeadlineTimer deadline(timeoutMs);
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        void *answer = nullptr;
        xcb_generic_error_t *error = nullptr;
        const bool answered = xcb_poll_for_reply(connection, question, &answer, &error);
        std::free(answer);
        std::free(error);
        // A display that has gone holds nobody.
        if (answered || xcb_connection_has_error(connection))
            return true;
        if (deadline.hasExpired() || (::poll(&readable, 1, int(deadline.remainingTime())) < 0 && errno != EINTR))
            break;
    }
    xcb_discard_reply(connection, question);
    return false;
}

// The display check's connection; see displayProblem.
xcb_connection_t *checkConnection = nullptr;

} // namespace

bool displayServesClients(int timeoutMs)
{
    static std::mutex mutex;
    static xcb_connection_t *connection = nullptr;
    const std::lock_guard guard(mutex);
    if (!connection) {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return true;
        connection = xcb_connect(nullptr, nullptr);
    }
    if (xcb_connection_has_error(connection))
        return true;
    // The connection asks for no events, but the server sends some to every client.
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection))
        std::free(event);
    // The server carries out the requests of one client after another, each time of those that have some waiting. A
    // request to hold the display that a client sent just before it stopped may still wait behind the first question;
    // the second, asked once the first is answered, then waits behind it.
    return answers(connection, timeoutMs) && answers(connection, timeoutMs);
}

QString displayProblem(int argc, char **argv)
{
    QByteArray platform = optionValue(argc, argv, "platform");
    if (platform.isEmpty())
        platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return {};

    QByteArray display = optionValue(argc, argv, "display");
    if (display.isEmpty())
        display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("no X display is set (DISPLAY is empty)");

    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    if (const int error = xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return connectionProblem(error, QString::fromLocal8Bit(display));
    }
    // An X server that has no other client resets when this one leaves, and hangs up on those that connect meanwhile,
    // as the toolkit does next. So the first connection stays open until closeDisplayCheck().
    if (checkConnection)
        xcb_disconnect(connection);
    else
        checkConnection = connection;
    return {};
}

void closeDisplayCheck()
{
    if (checkConnection)
        xcb_disconnect(std::exchange(checkConnection, nullptr));
}

} // namespace os
