#include "documentprestart.h"

#include "app/boot/hostinterface.h"
#include "dozovov/core/zfilesuffixes.h"
#include "os/paths.h"
#include "os/sharedmemory.h"
#include "util/system/instancenames.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <optional>

namespace DocumentPrestart {
namespace {

/// Whether \a argument begins with a link's scheme and its colon, as "zalardo://" and "ms-word:" do. Read without a
/// pattern, which would page in the expression library at every start with a file.
bool hasScheme(const QString &argument)
{
    const auto isLetter = [](QChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (argument.isEmpty() || !isLetter(argument[0]))
        return false;
    for (const QChar c : QStringView(argument).mid(1)) {
        if (c == ':')
            return true;
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '.' && c != '-')
            return false;
    }
    return false;
}

/// The suffix of the file that \a argument names, as the shell's parser takes it; nothing when it names none.
std::optional<QString> fileSuffix(const QString &argument)
{
    // Links are no files to the shell, even where a file of that name exists.
    if (os::isSwitch(argument) || hasScheme(argument))
        return std::nullopt;
    const QFileInfo file(argument);
    if (!file.isFile())
        return std::nullopt;
    return QFileInfo(file.isSymLink() ? file.canonicalFilePath() : argument).suffix();
}

/// A suffix that exactly one editor takes is opened there at once; the shell asks about one that several take, and
/// hands those of other kinds (PDF, pictures, archives, mail, web pages) to rules of their own.
QString soleEditorOf(const QString &suffix)
{
    using ZFileSuffixes::Application;
    static const Application editors[] = {ZFileSuffixes::Writer, ZFileSuffixes::Presentation,
                                          ZFileSuffixes::Spreadsheet};
    QString found;
    for (const Application &editor : editors) {
        if (!QString::fromLatin1(editor.suffixes).split(u' ').contains(suffix, Qt::CaseInsensitive))
            continue;
        if (!found.isEmpty())
            return {};
        found = QLatin1String(editor.name);
    }
    return found;
}

QString newPipeToken()
{
    return QStringLiteral("ardo.%1.%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate());
}

} // namespace

QString applicationFor(const QStringList &arguments)
{
    const auto namesFile = [](const QString &argument) { return fileSuffix(argument).has_value(); };
    if (arguments.isEmpty() || !std::all_of(arguments.cbegin(), arguments.cend(), namesFile))
        return {};
    // The shell shows the last file, and loads the others when their tabs are shown.
    return soleEditorOf(*fileSuffix(arguments.last()));
}

bool shellRuns()
{
    return os::SharedMemory::exists(InstanceNames::channelBlock(InstanceNames::sharedStartupObject()));
}

bool start(IZBootAccelerator &accelerator, const QString &application)
{
    accelerator.setParameter(LauncherParameter::PipeToken, newPipeToken());
    const int pid = accelerator.launchClient(application, PrestartedByLauncher);
    if (pid == -1) {
        accelerator.setParameter(LauncherParameter::PipeToken, {});
        return false;
    }
    accelerator.setParameter(LauncherParameter::PrestartedApp, application);
    accelerator.setParameter(LauncherParameter::PrestartedAppPid, QString::number(pid));
    return true;
}

} // namespace DocumentPrestart
