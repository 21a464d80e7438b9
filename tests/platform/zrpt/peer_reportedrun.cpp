#include "zrpt/zrpt.h"

#include <iostream>

// Runs until it reads a line.
int main()
{
    _zrpt_RegisterWERHandler();
    std::cout << "running" << std::endl;
    std::cin.get();
    onElfTerm(true);
}
