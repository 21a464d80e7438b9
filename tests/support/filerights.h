#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace test {

/// For as long as it lives, the calling thread is held to the files' modes, as root otherwise is not: a file that its
/// mode closes to reading cannot be read, nor a folder closed to writing written.
class FileModesHeld
{
public:
    FileModesHeld()
    {
        if (::geteuid() != 0)
            return;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct held[2] = {m_saved[0], m_saved[1]};
        for (const int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            held[right / 32].effective &= ~(1u << (right % 32));
        m_held = ::syscall(SYS_capset, &m_header, held) == 0;
    }
    ~FileModesHeld()
    {
        if (m_held)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    FileModesHeld(const FileModesHeld &) = delete;
    FileModesHeld &operator=(const FileModesHeld &) = delete;

    /// Whether the modes hold now.
    bool holds() const { return ::geteuid() != 0 || m_held; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_held = false;
};

} // namespace test
