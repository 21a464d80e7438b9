// A window manager for the screen named by its argument that, like Openbox in the first moments after it has started,
// leaves a request to show a window unanswered until another such request or a key reaches it, and keeps the key.
// It then shows the window and gives it the keyboard. It writes "ready" once it manages the screen.

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t NormalState = 1;

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

void show(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t wmState)
{
    const uint32_t state[] = {NormalState, XCB_WINDOW_NONE};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2, state);
    xcb_map_window(connection, window);
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
}

void configure(xcb_connection_t *connection, const xcb_configure_request_event_t &request)
{
    // The values in the order of their bits in the mask.
    const uint32_t given[] = {uint32_t(request.x),  uint32_t(request.y), request.width,     request.height,
                              request.border_width, request.sibling,     request.stack_mode};
    std::vector<uint32_t> values;
    for (size_t bit = 0; bit < std::size(given); ++bit) {
        if (request.value_mask & (1u << bit))
            values.push_back(given[bit]);
    }
    xcb_configure_window(connection, request.window, request.value_mask, values.data());
}

} // namespace

int main(int argc, char **argv)
{
    xcb_connection_t *connection = xcb_connect(argc > 1 ? argv[1] : nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_KEY_PRESS;
    if (xcb_generic_error_t *error = xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        return 1;
    }
    const xcb_atom_t wmState = internAtom(connection, "WM_STATE");
    std::puts("ready");
    std::fflush(stdout);

    std::vector<xcb_window_t> unanswered;
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        const uint8_t type = event->response_type & ~0x80;
        const std::vector<xcb_window_t> woken = type == XCB_MAP_REQUEST || type == XCB_KEY_PRESS
                                                    ? std::exchange(unanswered, {})
                                                    : std::vector<xcb_window_t>();
        for (const xcb_window_t window : woken)
            show(connection, window, wmState);
        switch (type) {
        case XCB_MAP_REQUEST: {
            const xcb_window_t window = reinterpret_cast<xcb_map_request_event_t *>(event)->window;
            if (std::find(woken.begin(), woken.end(), window) == woken.end())
                unanswered.push_back(window);
            break;
        }
        case XCB_CONFIGURE_REQUEST:
            configure(connection, *reinterpret_cast<xcb_configure_request_event_t *>(event));
            break;
        default:
            break;
        }
        xcb_flush(connection);
        std::free(event);
    }
    return 0;
}
