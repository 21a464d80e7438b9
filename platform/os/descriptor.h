#pragma once

#include <cerrno>
#include <utility>

class QByteArray;

namespace os {

// Owns a file descriptor.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    Descriptor(Descriptor &&other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    ~Descriptor() { reset(); }

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    void reset(int fd = -1);
    // Gives the descriptor up without closing it.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd = -1;
};

// Repeats a system call that a signal interrupted.
template <typename Call>
auto retryOnInterrupt(Call call)
{
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

// Whether this process now holds the lock of the open file, taken without waiting for another holder.
bool lockFileAtOnce(int file);

// Whether the open file is the one that \a name names now, so that removing the name removes it and nothing else: its
// writer may have put it in its place meanwhile, or removed it.
bool isNamedBy(int file, const QByteArray &name);

} // namespace os
