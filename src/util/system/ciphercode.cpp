#include "ciphercode.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "os/programs.h"

#include <atomic>

const ZCipherCode *cipherCode()
{
    static std::atomic<const ZCipherCode *> code{nullptr};
    if (const ZCipherCode *found = code.load())
        return found;

    const QString library = QStringLiteral("zcipher");
    ZLibraries *libraries = ZLibraries::getInstance();
    const auto entry =
        libraries->load(library) ? libraries->resolve<const ZCipherCode *()>(library, ZCipherCodeEntry) : nullptr;
    const ZCipherCode *found = entry ? entry() : nullptr;
    if (!found) {
        ZxLoggerLite::writeError(
            QStringLiteral("Ciphers"),
            QStringLiteral("the ciphers in %1 cannot be loaded").arg(os::libraryFileName(library)));
        return nullptr;
    }
    code.store(found);
    return found;
}
