// The document process: a plain-text editor that stands in for the suite's applications (see docs/document-process.md).

#include "app/boot/hostinterface.h"
#include "cloud/cloudpages.h"
#include "cloud/cloudupload.h"
#include "diagnostics/trace/ztraceconfig.h"
#include "diagnostics/trace/ztracefiles.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/input/menukeys.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zfonthelper.h"
#include "dozovov/theme/zliteuiskinutil.h"
#include "dozovov/theme/zskin.h"
#include "dozovov/theme/zthemeloader.h"
#include "files/backupstore.h"
#include "files/fileio.h"
#include "model/autosaveswitch.h"
#include "model/documentcommands.h"
#include "model/opendocument.h"
#include "model/workspace.h"
#include "os/damagedfile.h"
#include "os/displayloss.h"
#include "os/filemodes.h"
#include "os/fontwarmup.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/quitsignalwatcher.h"
#include "os/x11/display.h"
#include "os/x11/toolkitopengl.h"
#include "service/servicehandler.h"
#include "service/shellconnection.h"
#include "ui/documentview.h"
#include "ui/documentwindow.h"
#include "zrt/dirs.h"

#include <QScopeGuard>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr char StopBeforeVariable[] = "ZDOCUMENT_STOP_BEFORE";
constexpr char HeldPrefix[] = "held ";

QString option(const QString &name)
{
    const QString prefix = "--" + name + '=';
    for (const QString &argument : QCoreApplication::arguments()) {
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    }
    return {};
}

// Read from the command line as it came, before the application object exists.
qint64 shellProcessId(int argc, char **argv)
{
    constexpr char prefix[] = "--shell-pid=";
    for (int index = 1; index < argc; ++index) {
        if (std::strncmp(argv[index], prefix, sizeof prefix - 1) == 0)
            return std::strtoll(argv[index] + sizeof prefix - 1, nullptr, 10);
    }
    return 0;
}

// The skin that the shell has stored, now and whenever it changes.
void wearShellSkin(ZSkin &skin)
{
    ZLiteSkinInfo base;
    base.name = ZThemeLoader::DefaultLightTheme;
    ZLitOfficeInfo office;
    office.product = "ardooffice";
    office.customThemesRoot = zrt::dirs::officeHome() + '/' + ZLiteuiSkinUtil::getSkinsFolderName();

    skin.setDefaultBaseSkinInfo(base);
    skin.setOfficeInfo(office);
    // The shell's own font, at the suite's scale: the theme's default is not scaled where the suite scales itself
    // rather than the toolkit, and widgets that draw in the application's font, as buttons, would show their words
    // at half the size of a label's.
    QApplication::setFont(ZDrawHelper::getFontFromTheme(QStringLiteral("ZDrovApplication"), ZDrawHelper::Prop_Text,
                                                        skin.getTheme()->defaultFont()));
    skin.setupXml(QCoreApplication::applicationName());
    skin.addGlobalSkinChangeSupport();
}

// A desktop session's last word comes as a quit event to the application, which the toolkit drops while a window stays
// open that it cannot close by itself, as the one that the shell embeds: the process ends in order instead.
class SessionEnd : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit)
            return false;
        QCoreApplication::quit();
        return true;
    }
};

} // namespace

