#include "ciphercode.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/programs.h"
#include "zrt/ciphercode.h"

const ZCipherCode *cipherCode()
{
    const ZCipherCode *code = zrt::cipherCode();
    if (!code)
        ZxLoggerLite::writeError(
            QStringLiteral("Ciphers"),
            QStringLiteral("the ciphers in %1 cannot be loaded").arg(os::libraryFileName(QStringLiteral("zcipher"))));
    return code;
}
