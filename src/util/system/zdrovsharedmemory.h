#pragma once

#include <QStringList>

#include <memory>

#include "zdrovexport.h"

class IZHostSharedMemory;

namespace os {
class NamedMutex;
class SharedMemory;
} // namespace os

// A small block of text that the user's processes share under a key; it carries the commands of later launches to the
// running shell. Each operation is atomic between processes. While detached, reads are empty and writes do nothing.
// One object serves one thread.
class ZDROV_EXPORT ZDrovSharedMemory
{
public:
    enum class OpenResult { Failed, Attached, Created };

    explicit ZDrovSharedMemory(const QString &key);
    // Takes over the launcher's object and passes every operation on to it.
    explicit ZDrovSharedMemory(IZHostSharedMemory *hostMemory);
    ~ZDrovSharedMemory();
    Q_DISABLE_COPY_MOVE(ZDrovSharedMemory)

    // Fails, with a warning, when the block exists.
    bool create(int size);
    // Fails when there is no such block, and when already attached.
    bool attach();
    // Both in one step, so that of several processes that start together exactly one creates the block.
    OpenResult attachOrCreate(int size);
    void detach();

    // In bytes of UTF-8; a whole number of pages. 0 while detached and for the launcher's object.
    int size() const;
    // -1 while the block is not open.
    int attachedProcessCount() const;

    QString readContent();
    QString takeContent();
    // What does not fit is cut off.
    void writeContent(const QString &text);
    void clear();

    // These append everything or nothing, and return which.
    bool appendItem(const QString &item, const QString &separator);
    bool appendList(const QStringList &items, const QString &separator);
    // Removes the first run of exactly these items, in this order.
    bool removeItems(const QStringList &items, const QString &separator);

private:
    QString objectName(const char *suffix) const;
    QString mappingName() const;
    os::NamedMutex &mutex();
    bool createMapping(int size);

    const QString m_key;
    IZHostSharedMemory *const m_hostMemory = nullptr;
    std::unique_ptr<os::NamedMutex> m_mutex;
    std::unique_ptr<os::SharedMemory> m_mapping;
    bool m_attached = false;
};
