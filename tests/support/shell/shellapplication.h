#pragma once

#include "app/zdrovapplication.h"

namespace test {

/// The shell's application object under its usual names, for DROV_APP_TEST_MAIN. Like the real one, it begins to quit
/// when its last main window has closed, after which no event loop runs any more.
class QuittingShellApplication : public ZDrovApplication
{
public:
    QuittingShellApplication(int &argc, char **argv)
        : ZDrovApplication(argc, argv, "ardooffice", "Rizoze", "6.0")
    {
    }
};

/// The same, but it outlives its last main window, so that each test function can make and close its own.
class ShellApplication : public QuittingShellApplication
{
public:
    ShellApplication(int &argc, char **argv)
        : QuittingShellApplication(argc, argv)
    {
        disconnect(this, &ZDrovApplication::lastMainWindowClosed, nullptr, nullptr);
    }
};

} // namespace test
