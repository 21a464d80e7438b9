#pragma once

#include "os/descriptor.h"

#include <QString>

namespace os {

// A file mapped into memory and shared with every process that maps the same file: what one writes, the others see
// at once, and the file holds it. Opening makes the file at least the size asked for, the new bytes zero; it never
// shrinks one.
class MappedFile
{
public:
    MappedFile() = default;
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;
    ~MappedFile() { close(); }

    // Creates the file when it is missing and maps \a size bytes of it, rounded up to whole pages. False, with the
    // reason in error(), when the file cannot be opened, grown or mapped, and when what is at \a path is not the
    // user's own regular file: a link (ELOOP), which is not followed, or a pipe or a folder (EINVAL, EISDIR), which
    // stays as it is.
    bool open(const QString &path, qint64 size);
    // Writes what changed in the view to the file now. False, with the reason in error(), when that fails.
    bool flush();
    // Unmaps the view and closes the file; false, with the reason in error(), when unmapping fails.
    bool close();

    bool isOpen() const { return m_data != nullptr; }
    char *data() const { return m_data; }
    // The view's size: a whole number of pages.
    qint64 size() const { return m_size; }
    // The errno of the last failure, 0 after a success.
    int error() const { return m_error; }

    static qint64 pageSize();

private:
    bool fail();

    Descriptor m_file;
    char *m_data = nullptr;
    qint64 m_size = 0;
    int m_error = 0;
};

} // namespace os
