#include "desktop.h"

#include "support/files.h"
#include "support/peer.h"
#include "support/virtualscreen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <csignal>
#include <cstdlib>
#include <utility>

#include <unistd.h>
#include <xcb/xcb.h>

namespace test {

namespace {

/// Since the display had the last press of the left button.
QElapsedTimer &sinceLeftPress()
{
    static QElapsedTimer timer;
    return timer;
}

/// The process that a window, or the nearest of its ancestors that says so, belongs to; 0 where none says.
pid_t windowProcess(xcb_connection_t *server, xcb_window_t window)
{
    const auto atomReply = xcb_intern_atom_reply(server, xcb_intern_atom(server, true, 11, "_NET_WM_PID"), nullptr);
    const xcb_atom_t atom = atomReply ? atomReply->atom : XCB_ATOM_NONE;
    std::free(atomReply);
    while (atom != XCB_ATOM_NONE && window != XCB_WINDOW_NONE) {
        xcb_get_property_reply_t *const property = xcb_get_property_reply(
            server, xcb_get_property(server, false, window, atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        const pid_t pid = property && xcb_get_property_value_length(property) == 4
                              ? pid_t(*static_cast<const quint32 *>(xcb_get_property_value(property)))
                              : 0;
        std::free(property);
        if (pid)
            return pid;
        xcb_query_tree_reply_t *const tree = xcb_query_tree_reply(server, xcb_query_tree(server, window), nullptr);
        window = tree && tree->parent != tree->root ? tree->parent : XCB_WINDOW_NONE;
        std::free(tree);
    }
    return 0;
}

/// Whether a process has stopped, as the kernel tells of it.
bool hasStopped(pid_t pid)
{
    // "pid (name) state ...": the name may hold anything, up to the last parenthesis.
    const QByteArray status = readFile(QString("/proc/%1/stat").arg(pid));
    const int nameEnd = status.lastIndexOf(')');
    return nameEnd >= 0 && status.mid(nameEnd + 2, 1) == "T";
}

} // namespace

QString xdotool(const QStringList &arguments)
{
    return Peer::output(QStandardPaths::findExecutable("xdotool"), arguments);
}

QMargins frameMargins(quint32 window)
{
    // "_NET_FRAME_EXTENTS = left, right, top, bottom", or a line without a value.
    const QString line = Peer::output(QStandardPaths::findExecutable("xprop"),
                                      {"-id", QString::number(window), "-notype", "_NET_FRAME_EXTENTS"});
    const QStringList values = line.section('=', 1).split(',');
    QVector<int> sides;
    for (const QString &value : values) {
        bool number = false;
        sides << value.trimmed().toInt(&number);
        if (!number)
            return {};
    }
    return sides.size() == 4 ? QMargins(sides[0], sides[2], sides[1], sides[3]) : QMargins();
}

QString windowProperty(quint32 window, const QString &name)
{
    const QString line =
        Peer::output(QStandardPaths::findExecutable("xprop"), {"-id", QString::number(window), "-notype", name});
    return line.contains('=') ? line.section('=', 1).trimmed() : QString();
}

void movePointer(QPoint globalPosition)
{
    const QPoint pixel = globalPosition * qApp->devicePixelRatio();
    xdotool({"mousemove", QString::number(pixel.x()), QString::number(pixel.y())});
}

void click(QPoint globalPosition, Qt::MouseButton button)
{
    movePointer(globalPosition);
    xdotool({"click", button == Qt::LeftButton ? "1" : button == Qt::MiddleButton ? "2" : "3"});
    if (button == Qt::LeftButton)
        sinceLeftPress().start();
}

void click(const QWidget *widget, Qt::MouseButton button)
{
    click(widget->mapToGlobal(widget->rect().center()), button);
}

void drag(QPoint from, QPoint to)
{
    // At a hand's pace: a window manager takes a move over only some events after it has begun.
    constexpr int Steps = 12;
    constexpr int StepMs = 30;
    movePointer(from);
    pressToDrag();
    for (int step = 1; step <= Steps; ++step) {
        movePointer(from + (to - from) * step / Steps);
        QTest::qWait(StepMs);
    }
    xdotool({"mouseup", "1"});
}

void pressToDrag()
{
    // The programs tell a double click by the time stamps that the display gives the two presses. xdotool returns once
    // the display has had its press, so the time measured from then until the next press is at most that between them.
    QElapsedTimer &since = sinceLeftPress();
    const int doubleClickMs = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    while (since.isValid() && since.elapsed() < doubleClickMs)
        QTest::qWait(int(doubleClickMs - since.elapsed()));
    xdotool({"mousedown", "1"});
    since.start();
}

void pressKeys(const QString &keys)
{
    xdotool({"key", keys});
}

bool sendKeyToWindow(quint32 window, quint32 symbol, Qt::KeyboardModifiers modifiers, int repeats)
{
    constexpr std::pair<Qt::KeyboardModifier, quint16> States[] = {
        {Qt::ShiftModifier, XCB_MOD_MASK_SHIFT},
        {Qt::ControlModifier, XCB_MOD_MASK_CONTROL},
        {Qt::AltModifier, XCB_MOD_MASK_1},
    };
    xcb_connection_t *const server = xcb_connect(nullptr, nullptr);
    const auto disconnect = qScopeGuard([server] { xcb_disconnect(server); });
    if (xcb_connection_has_error(server))
        return false;
    const xcb_setup_t *setup = xcb_get_setup(server);
    xcb_get_keyboard_mapping_reply_t *const mapping = xcb_get_keyboard_mapping_reply(
        server, xcb_get_keyboard_mapping(server, setup->min_keycode, setup->max_keycode - setup->min_keycode + 1),
        nullptr);
    const auto release = qScopeGuard([mapping] { std::free(mapping); });
    xcb_keycode_t code = 0;
    if (mapping && mapping->keysyms_per_keycode) {
        const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping);
        const int length = xcb_get_keyboard_mapping_keysyms_length(mapping);
        for (int index = 0; index < length && !code; ++index) {
            if (symbols[index] == symbol)
                code = xcb_keycode_t(setup->min_keycode + index / mapping->keysyms_per_keycode);
        }
    }
    if (!code)
        return false;

    xcb_key_press_event_t key{};
    key.detail = code;
    key.time = XCB_CURRENT_TIME;
    key.root = xcb_setup_roots_iterator(setup).data->root;
    key.event = window;
    key.same_screen = 1;
    for (const auto &[modifier, state] : States) {
        if (modifiers.testFlag(modifier))
            key.state |= state;
    }
    // A key held down repeats as the server's own repeat does: a release followed at once by a press, which the
    // toolkit takes for one repeated press where it finds the press already waiting as it reads the release. The
    // server makes its own pair at once, and the program reads both together; events sent come one by one, and a
    // program that reads in between them takes the release for the key's and the press for a fresh one. So the
    // window's program stands still until the server has taken them all, and then reads them as one.
    pid_t holder = 0;
    const auto resume = qScopeGuard([&holder] {
        if (holder > 0)
            ::kill(holder, SIGCONT);
    });
    if (repeats > 0) {
        const pid_t owner = windowProcess(server, window);
        if (owner <= 0 || owner == ::getpid() || ::kill(owner, SIGSTOP) != 0)
            return false;
        holder = owner;
        if (!QTest::qWaitFor([owner] { return hasStopped(owner); }, Patience))
            return false;
    }
    QList<std::pair<quint8, quint32>> events{{XCB_KEY_PRESS, XCB_EVENT_MASK_KEY_PRESS}};
    for (int repeat = 0; repeat < repeats; ++repeat)
        events << std::pair(XCB_KEY_RELEASE, XCB_EVENT_MASK_KEY_RELEASE)
               << std::pair(XCB_KEY_PRESS, XCB_EVENT_MASK_KEY_PRESS);
    events << std::pair(XCB_KEY_RELEASE, XCB_EVENT_MASK_KEY_RELEASE);
    QList<xcb_void_cookie_t> sent;
    for (const auto &[type, mask] : events) {
        key.response_type = type;
        sent << xcb_send_event_checked(server, false, window, mask, reinterpret_cast<const char *>(&key));
    }
    // Checked, which waits for the server: it may drop what a connection that ends has left unread.
    bool refused = false;
    for (const xcb_void_cookie_t cookie : sent) {
        xcb_generic_error_t *const error = xcb_request_check(server, cookie);
        refused = refused || error;
        std::free(error);
    }
    return !refused;
}

QImage grabScreen(const QRect &area)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect part = area.isNull() ? screen->geometry() : area;
    return screen->grabWindow(0, part.x(), part.y(), part.width(), part.height()).toImage();
}

int meanLightness(const QRect &area)
{
    const QImage picture = grabScreen(area);
    if (picture.isNull())
        return -1;
    qint64 sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            sum += QColor(picture.pixel(x, y)).lightness();
    }
    return int(sum / (qint64(picture.width()) * picture.height()));
}