int main(int argc, char **argv)
{
    // First of all: a process that the shell has suspended goes on when the shell ends, however it ends, and so finds
    // the connection gone and closes as a running one does. A shell that has ended already is not waited for.
    if (!os::continueWhenParentEnds(shellProcessId(argc, argv)))
        return 1;
    os::keepCreatedFilesPrivate();
    // Before the font thread, which reads the environment. The editor draws without OpenGL.
    os::declineToolkitOpenGl();
    os::provideRuntimeDir();
    if (const QString problem = os::displayProblem(argc, argv); !problem.isEmpty()) {
        std::fprintf(stderr, "zdocument cannot start: %s\n", qPrintable(problem));
        return 1;
    }
    // The font configuration is read while the application object connects to the display.
    std::optional<os::FontWarmUp> fonts(std::in_place);
    ZCoreApplication application(argc, argv);
    // After the application object, which installs the toolkit's own interfaces: the last installed are asked first.
    DocumentWindow::exposeToAssistiveClients();
    // On every way out: the application object's end frees the configuration that the thread may still be reading.
    const auto awaitFonts = qScopeGuard([&fonts] { fonts.reset(); });
    const QString appName = option("app");
    const QString pipe = option("pipe");
    if (appName.isEmpty() || pipe.isEmpty()) {
        std::fputs("Usage: zdocument --app=<name> --pipe=<token> [--prestart=<n>] [--shell-pid=<pid>]\n", stderr);
        return 2;
    }
    // Read while the font database is made, for the skin, which needs both.
    ZThemeLoader::prepareDefaultTheme();
    // It stays without windows too, so that no request of the shell meets a process that is on its way out.
    QApplication::setQuitOnLastWindowClosed(false);
    // A desktop session that ends asks its programs to save first, and the toolkit would then close the windows and
    // call the session's end off for the one that it cannot close. The session's last word ends the process in order
    // instead, which backs up the changes on its way out.
    QGuiApplication::setFallbackSessionManagementEnabled(false);
    SessionEnd sessionEnd;
    application.installEventFilter(&sessionEnd);
    // A text's menu that the menu key or Shift+F10 opens starts at its first item, as the shell's menus do.
    dozovov::installMenuKeys();
    application.setupTranslators({});
    // The shell decides on tracing as it starts, so a process that the launcher started together with it learns of the
    // decision only at the shell's first call.
    if (option("prestart").toInt() != PrestartedByLauncher)
        followShellTracing(appName);
    // The font database is the first to need it, and would read it again if the thread were not done.
    fonts.reset();
    ZFontHelper::uiFontFamily();
    ZSkin skin;
    wearShellSkin(skin);

    ShellConnection shell(appName);
    Workspace workspace(Component::named(appName), shell);
    // Heard on the thread that set the file aside, and named where the user is: in the documents' views.
    os::setDamagedFileListener([&workspace](const os::DamagedFile &file) {
        QMetaObject::invokeMethod(
            &workspace, [&workspace, file] { workspace.tellOfDamagedFile(file); }, Qt::QueuedConnection);
    });
    const auto stopListening = qScopeGuard([] { os::setDamagedFileListener({}); });
    // The process stands still before that step of each backup, for whoever is to look at the files there, or stop it
    // for good. Held, only the thread that takes the step waits there, for as long as another process holds the mutex
    // named by the step.
    const QString stopBefore = qEnvironmentVariable(StopBeforeVariable);
    const QString heldStep =
        stopBefore.startsWith(HeldPrefix) ? stopBefore.mid(int(std::strlen(HeldPrefix))) : QString();
    const std::function<void()> stop =
        heldStep.isEmpty() ? std::function<void()>([] { ::raise(SIGSTOP); }) : [heldStep] {
            os::NamedMutex hold("zdocument/held " + heldStep);
            hold.lock();
        };
    if (const std::optional<BackupStore::Step> stopped =
            BackupStore::stepNamed(heldStep.isEmpty() ? stopBefore : heldStep))
        workspace.backups().setBeforeStep([stop, stopped](BackupStore::Step step) {
            if (step == *stopped)
                stop();
        });
    // The shell uploads OFD documents itself.
    CloudUpload cloud(shell, appName != QLatin1String("ofd"));
    DocumentCommands commands(workspace, shell, cloud);
    // And before that step of each save.
    // The windows go on taking keys and requests while a step that is held waits.
    if (stopBefore == QLatin1String("check"))
        commands.setBeforeSaveCheck(stop);
    else if (stopBefore == QLatin1String("place") || heldStep == QLatin1String("place"))
        setBeforePlacingFile(stop);
    else if (heldStep == QLatin1String("read"))
        Document::setBeforeReadingFile(stop);
    else if (heldStep == QLatin1String("open"))
        Document::setBeforeOpeningFile(stop);
    QObject::connect(&commands, &DocumentCommands::documentSaved, &cloud, &CloudUpload::saved);
    QObject::connect(&workspace, &Workspace::documentStateChanged, &cloud, &CloudUpload::setModified);
    QObject::connect(&workspace, &Workspace::documentOpened, &cloud, &CloudUpload::opened);
    QObject::connect(&cloud, &CloudUpload::cloudPathLearnt, &workspace,
                     [&workspace](const QString &path, const QString &cloudPath) {
                         if (OpenDocument *opened = workspace.documentOfFile(path))
                             opened->document.setCloudPath(cloudPath);
                     });
    QObject::connect(&cloud, &CloudUpload::cloudVersionsLearnt, &workspace,
                     [&workspace](const QString &path, qint64 held, qint64 latest) {
                         if (OpenDocument *opened = workspace.documentOfFile(path))
                             opened->document.setCloudVersions(held, latest);
                     });
    QObject::connect(&cloud, &CloudUpload::versionWaitChanged, &workspace,
                     [&workspace](const QString &path, const QString &wait) {
                         if (const OpenDocument *opened = workspace.documentOfFile(path); opened && opened->view)
                             opened->view->setWaitingFor(wait);
                     });
    CloudPages pages;
    QObject::connect(&pages, &CloudPages::pageNotShown, &commands, &DocumentCommands::reportShareFailure);
    QObject::connect(&pages, &CloudPages::waitChanged, &workspace,
                     [&workspace](const QString &path, const QString &wait) {
                         if (const OpenDocument *opened = workspace.documentOfFile(path); opened && opened->view)
                             opened->view->setWaitingFor(wait);
                     });
    if (!shell.open(pipe, createServiceHandler(appName, workspace, commands, skin, cloud, pages),
                    option("shell-pid").toLongLong()))
        return 1;

    QObject::connect(&AutoSaveSwitch::instance(), &AutoSaveSwitch::requested, &shell,
                     &ShellConnection::setAutoSaveGlobalSwitch);

    const os::QuitSignalWatcher quitSignals;
    QObject::connect(&quitSignals, &os::QuitSignalWatcher::quitRequested, &QCoreApplication::quit);
    QObject::connect(&shell, &ShellConnection::lost, &QCoreApplication::quit);
    // The display goes with the session, and the process with it, without returning here: the changes are backed up
    // all the same, as a backup needs no display.
    const os::DisplayLossWork displayLoss(
        [&workspace] { workspace.flushBackups(RecoveryRecord::IfOthers::ListApart); });
    workspace.addWindow(0);
    const int result = QApplication::exec();

    // The windows go first: a slow disk may take long over the backups, and a window that the shell's end has left on
    // the screen, or the one in a tab of a shell that is still there, would stand still all the while.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    // The changes go with this process unless a backup holds them: one that another running shell's backup of the
    // document keeps from its place, as that shell's window edits it too, is listed apart and comes back beside it.
    workspace.flushBackups(RecoveryRecord::IfOthers::ListApart);
    shell.close();
    traceShutdown();
    return result;
}
