// Holds the display to itself for a moment again and again, for most of its time, as a program does between two of its
// requests when it looks at the focus and moves it. Between two holds it leaves the display to the others for a moment,
// or at random not at all: that the display has just served someone else tells nothing of the next moment. It creates
// the file that its argument names once it has held the display the first time.

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace {

constexpr useconds_t HeldUs = 2'000;
constexpr useconds_t FreeUs = 2'000;

// Waits until the display has carried out what was sent before.
void roundTrip(xcb_connection_t *connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

int main(int argc, char **argv)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (argc != 2 || xcb_connection_has_error(connection))
        return 1;
    std::minstd_rand random(getpid());
    for (bool first = true; !xcb_connection_has_error(connection); first = false) {
        xcb_grab_server(connection);
        roundTrip(connection);
        if (first) {
            FILE *mark = std::fopen(argv[1], "w");
            if (!mark)
                return 1;
            std::fclose(mark);
        }
        usleep(HeldUs);
        xcb_ungrab_server(connection);
        roundTrip(connection);
        if (random() % 2)
            usleep(FreeUs);
    }
    return 0;
}
