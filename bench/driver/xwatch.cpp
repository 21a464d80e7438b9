/*
 * Finds out when windows on the X server are painted or show a colour, and sends fake key and
 * pointer input. The constructor asks for events about the root's children; drain reads them and
 * passes them to handle, which keeps a record for each window and attaches a damage object to new
 * children of the root. awaitPaint and awaitColour repeat this until a record or a pixel fits or
 * the time is up. A damage object reports once and then stays silent until rearm empties it, so
 * whatever should be reported again needs a rearm first. Windows created before the constructor
 * ran are not followed.
 */
#include "xwatch.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>

#include <X11/keysym.h>
#include <ctime>
#include <poll.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xtest.h>

// xcb's DAMAGE binding is not installed here, so its few requests are written out.
namespace damage {

// xcb looks the extension up by this name and stores its own index in the second member, so the
// object must be writable and shared by all requests.
xcb_extension_t extension = {"DAMAGE", 0};

enum Request : uint8_t { QueryVersion = 0, Create = 1, Subtract = 3 };
// At this level the server sends one event when the damaged region goes from empty to non-empty,
// and none while it stays non-empty.
constexpr uint8_t ReportNonEmpty = 3;

// The request structs follow the wire layout without padding of the compiler's. xcb fills in the
// first four bytes, which is why callers pass zeros for them.
struct QueryVersionRequest
{
    uint8_t major, minor;
    uint16_t length;
    uint32_t clientMajor, clientMinor;
};

struct CreateRequest
{
    uint8_t major, minor;
    uint16_t length;
    uint32_t damage, drawable;
    uint8_t level, pad[3];
};

struct SubtractRequest
{
    uint8_t major, minor;
    uint16_t length;
    uint32_t damage, repair, parts;
};

// The leading 16 bytes of the 32-byte event; the area and geometry behind them are not read.
struct NotifyEvent
{
    uint8_t type, level;
    uint16_t sequence;
    uint32_t drawable, damage, timestamp;
};

template <typename Request>
unsigned send(xcb_connection_t *connection, uint8_t opcode, Request request, bool hasReply = false)
{
    // xcb_send_request uses the two entries in front of the pointer it gets, so the request sits
    // at index 2 and parts + 2 is passed.
    iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    xcb_protocol_request_t header = {1, &extension, opcode, uint8_t(hasReply ? 0 : 1)};
    // With the checked flag an error goes to whoever waits for the reply; otherwise it arrives
    // among the events.
    return xcb_send_request(connection, hasReply ? XCB_REQUEST_CHECKED : 0, parts + 2, &header);
}

} // namespace damage

