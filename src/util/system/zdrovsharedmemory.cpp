/*
 * Keeps one UTF-8 text in a named shared block under a named mutex, or hands the work to a host
 * object if it was built with one. Compound operations lock the mutex and then call simpler ones
 * that lock it again, so it must let its holder lock it repeatedly. The content is reachable only
 * while m_attached is set, which implies an open mapping; a mapping can also be open without it.
 */
#include "zdrovsharedmemory.h"

#include "os/namedmutex.h"
#include "os/sharedmemory.h"
#include "util/system/instancenames.h"
#include "util/system/izhostsharedmemory.h"

#include <algorithm>
#include <cstring>
#include <mutex>

ZDrovSharedMemory::ZDrovSharedMemory(const QString &key)
    : m_key(key)
{
}

// The key counts here too, because attachOrCreate() names its mutex after it even with a host
// object.
ZDrovSharedMemory::ZDrovSharedMemory(IZHostSharedMemory *hostMemory)
    : m_key(QStringLiteral("shared_memory_unique"))
    , m_hostMemory(hostMemory)
{
}

ZDrovSharedMemory::~ZDrovSharedMemory()
{
    // The host object is given back through its own release(), not deleted.
    if (m_hostMemory)
        m_hostMemory->release();
}

bool ZDrovSharedMemory::create(int size)
{
    if (m_hostMemory || createMapping(size))
        return true;
    qWarning("Unable to create shared memory.");
    return false;
}

bool ZDrovSharedMemory::attach()
{
    if (m_hostMemory)
        return m_hostMemory->attach();
    if (m_attached || !mutex().isValid())
        return false;

    const std::lock_guard guard(mutex());
    // createMapping() may have left a mapping open, which is used as it is. One that proves
    // invalid is dropped below, so that the next call opens the block afresh.
    if (!m_mapping)
        m_mapping = std::make_unique<os::SharedMemory>(mappingName());
    m_attached = m_mapping->isValid();
    if (!m_attached)
        m_mapping.reset();
    return m_attached;
}

ZDrovSharedMemory::OpenResult ZDrovSharedMemory::attachOrCreate(int size)
{
    // Held over both attempts. Otherwise two processes could both find no block and both go on to
    // create it.
    const std::lock_guard guard(mutex());
    // An attach() that finds no block drops its mapping, and create() depends on that:
    // createMapping() refuses to run while one is open.
    if (m_attached || attach())
        return OpenResult::Attached;
    return create(size) ? OpenResult::Created : OpenResult::Failed;
}

void ZDrovSharedMemory::detach()
{
    if (m_hostMemory)
        return m_hostMemory->detach();
    if (!m_attached)
        return;
    const std::lock_guard guard(mutex());
    // The flag goes together with the mapping, since size() dereferences the mapping whenever the
    // flag is set.
    m_attached = false;
    m_mapping.reset();
}

int ZDrovSharedMemory::size() const
{
    return m_attached ? m_mapping->size() : 0;
}

int ZDrovSharedMemory::attachedProcessCount() const
{
    if (m_hostMemory)
        return m_hostMemory->attachedProcessCount();
    // Asks for the mapping, not for m_attached, so there is a count even after a create() that
    // found an existing block.
    return m_mapping ? m_mapping->holderCount() : -1;
}

QString ZDrovSharedMemory::readContent()
{
    if (m_hostMemory)
        return m_hostMemory->read();
    if (!m_attached)
        return {};
    const std::lock_guard guard(mutex());
    // The length is bounded by the block because a text that fills it has no terminating zero.
    return QString::fromUtf8(m_mapping->data(), int(qstrnlen(m_mapping->data(), size())));
}

QString ZDrovSharedMemory::takeContent()
{
    if (m_hostMemory)
        return m_hostMemory->take();
    // One lock spans reading and clearing; an item that another process appended in between would
    // be lost.
    const std::lock_guard guard(mutex());
    const QString text = readContent();
    clear();
    return text;
}

void ZDrovSharedMemory::writeContent(const QString &text)
{
    if (m_hostMemory)
        return m_hostMemory->write(text);
    if (!m_attached)
        return;
    const QByteArray bytes = text.toUtf8();
    const std::lock_guard guard(mutex());
    // The extra byte is the array's own terminating zero: five bytes of text write six. A text as
    // long as the block or longer loses the zero, and the cut is made by bytes, so it can fall
    // inside a character.
    std::memcpy(m_mapping->data(), bytes.constData(), std::min(bytes.size() + 1, size()));
}

void ZDrovSharedMemory::clear()
{
    if (m_hostMemory)
        return m_hostMemory->clear();
    // Writes just a zero at the front. The old bytes behind it remain, but readContent() stops
    // before them.
    writeContent({});
}

bool ZDrovSharedMemory::appendItem(const QString &item, const QString &separator)
{
    if (m_hostMemory)
        return m_hostMemory->append(item, separator);
    const std::lock_guard guard(mutex());
    const QString stored = readContent();
    const QString text = stored.isEmpty() ? item : stored + separator + item;
    // Measured in UTF-8 bytes, not characters. A text of exactly size() bytes is accepted, as
    // reading needs no terminating zero. Without this test writeContent() would cut the text.
    if (!m_attached || text.toUtf8().size() > size())
        return false;
    writeContent(text);
    return true;
}

bool ZDrovSharedMemory::appendList(const QStringList &items, const QString &separator)
{
    return appendItem(items.join(separator), separator);
}

bool ZDrovSharedMemory::removeItems(const QStringList &items, const QString &separator)
{
    if (m_hostMemory)
        return m_hostMemory->removeItems(items, separator);
    const std::lock_guard guard(mutex());
    QStringList stored = readContent().split(separator);
    // The items must be adjacent: with a, b, c, b stored, removing b, c leaves a, b, while
    // removing c, a fails. An empty list matches at the front, which gives true and removes
    // nothing.
    const auto run = std::search(stored.begin(), stored.end(), items.begin(), items.end());
    if (run == stored.end())
        return false;
    stored.erase(run, run + items.size());
    writeContent(stored.join(separator));
    return true;
}

QString ZDrovSharedMemory::objectName(const char *suffix) const
{
    return InstanceNames::channelObject(QLatin1String(suffix), m_key);
}

QString ZDrovSharedMemory::mappingName() const
{
    return InstanceNames::channelBlock(m_key);
}

os::NamedMutex &ZDrovSharedMemory::mutex()
{
    // Made on first use and then kept, so nested locks all go to the same mutex object.
    if (!m_mutex)
        m_mutex = std::make_unique<os::NamedMutex>(objectName("shared_memory_mutex"));
    return *m_mutex;
}

// A block that turns out to exist stays open, so that it is still there for a later attach().
bool ZDrovSharedMemory::createMapping(int size)
{
    if (m_mapping || !mutex().isValid())
        return false;
    const std::lock_guard guard(mutex());
    m_mapping = std::make_unique<os::SharedMemory>(mappingName(), size);
    if (m_mapping->isValid() && m_mapping->alreadyExisted())
        return false;
    // attach() takes over the mapping made above, and drops it if it is invalid.
    return attach();
}
