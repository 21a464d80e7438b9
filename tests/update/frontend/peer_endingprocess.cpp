// A process caught while it ends: its main thread is gone, so its program can no longer be read, yet it still runs in
// another thread until a line arrives.

#include <pthread.h>

#include <iostream>
#include <string>
#include <thread>

int main()
{
    std::thread([] {
        std::string line;
        std::getline(std::cin, line);
        std::exit(0);
    }).detach();
    std::cout << "ready" << std::endl;
    ::pthread_exit(nullptr);
}
