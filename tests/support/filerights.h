#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace test {

/// For as long as it lives, the calling thread is held to the files' modes, as root otherwise is not: a file that its
/// mode closes to reading cannot be read, nor a folder closed to writing written. A user who is not root may hold the
/// same rights too, in a user namespace of their own such as the one that a test makes to mount in.
class FileModesHeld
{
public:
    FileModesHeld()
    {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0) {
            m_unneeded = ::geteuid() != 0;
            return;
        }
        __user_cap_data_struct held[2] = {m_saved[0], m_saved[1]};
        for (const int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            held[right / 32].effective &= ~(1u << (right % 32));
        if (held[0].effective == m_saved[0].effective && held[1].effective == m_saved[1].effective) {
            m_unneeded = true;
            return;
        }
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
    bool holds() const { return m_unneeded || m_held; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_held = false;
    // Whether the thread had no right to pass by the modes.
    bool m_unneeded = false;
};

} // namespace test