// This clock does not jump when the date is set, and it is the same for all processes of the
// machine, so times taken in different programs can be compared.
qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct XWatch::Private
{
    // framed and embedded are never both true. Both are false for a direct child of the root, such
    // as a window manager's frame or a menu, which then answers to neither Kind. A painted time of
    // 0 means not painted yet.
    struct Window
    {
        bool mapped = false;
        bool framed = false;
        bool embedded = false;
        qint64 painted = 0;
    };

    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    // The event code that the server assigns to DAMAGE at run time; 0 until the constructor has
    // asked for it.
    uint8_t damageEvent = 0;
    QHash<xcb_window_t, Window> windows;
    // The damage object of each watched window, needed to empty it again.
    QHash<xcb_window_t, uint32_t> damages;
    // While a colour is awaited, every drawing into a top-level window is reported and kept here until looked at.
    bool following = false;
    QList<xcb_window_t> damaged;
    // When the last events were read.
    qint64 drained = 0;

    void watch(xcb_window_t window)
    {
        // Events are asked for on the window itself, because the root stops reporting it once it
        // has been reparented elsewhere.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
        const uint32_t id = xcb_generate_id(connection);
        damage::send(connection, damage::Create,
                     damage::CreateRequest{0, 0, 0, id, window, damage::ReportNonEmpty, {}});
        damages.insert(window, id);
        windows.insert(window, {});
        // xcb only buffers requests; without the flush the damage object might be created after
        // the first paint.
        xcb_flush(connection);
    }

    // Drawing from now on reports again.
    void rearm(xcb_window_t window)
    {
        // Zero for both regions empties the whole damage, so the next drawing makes it non-empty
        // and is reported.
        if (damages.contains(window))
            damage::send(connection, damage::Subtract, damage::SubtractRequest{0, 0, 0, damages[window], 0, 0});
        xcb_flush(connection);
    }

    bool isTopLevelFrame(xcb_window_t window)
    {
        // The reply is null when the window is already gone, which counts as not being under the
        // root.
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        const bool underRoot = tree && tree->parent == root;
        free(tree);
        return underRoot;
    }

    void handle(xcb_generic_event_t *event, qint64 now)
    {
        // The top bit marks events sent by another client; without it both sorts compare alike.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Frames made by the window manager are children of the root too, so they are watched
            // like any other window.
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (created->parent == root)
                watch(created->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *mapped = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (windows.contains(mapped->window)) {
                windows[mapped->window].mapped = true;
                // Damage from before the mapping was not counted and would keep the object silent,
                // so it is emptied for the first paint after it.
                rearm(mapped->window);
            }
        } else if (type == XCB_UNMAP_NOTIFY) {
            const auto *unmapped = reinterpret_cast<xcb_unmap_notify_event_t *>(event);
            if (windows.contains(unmapped->window))
                windows[unmapped->window].mapped = false;
        } else if (type == XCB_REPARENT_NOTIFY) {
            const auto *moved = reinterpret_cast<xcb_reparent_notify_event_t *>(event);
            if (windows.contains(moved->window)) {
                // The window manager's frames are children of the root; any deeper parent belongs to a program.
                Window &window = windows[moved->window];
                // A parent directly under the root makes the window framed, a deeper one makes it
                // embedded. Back under the root it is neither, and the server is not asked.
                const bool framed = moved->parent != root && isTopLevelFrame(moved->parent);
                const bool embedded = moved->parent != root && !framed;
                // Only a real change clears the paint time: a paint from before an embedding must
                // not count for the embedded window, while a repeated event must not erase a valid
                // time.
                if (framed != window.framed || embedded != window.embedded) {
                    window.framed = framed;
                    window.embedded = embedded;
                    window.painted = 0;
                    rearm(moved->window);
                }
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto *destroyed = reinterpret_cast<xcb_destroy_notify_event_t *>(event);
            windows.remove(destroyed->window);
            damages.remove(destroyed->window);
        } else if (damageEvent && type == damageEvent) {
            const auto *notify = reinterpret_cast<damage::NotifyEvent *>(event);
            auto window = windows.find(notify->drawable);
            // Later drawings leave the first time as it is, until reset or a change of kind clears
            // it.
            if (window != windows.end() && window->mapped && !window->painted)
                window->painted = now;
            // Rearming at once lets the next drawing report as well, since the awaited colour may
            // come only with a later one.
            if (following && window != windows.end() && window->mapped && window->framed) {
                if (!damaged.contains(notify->drawable))
                    damaged << notify->drawable;
                rearm(notify->drawable);
            }
        }
    }

    void drain(int timeoutMs)
    {
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        if (!xcb_poll_for_queued_event(connection))
            poll(&descriptor, 1, timeoutMs);
        // Read before the events are handled, so the round trips that handle may make do not delay
        // it. All events of one batch share this time.
        const qint64 now = drained = monotonicNs();
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            handle(event, now);
            free(event);
        }
    }

    // Whether the screen shows the colour at the window's centre.
    bool centreHas(xcb_window_t window, QRgb colour)
    {
        // Three round trips: the size, the centre in root coordinates, and one pixel. A window of
        // 1280 by 800 at (100, 50) has its centre at (640, 400), which is (740, 450) on the root.
        // Reading from the root gives what the screen shows, including another window lying on
        // top. A window that vanishes in between gives false.
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (!geometry)
            return false;
        xcb_translate_coordinates_reply_t *centre = xcb_translate_coordinates_reply(
            connection,
            xcb_translate_coordinates(connection, window, root, int16_t(geometry->width / 2),
                                      int16_t(geometry->height / 2)),
            nullptr);
        free(geometry);
        if (!centre)
            return false;
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, centre->dst_x, centre->dst_y, 1, 1, ~0u),
            nullptr);
        free(centre);
        bool same = false;
        if (image && xcb_get_image_data_length(image) >= 4) {
            // A pixel of depth 24 in the server's order here: blue, green, red, unused.
            const uint8_t *pixel = xcb_get_image_data(image);
            // For the colour 0x336699 the bytes are 99, 66, 33. Alpha is not compared.
            same = pixel[2] == qRed(colour) && pixel[1] == qGreen(colour) && pixel[0] == qBlue(colour);
        }
        free(image);
        return same;
    }

    // Searches the server's keyboard table backwards, from symbol to key, and returns 0 when no
    // key has it; real keycodes start at 8.
    xcb_keycode_t keycode(xcb_keysym_t symbol)
    {
        const xcb_setup_t *setup = xcb_get_setup(connection);
        // Both ends count: 8 to 255 are 248 keys.
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
        xcb_keycode_t found = 0;
        if (map) {
            const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(map);
            for (int key = 0; key < count && !found; ++key) {
                for (int column = 0; column < map->keysyms_per_keycode; ++column) {
                    // The table has one row per key. With 7 columns, key 2 and column 1 are entry
                    // 15, and with a lowest code of 8 the result is 10. Any column will do, so
                    // shifted symbols are found as well.
                    if (symbols[key * map->keysyms_per_keycode + column] == symbol)
                        found = xcb_keycode_t(setup->min_keycode + key);
                }
            }
        }
        free(map);
        return found;
    }
};

