#pragma once

#include "support/sandbox.h"
#include "support/virtualscreen.h"
#include "support/warnings.h"

#include <QApplication>
#include <QtTest>

namespace test {

template <typename Test>
int execute(int argc, char **argv)
{
    Test test;
    return runGuarded(&test, argc, argv);
}

template <typename Test, typename Application>
int run(int argc, char **argv)
{
    Application application(argc, argv);
    return execute<Test>(argc, argv);
}

} // namespace test

/// The main function of a test that needs no screen. The test has per-user folders of its own.
#define DROV_TEST_MAIN(Test)                                                                                           \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        const test::Sandbox sandbox;                                                                                   \
        return test::run<Test, QCoreApplication>(argc, argv);                                                          \
    }

/// The main function of a test with its own screen and window manager, under the given application class.
#define DROV_APP_TEST_MAIN(Test, Application)                                                                          \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        const test::Sandbox sandbox;                                                                                   \
        const test::VirtualScreen screen;                                                                              \
        return test::run<Test, Application>(argc, argv);                                                               \
    }

#define DROV_GUI_TEST_MAIN(Test) DROV_APP_TEST_MAIN(Test, QApplication)

/// The main function of a test whose own server has two screens of the given size side by side, as a desktop with a
/// second monitor; the tests that it runs again in processes of their own have them too.
#define DROV_GUI_TEST_MAIN_ON_TWO_SCREENS(Test, width, height)                                                         \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        const test::Sandbox sandbox;                                                                                   \
        qputenv("DROV_TEST_SCREENS", "2");                                                                             \
        const test::VirtualScreen screen(QSize(width, height));                                                        \
        return test::run<Test, QApplication>(argc, argv);                                                              \
    }

/// The main function of a test whose own screen has the given size in pixels, such as that of a small laptop.
#define DROV_GUI_TEST_MAIN_ON_SCREEN(Test, width, height)                                                              \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        const test::Sandbox sandbox;                                                                                   \
        const test::VirtualScreen screen(QSize(width, height));                                                        \
        return test::run<Test, QApplication>(argc, argv);                                                              \
    }