int pixelsNear(const QImage &picture, const QColor &colour)
{
    constexpr int Tolerance = 40;
    int near = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            near += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                        + std::abs(pixel.blue() - colour.blue())
                    < Tolerance;
        }
    }
    return near;
}

QImage settledPicture(const QRect &area)
{
    constexpr int SamePictures = 8;
    constexpr int BetweenPicturesMs = 100;
    QImage last;
    int same = 0;
    const bool settled = QTest::qWaitFor(
        [&] {
            QTest::qWait(BetweenPicturesMs);
            const QImage now = grabScreen(area);
            same = now == last ? same + 1 : 0;
            last = now;
            return same >= SamePictures;
        },
        Patience);
    return settled ? last : QImage();
}

void savePicture(const QImage &picture, const QString &name)
{
    // A name may hold a folder, which groups the pictures of one look at the screen. The same look on another desktop
    // is kept beside it rather than over it.
    QString desktop;
    if (VirtualScreen::windowManager() != "openbox")
        desktop += '-' + QString::fromLatin1(VirtualScreen::windowManager());
    if (VirtualScreen::composited())
        desktop += "-composited";
    const QString file = QCoreApplication::applicationDirPath() + "/../screenshots/" + name + desktop + ".png";
    if (!QFileInfo(file).dir().mkpath(".") || !picture.save(file))
        qWarning() << "Cannot save the picture" << name;
}

} // namespace test
