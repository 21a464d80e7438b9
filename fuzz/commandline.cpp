// The arguments that a launch was given, separated by NUL bytes: each is a switch or a path, and the shell's parser
// and the general one must both take any of them. The first byte says whether the product serves one application.

#include "common/fuzzsandbox.h"
#include "os/paths.h"
#include "startup/core/channelformat.h"
#include "startup/core/filecommand.h"
#include "startup/core/officeprotocollink.h"
#include "startup/core/zdrovfilecmdrunner.h"
#include "startup/core/zdrovstartup_p.h"
#include "util/system/zdrovcmdline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A prestart switch takes a named lock, whose file stays behind.
    fuzz::initialise().clear("run");
    if (size == 0)
        return 0;
    const bool independent = data[0] & 1;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data) + 1, int(size) - 1);
    QStringList arguments{QStringLiteral("ardo")};
    for (const QByteArray &argument : bytes.split('\0'))
        arguments << QFile::decodeName(argument);

    for (const QString &argument : arguments)
        os::isSwitch(argument);

    ZDrovStartupPrivate state(nullptr);
    state.independentMode = independent;
    state._doParseCmdLine(arguments);
    state._mutiInstByCmdLine();
    ZDrovFileCmdRunner::sortEntries(state.fileList);
    for (const QString &entry : qAsConst(state.fileList)) {
        FileCommand::withAbsolutePath(entry);
        FileCommand::isSaveLocationPlaceholder(entry);
        OfficeProtocolLink::parse(FileCommand::operand(entry));
    }
    decodeStartupValue(state.academicLocateAfterOpen);
    decodeStartupValue(state.targetPosition);

    ZDrovCmdLine general;
    general.parseVector(arguments, true);
    general.value(QStringLiteral("newFromJumplist"));
    ZDrovCmdLine joined;
    joined.parse(arguments.join(u' '), true);
    ZDrovCmdLine list;
    list.parseList(arguments, true);
    ZDrovCmdLine::split(QString::fromUtf8(bytes));
    return 0;
}
