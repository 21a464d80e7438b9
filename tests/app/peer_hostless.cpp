// Runs the shell as a program that offers no host interface.

#include "app/boot/hostinterface.h"

int main(int argc, char **argv)
{
    return xmain(argc, argv, nullptr);
}
