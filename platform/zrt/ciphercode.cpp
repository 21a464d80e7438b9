#include "ciphercode.h"

#include "zlibrary.h"

#include <QMutex>

#include <atomic>

const ZCipherCode *zrt::cipherCode()
{
    static std::atomic<const ZCipherCode *> code{nullptr};
    if (const ZCipherCode *found = code.load())
        return found;

    // One loader at a time, so that the library is sought once however many threads ask first.
    static QMutex mutex;
    const QMutexLocker locker(&mutex);
    if (const ZCipherCode *found = code.load())
        return found;
    zsafe::ZLibrary library(QStringLiteral("zcipher"));
    const auto entry = library.loadFramework() ? library.resolve<const ZCipherCode *()>(ZCipherCodeEntry) : nullptr;
    const ZCipherCode *found = entry ? entry() : nullptr;
    if (found)
        code.store(found);
    return found;
}
