// A window whose label a screen reader is told of, the other process in the tests of announcements. Each line on its
// input is a command, answered by "sent" once it has been handled:
//   announce WORDS   moves the keys to the second field and announces WORDS of the label, in one event
//   gone WORDS       announces WORDS of a label that goes in the same event, then "after" of the label

#include "os/accessibilitybus.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTest>
#include <QVBoxLayout>

#include <iostream>
#include <string>

#include <unistd.h>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Announcer");
    auto *first = new QLineEdit(&window);
    first->setAccessibleName("First");
    auto *second = new QLineEdit(&window);
    second->setAccessibleName("Second");
    auto *result = new QLabel("Result", &window);
    auto *column = new QVBoxLayout(&window);
    column->addWidget(first);
    column->addWidget(second);
    column->addWidget(result);
    window.show();
    first->setFocus();
    if (!QTest::qWaitForWindowActive(&window))
        return 1;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &window, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            application.quit();
            return;
        }
        const QString command = QString::fromStdString(line).section(' ', 0, 0);
        const QString words = QString::fromStdString(line).section(' ', 1);
        if (command == "announce") {
            second->setFocus();
            os::announce(result, words);
        } else if (command == "gone") {
            auto *going = new QLabel("Going", &window);
            os::announce(going, words);
            delete going;
            os::announce(result, "after");
        }
        std::cout << "sent" << std::endl;
    });
    std::cout << "ready" << std::endl;
    return application.exec();
}