XWatch::XWatch()
    : d(std::make_unique<Private>())
{
    d->connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(d->connection))
        qFatal("No X server");
    d->root = xcb_setup_roots_iterator(xcb_get_setup(d->connection)).data->root;

    // The reply belongs to xcb's cache and must not be freed, unlike the other replies here.
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(d->connection, &damage::extension);
    if (!extension || !extension->present)
        qFatal("The X server lacks the DAMAGE extension");
    d->damageEvent = extension->first_event;
    // DAMAGE expects the client to state its version before other requests. The answer is waited
    // for and dropped.
    const unsigned sequence =
        damage::send(d->connection, damage::QueryVersion, damage::QueryVersionRequest{0, 0, 0, 1, 1}, true);
    free(xcb_wait_for_reply(d->connection, sequence, nullptr));

    // Reports the creation of the root's children without intercepting it, so a window manager can
    // run alongside.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(d->connection, d->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(d->connection);
}

XWatch::~XWatch()
{
    xcb_disconnect(d->connection);
}

void XWatch::reset()
{
    // Reads what has already arrived first, so that those paints are cleared below and not taken
    // for new ones by the next wait.
    d->drain(0);
    d->damaged.clear();
    for (auto window = d->windows.begin(); window != d->windows.end(); ++window) {
        window->painted = 0;
        d->rearm(window.key());
    }
}

qint64 XWatch::awaitPaint(Kind kind, int timeoutMs)
{
    const qint64 deadline = monotonicNs() + qint64(timeoutMs) * 1'000'000;
    while (monotonicNs() < deadline) {
        // The records are looked at before new events are read, so a paint that an earlier drain
        // recorded is returned at once.
        for (const Private::Window &window : qAsConst(d->windows)) {
            if (window.painted && (kind == Kind::Embedded ? window.embedded : window.framed))
                return window.painted;
        }
        QCoreApplication::processEvents();
        // The short wait keeps Qt's own events from being held up for more than about 2 ms a turn.
        d->drain(2);
    }
    return 0;
}

qint64 XWatch::awaitColour(QRgb colour, int timeoutMs)
{
    // Makes handle collect and rearm windows at each drawing. A window that has reported and was
    // not rearmed since stays silent here, so call reset before the action that is to be timed.
    d->following = true;
    d->damaged.clear();
    const qint64 deadline = monotonicNs() + qint64(timeoutMs) * 1'000'000;
    qint64 found = 0;
    while (!found && monotonicNs() < deadline) {
        QCoreApplication::processEvents();
        d->drain(2);
        // The time of the read, not of the pixel test, so the round trips in centreHas are not
        // added to the result.
        const qint64 drawn = d->drained;
        // Takes the list and leaves an empty one, so that a window drawn into later is looked at
        // again.
        const QList<xcb_window_t> damaged = std::exchange(d->damaged, {});
        for (const xcb_window_t window : damaged) {
            if (d->centreHas(window, colour)) {
                found = drawn;
                break;
            }
        }
    }
    d->following = false;
    return found;
}

void XWatch::pressKeys(const QByteArray &keys)
{
    // The names that pressKeys understands; another key needs an entry here.
    static const QHash<QByteArray, xcb_keysym_t> symbols = {
        {"ctrl", XK_Control_L}, {"shift", XK_Shift_L}, {"Tab", XK_Tab}, {"w", XK_w}};
    // All codes are looked up before the first press, because each lookup waits for the server and
    // would spread the presses out.
    QList<xcb_keycode_t> codes;
    for (const QByteArray &key : keys.split('+'))
        codes << d->keycode(symbols.value(key));
    for (const xcb_keycode_t code : codes)
        xcb_test_fake_input(d->connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // Releases in reverse, so the modifiers are held around the key: "ctrl+shift+Tab" lets go of
    // Tab, then shift, then ctrl.
    for (auto code = codes.crbegin(); code != codes.crend(); ++code)
        xcb_test_fake_input(d->connection, XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(d->connection);
}

void XWatch::movePointer(QPoint position)
{
    // A detail of 0 makes the motion absolute, in coordinates of the root.
    xcb_test_fake_input(d->connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, d->root, int16_t(position.x()),
                        int16_t(position.y()), 0);
    xcb_flush(d->connection);
}

void XWatch::click(QPoint position, uint8_t button)
{
    // The server handles one connection's requests in order, so the press happens at the new
    // position.
    movePointer(position);
    xcb_test_fake_input(d->connection, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(d->connection, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(d->connection);
}
