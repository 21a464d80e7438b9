#include "processstart.h"

#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/zxloggerlite.h"
#include "update/helper/zsafestartrequest.h"
#include "zrt/dirs.h"
#include "zrt/signature.h"
#include "zrt/zprocess.h"

using zrt::zsafe::ZProcess;

namespace {
constexpr char LogTag[] = "ZUpdateHelper";
}

void runProcess(const QString &program, const QString &argumentText, qint64 *pid)
{
    runProcessDetached(program, argumentText.split(u' '), pid);
}

void runProcessDetached(const QString &program, const QStringList &arguments, qint64 *pid)
{
    qint64 startedId = 0;
    if (!ZProcess::StartDetach(program, arguments, {}, &startedId))
        ZxLoggerLite::writeWarning(LogTag, "RunProcess fail");
    else if (pid)
        *pid = startedId;
}

bool runElevatedViaLauncher(const QString &program, const QString &argumentText)
{
    // The program is an argument of its own, so it needs no quotes to keep its blanks.
    const QStringList arguments = QStringList{"Run", "-User=Admin", program} + argumentText.split(u' ');
    if (ZProcess::StartDetach(zrt::dirs::launchExePath(), arguments))
        return true;
    ZxLoggerLite::writeWarning(LogTag, "RunProcess fail");
    return false;
}

bool startProcessElevated(const QString &program, const QStringList &arguments, const QString &workingFolder,
                          qint64 *pid)
{
    const ZSafeStartRequest request = buildSafeStartRequest("ZSafeStartElevated", program, arguments.join(u' '));
    return ZProcess::StartDetach(program, arguments, workingFolder, pid);
}

bool verifyFileCertSign(const QString &path)
{
    const ZPerfScope perf("verifyFileCertSign");
    const bool accepted = isSignedByMaker(path) && ZProcess::verifyEmbeddedSignatureEx(path);
    ZxLoggerLite::writeInfo(LogTag, accepted ? "verifyFileCertSign success" : "verifyFileCertSign fail");
    return accepted;
}

bool isSignedByMaker(const QString &path)
{
    return zrt::zsafe::isSignedByMaker(path);
}
