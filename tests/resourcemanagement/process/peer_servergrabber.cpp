// Holds the display to itself for a moment again and again, for most of its time, as a program does between two of its
// requests when it looks at the focus and moves it. Between two holds it leaves the display to the others for a moment,
// or at random not at all: that the display has just served someone else tells nothing of the next moment. It creates
// the file that its first argument names once it has held the display the first time.
//
// Given a number of milliseconds as well, its requests reach the display that much later, by way of a second process
// that is not stopped with it, as over a slow link, while the answers come at once. It then asks for the next hold a
// moment after it lets go of one, without waiting for the display: the display is free for that moment, and a stop
// that comes once it has served others finds the next hold already on its way, to be carried out after the stop.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr useconds_t HeldUs = 2'000;
constexpr useconds_t FreeUs = 2'000;
constexpr useconds_t SlowFreeUs = 30'000;

// Waits until the display has carried out what was sent before.
void roundTrip(xcb_connection_t *connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Carries what the client end sends to the display after the delay, and what the display sends back at once, until
// either end closes.
[[noreturn]] void relay(int client, int display, std::chrono::milliseconds delay)
{
    using Clock = std::chrono::steady_clock;
    struct Chunk
    {
        Clock::time_point due;
        std::string bytes;
    };
    std::deque<Chunk> pending;
    char buffer[65536];
    for (;;) {
        int timeout = -1;
        if (!pending.empty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(pending.front().due - Clock::now());
            timeout = int(std::max<long long>(0, left.count()));
        }
        pollfd entries[2] = {{client, POLLIN, 0}, {display, POLLIN, 0}};
        if (poll(entries, 2, timeout) < 0)
            continue;
        if (entries[0].revents) {
            const ssize_t size = read(client, buffer, sizeof buffer);
            if (size <= 0)
                _exit(0);
            pending.push_back({Clock::now() + delay, std::string(buffer, size_t(size))});
        }
        if (entries[1].revents) {
            const ssize_t size = read(display, buffer, sizeof buffer);
            if (size <= 0 || write(client, buffer, size_t(size)) != size)
                _exit(0);
        }
        while (!pending.empty() && pending.front().due <= Clock::now()) {
            const std::string &bytes = pending.front().bytes;
            if (write(display, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
                _exit(0);
            pending.pop_front();
        }
    }
}

// Puts the relay between the connection, which has already introduced itself, and the display.
bool slowDown(xcb_connection_t *connection, std::chrono::milliseconds delay)
{
    const int display = xcb_get_file_descriptor(connection);
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // Ends with this process, even with one killed while stopped.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(0);
        close(ends[0]);
        relay(ends[1], display, delay);
    }
    close(ends[1]);
    return dup2(ends[0], display) == display && close(ends[0]) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if ((argc != 2 && argc != 3) || xcb_connection_has_error(connection))
        return 1;
    const bool slow = argc == 3;
    if (slow && !slowDown(connection, std::chrono::milliseconds(std::atoi(argv[2]))))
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
        if (slow) {
            xcb_flush(connection);
            usleep(SlowFreeUs);
            continue;
        }
        roundTrip(connection);
        if (random() % 2)
            usleep(FreeUs);
    }
    return 0;
}
