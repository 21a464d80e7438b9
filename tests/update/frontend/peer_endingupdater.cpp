// An updater caught while it ends: once it has written its id to "<program>.ready" its main thread is gone, so its
// program can no longer be read, yet it still runs in another thread until "<program>.end" appears.

#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

int main(int, char **argv)
{
    const std::string program = argv[0];
    std::thread([program] {
        while (::access((program + ".end").c_str(), F_OK) != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::exit(0);
    }).detach();
    std::ofstream(program + ".ready") << ::getpid() << std::endl;
    ::pthread_exit(nullptr);
}
