// Holds the display to itself for a moment at a time, as a program does between two of its requests. Each line "take"
// on its input makes it take the display and write "held"; each line "go" then makes it let go of the display a moment
// later.

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

constexpr useconds_t HeldUs = 50'000;

// Waits until the display has carried out what was sent before.
void roundTrip(xcb_connection_t *connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool awaitLine(const char *expected)
{
    char line[64];
    return std::fgets(line, sizeof line, stdin) && std::strncmp(line, expected, std::strlen(expected)) == 0;
}

} // namespace

int main()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    while (awaitLine("take")) {
        xcb_grab_server(connection);
        roundTrip(connection);
        std::puts("held");
        std::fflush(stdout);
        if (!awaitLine("go"))
            break;
        usleep(HeldUs);
        xcb_ungrab_server(connection);
        roundTrip(connection);
    }
    return 0;
}
