#include "commandline.h"

namespace zcrashdumper {

// Only a whole argument counts, as the shell's own parser reads it: a document whose name holds the word, such as
// "recovery.docx", says nothing of restarts.
int recoverDigitFromCommandLine(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument == "recover1" || argument == "recover2")
            return argument.back().digitValue();
    }
    return 0;
}

QString clientNameFromCommandLine(const QStringList &arguments)
{
    constexpr int MaxLength = 31;
    return arguments.value(1) == "/drovane" ? arguments.value(2).mid(1, MaxLength) : QString();
}

} // namespace zcrashdumper
