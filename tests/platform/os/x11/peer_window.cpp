// A process with one window that plays the host or the embedded client. It takes commands on its input and answers each
// with a line; the test asks it for its state, and sends it window messages.

#include "peer_window.h"

#include "os/x11/embeddedwindow.h"
#include "os/x11/embedding.h"
#include "os/x11/focusproxy.h"
#include "os/x11/windowmessages.h"
#include "os/x11/windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QThread>
#include <QVBoxLayout>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <utility>

#include <unistd.h>

namespace {

// Stands for the embedded program. Window messages are taken in nativeEvent before the line edit
// sees them, and what serve returns goes back to the sender as the answer; keys take the usual way
// into the text.
class Client : public QLineEdit
{
public:
    // Messages without a case of their own, as number, wParam and lParam: Note with 0xFFFFFFFF and
    // -1 is kept as "2007:4294967295:-1".
    QStringList received;

protected:
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override
    {
        const os::WindowMessage *incoming = os::windowMessage(eventType, message);
        if (incoming)
            *result = serve(*incoming);
        // True only for a window message, which ends its handling here; the toolkit goes on with
        // all other events.
        return incoming;
    }

private:
    long serve(const os::WindowMessage &message)
    {
        switch (message.message) {
        case Attach:
            return m_embedding->attach(message.wParam);
        case Fit:
            m_embedding->fit();
            return 0;
        case TakeFocus:
            return m_embedding->takeFocus();
        case Add:
            // The first parameter is read as signed, so both may be negative: 5 and -12 give -7.
            return qint32(message.wParam) + message.lParam;
        case CallBack:
            // Posted before the send, so that the Note is already under way when the Add arrives:
            // the test checks that a waiting sender serves the Add first.
            os::postWindowMessage(message.wParam, Note);
            return os::sendWindowMessage(message.wParam, Add, 0, message.lParam).value;
        case Stall:
            // Sleeps in the thread of the event loop, so nothing else is served meanwhile and the
            // answer comes late.
            QThread::msleep(message.wParam);
            return 0;
        case Die:
            // Ends without an answer and without clean-up; the sender can learn of it only from
            // the loss of the window.
            std::_Exit(1);
        case Stop:
            ::raise(SIGSTOP);
            // Reached only after SIGCONT, so this answer may come long after the sender has given
            // up.
            return 0;
        case os::CopyDataMessage:
            // The sum covers both the number and the bytes, so a right answer shows that both
            // arrived whole.
            return message.wParam + qChecksum(message.data, message.data.size());
        default:
            received << QStringLiteral("%1:%2:%3").arg(message.message).arg(message.wParam).arg(message.lParam);
            return 0;
        }
    }

    os::EmbeddedWindow *m_embedding = new os::EmbeddedWindow(this);
};

// Stands for the host: a text field for its own typing, above a container into which clients are
// embedded. The commands change its members, and the proxy's callback reads them anew at each
// call.
class Host : public QWidget
{
public:
    Host()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(field);
        layout->addWidget(container, 1);
        container->setAttribute(Qt::WA_NativeWindow);
        proxy = new os::FocusProxy(winId(), this);
        // The awaited client takes the keys once it is embedded, or once it is ready after that.
        proxy->setKeyRecipient([this] {
            // A client that sits elsewhere, or is marked unready, is reported as 0; together with
            // awaiting, that makes the keys wait for it.
            const bool embedded = awaited && !unready && os::parentWindow(awaited) == container->winId();
            return os::FocusProxy::KeyRecipient{embedded ? awaited : 0, awaiting};
        });
        resize(400, 300);
        field->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only counts: the event goes on to the field as usual.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            ++escapes;
        return QWidget::eventFilter(watched, event);
    }

    QLineEdit *field = new QLineEdit;
    int escapes = 0;
    QWidget *container = new QWidget;
    // Null after "dropProxy", so no command that uses the proxy may follow that one.
    os::FocusProxy *proxy = nullptr;
    os::WindowId awaited = 0;
    bool awaiting = false;
    bool unready = false;
};

// Gives exactly one answer for each command, as the test waits for a line each time: a value where
// there is one, otherwise "done".
QString runAsHost(Host &host, const QStringList &command)
{
    const QString &name = command.first();
    if (name == "embed") {
        const os::WindowId client = command.at(1).toULongLong();
        // The save set comes first: through it the X server hands the client's window back to the
        // root window, rather than destroying it, when the host's connection ends.
        return QString::number(os::addToSaveSet(client)
                               && os::sendWindowMessage(client, Attach, host.container->winId()).value);
    }
    if (name == "resize") {
        host.resize(command.at(1).toInt(), command.at(2).toInt());
    } else if (name == "dropProxy") {
        delete std::exchange(host.proxy, nullptr);
    } else if (name == "focus") {
        host.proxy->takeFocus();
    } else if (name == "hold") {
        return QString::number(host.proxy->grabKeys());
    } else if (name == "release") {
        host.proxy->releaseKeys();
    } else if (name == "holdEscape") {
        return QString::number(host.proxy->grabEscape());
    } else if (name == "releaseEscape") {
        host.proxy->releaseEscape();
    } else if (name == "escapes") {
        QGuiApplication::sync();
        return QString::number(host.escapes);
    } else if (name == "active") {
        return QString::number(host.isActiveWindow());
    } else if (name == "await") {
        host.awaited = command.at(1).toULongLong();
        host.awaiting = true;
        // value() gives an empty string when the third word is left out, where at() would be out
        // of range.
        host.unready = command.value(2) == "unready";
    } else if (name == "ready") {
        host.unready = false;
    } else if (name == "giveup") {
        host.awaiting = false;
    } else if (name == "text") {
        // What the display has sent so far has arrived.
        QGuiApplication::sync();
        // The sign keeps the answer to an empty field from being an empty line.
        return '=' + host.field->text();
    }
    return "done";
}

} // namespace

// Prints the number of its window as the first line, then answers commands from the event loop, so
// that window messages are served between them.
int main(int argc, char **argv)
{
    // Without this, the native container would make its sibling, the text field, a native window
    // too.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    os::enableWindowMessages();

    Client client;
    const auto host = QApplication::arguments().contains("host") ? std::make_unique<Host>() : nullptr;
    if (host)
        host->show();
    const WId window = host ? host->container->winId() : client.winId();
    // The server must know the window before its number is told: requests from another process
    // have no fixed order with those still unsent here.
    QGuiApplication::sync();
    std::cout << window << std::endl;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        // The end of the input means that the test is gone, and ends the process with it.
        if (!std::getline(std::cin, line))
            std::_Exit(0);
        const QStringList command = QString::fromStdString(line).split(' ');
        const QString answer = host                        ? runAsHost(*host, command)
                               : command.first() == "text" ? '=' + client.text()
                                                           : '=' + client.received.join(' ');
        // endl also flushes; in a buffer, the answer would leave the test waiting.
        std::cout << answer.toStdString() << std::endl;
    });
    return QApplication::exec();
}
