// The text that later launches leave for the running instance in the shared block: the instance takes it, splits it
// into items and carries out the batch. Any process of the user can write there, so the text is anything at all.

#include "common/fuzzsandbox.h"
#include "resourcemanagement/startupipc/zstartupipcsvr.h"
#include "startup/core/channelformat.h"
#include "startup/core/zdrovstartup_p.h"
#include "util/system/zdrovsharedmemory.h"

#include <cstdio>
#include <cstdlib>

namespace {

const QString Key = QStringLiteral("fuzz_starup_object");

void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s: %s\n", what, qUtf8Printable(text));
    std::abort();
}

ZDrovSharedMemory &channel()
{
    static ZDrovSharedMemory *const memory = [] {
        auto *created = new ZDrovSharedMemory(Key);
        if (created->attachOrCreate(Channel::Capacity) == ZDrovSharedMemory::OpenResult::Failed)
            fail("no shared block", Key);
        return created;
    }();
    return *memory;
}

/// What a launch would have to write to hand over these items; it must come back as they are.
void checkRoundTrip(const QStringList &items)
{
    const QString text = Channel::encodeItems(items).join(Channel::Separator);
    if (Channel::decodeText(text) != items)
        fail("items do not survive their encoding", text);
    if (Channel::encodedSize(items) != text.toUtf8().size())
        fail("the encoded size is wrong", text);

    ZDrovSharedMemory &memory = channel();
    if (!memory.appendList(Channel::encodeItems(items), Channel::Separator))
        return;
    if (!memory.removeItems(Channel::encodeItems(items), Channel::Separator) || !memory.readContent().isEmpty())
        fail("a command that was written cannot be taken back", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::initialise();
    static ZDrovStartup *const startup = new ZDrovStartup;

    ZDrovSharedMemory &memory = channel();
    memory.writeContent(QString::fromUtf8(reinterpret_cast<const char *>(data), int(size)));
    const QString text = memory.takeContent();
    if (!memory.readContent().isEmpty())
        fail("the block is not empty after it was taken", text);

    const QStringList items = Channel::decodeText(text);
    checkRoundTrip(items);
    for (const QString &item : items)
        decodeStartupValue(item);

    ZDrovStartupPrivate instance(startup);
    instance.processInitComplete = true;
    instance.memoryCommand = items;
    instance._execMemoryCmd();
    // A batch may name a server for the links of a web page; the next input starts without it.
    ZStartupIpcSvr::instance()->stopServer();
    ZStartupIpcSvr::instance()->closeStartEvent();
    QCoreApplication::processEvents();
    return 0;
}
