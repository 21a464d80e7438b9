// zalmisc: the suite's maintenance program.
//   -createpagefastlink <places> <icon> <name> <identity> <Base64 arguments>: writes the desktop entries of a shortcut
//   -clearOldVersions: removes the installed versions that neither `current` names nor a process runs from
// Any other request is logged and ends with 1.
#include "desktopentry.h"
#include "oldversions.h"

#include "os/childprocess.h"
#include "os/filemodes.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "zrt/dirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>

#include <sys/stat.h>

namespace {

enum Place { Desktop = 0x1, StartMenu = 0x2, TaskBar = 0x4, AllPlaces = 0x7 };
enum CreateArgument { Places = 2, Icon, Name, Identity, LaunchArguments, CreateArgumentCount };

constexpr char DriveIconPrefix[] = "/driveext=";
constexpr char SuiteIcon[] = "Tolvane.Rizoze.ZDrovane";
constexpr int WaitForFolderMs = 5000;

int fail(const QString &message)
{
    std::fprintf(stderr, "zalmisc: %s\n", qPrintable(message));
    return 1;
}

QString desktopFolder()
{
    os::ChildProcess lookup;
    lookup.start(QStringLiteral("xdg-user-dir"), {QStringLiteral("DESKTOP")});
    if (lookup.waitForFinished(WaitForFolderMs) && lookup.exitCode() == 0) {
        const QString folder = QString::fromLocal8Bit(lookup.readAllStandardOutput()).trimmed();
        if (!folder.isEmpty())
            return folder;
    }
    return QDir::home().filePath(QStringLiteral("Desktop"));
}

QString applicationsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications");
}

// The entries and their folders lie in the user's own folders, where the desktop reads them, and get the mode that the
// user's umask gives, as what the user makes there does.
bool writeEntry(const QString &folder, const QString &fileName, const QByteArray &text, bool executable)
{
    if (!os::makeUserPath(folder))
        return false;
    // The entry is the suite's own: a link in its place, which may lead to a file of the user's, is not written
    // through, and a pipe or a folder there stays.
    const QString path = QDir(folder).filePath(fileName);
    if (const os::WriteTarget target = os::writeTargetOf(path); !target || target.throughLink)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    // A file manager starts a desktop's entry only when it may be run.
    const mode_t mode = (executable ? ACCESSPERMS : DEFFILEMODE) & ~mode_t(os::userUmask());
    ::fchmod(file.handle(), mode | S_IRUSR | S_IWUSR | (executable ? S_IXUSR : 0));
    return os::commitSaveFile(file, os::SaveFileMode::AsSet);
}

int createPageFastLink(const QStringList &arguments)
{
    if (arguments.size() != CreateArgumentCount)
        return fail(QStringLiteral("-createpagefastlink takes five arguments"));
    bool number = false;
    const int places = arguments.at(Places).toInt(&number);
    if (!number || places <= 0 || places > AllPlaces)
        return fail(QStringLiteral("no place to create the shortcut at: %1").arg(arguments.at(Places)));
    const QByteArray launch =
        QByteArray::fromBase64(arguments.at(LaunchArguments).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QString identity = desktopentry::windowClass(arguments.at(Identity));
    if (launch.isEmpty() || desktopentry::fileIdentity(arguments.at(Identity)).isEmpty())
        return fail(QStringLiteral("the shortcut has no launch arguments or no identity"));

    const QString icon = arguments.at(Icon).startsWith(QLatin1String(DriveIconPrefix)) || arguments.at(Icon).isEmpty()
                             ? QString(SuiteIcon)
                             : arguments.at(Icon);
    const desktopentry::Entry entry{
        arguments.at(Name), icon, identity,
        desktopentry::execValue(zrt::dirs::compactLaunchExePath(),
                                desktopentry::splitWindowsCommandLine(QString::fromUtf8(launch)))};
    const QByteArray text = desktopentry::text(entry);
    const QString fileName = identity + QStringLiteral(".desktop");

    bool written = true;
    if (places & Desktop)
        written = writeEntry(desktopFolder(), fileName, text, true) && written;
    if (places & (StartMenu | TaskBar))
        written = writeEntry(applicationsFolder(), fileName, text, false) && written;
    return written ? 0 : fail(QStringLiteral("could not write %1").arg(fileName));
}

} // namespace

int main(int argc, char **argv)
{
    os::keepCreatedFilesPrivate();
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString request = arguments.value(1);
    if (request.compare(QLatin1String("-createpagefastlink"), Qt::CaseInsensitive) == 0)
        return createPageFastLink(arguments);
    if (request.compare(QLatin1String("-clearOldVersions"), Qt::CaseInsensitive) == 0)
        return oldversions::clear(QCoreApplication::applicationDirPath()) ? 0 : 1;
    return fail(QStringLiteral("unknown request: %1").arg(arguments.mid(1).join(u' ')));
}
