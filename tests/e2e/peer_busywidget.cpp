// Shows a label and keeps its event loop busy when asked, as a program does that a loaded machine holds up: each line
// "block <ms>" on its input makes it write "blocking" and run none of its events for that long.

#include <QApplication>
#include <QLabel>
#include <QSocketNotifier>
#include <QThread>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLabel label("busy");
    label.show();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char line[64];
        if (!std::fgets(line, sizeof line, stdin)) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        unsigned long ms = 0;
        if (std::sscanf(line, "block %lu", &ms) == 1) {
            std::puts("blocking");
            std::fflush(stdout);
            QThread::msleep(ms);
        }
    });
    return application.exec();
}
