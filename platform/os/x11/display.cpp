#include "display.h"

#include <QByteArray>

#include <xcb/xcb.h>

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

} // namespace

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
    // as the toolkit does next. So the first connection stays open until the process ends.
    static xcb_connection_t *keptOpen = nullptr;
    if (keptOpen)
        xcb_disconnect(connection);
    else
        keptOpen = connection;
    return {};
}

} // namespace os
