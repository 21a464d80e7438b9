#pragma once

#include "app/zdrovapplication.h"

namespace test {

/// The shell's application object under its usual names, for DROV_APP_TEST_MAIN.
class ShellApplication : public ZDrovApplication
{
public:
    ShellApplication(int &argc, char **argv)
        : ZDrovApplication(argc, argv, "ardooffice", "Rizoze", "6.0")
    {
    }
};

} // namespace test
