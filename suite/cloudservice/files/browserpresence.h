#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>

// Whether the desktop names a web browser for the service's pages. Asking runs a program of the desktop's that may take
// seconds, and the service answers every caller on one thread: the answer is kept, and asked for again off that thread
// after each use, so that a browser installed or removed meanwhile counts from the next page on. Only the first
// question, asked as the service starts, is waited for.
class BrowserPresence
{
public:
    static BrowserPresence &instance();

    void startAsking();
    bool canOpenWebAddresses();

private:
    BrowserPresence() = default;
    void askLocked();

    std::mutex m_mutex;
    std::condition_variable m_answered;
    std::optional<bool> m_answer;
    bool m_asking = false;
};
