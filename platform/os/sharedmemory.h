#pragma once

#include "os/namedobject.h"

namespace os {

// A block of memory that processes share under a name. It starts as zeros and is gone with its last holder. Access is
// not synchronised: guard it with a NamedMutex.
class SharedMemory : public NamedObject
{
public:
    // Opens a block that exists.
    explicit SharedMemory(const QString &name);
    // Creates the block, or opens it with the size that it has when it exists already.
    SharedMemory(const QString &name, int size);
    ~SharedMemory();

    // Whether any process holds the block.
    static bool exists(const QString &name);

    // Null and 0 when the block is not valid. The size is a whole number of pages.
    char *data() const { return m_data; }
    int size() const { return m_size; }

private:
    SharedMemory() = default;
    void map();

    char *m_data = nullptr;
    int m_size = 0;
};

} // namespace os
