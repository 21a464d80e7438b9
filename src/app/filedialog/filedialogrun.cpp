#include "filedialogrun.h"

#include "app/zdrovapplication.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/services/zbackupcentermgr.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/widgets/zliteversionhelper.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/programs.h"
#include "os/x11/windowlock.h"
#include "util/widgets/zdrovnotfoundfiledlg.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr char Module[] = "zcloudfiledialog";
constexpr int NoAnswer = -1;

// The module is found where the library table puts the suite's modules, as every other module is; the install has
// no separate plug-in and add-on folders to search.
QString fileDialogModulePath()
{
    static const QString path = QFileInfo::exists(os::libraryPath(Module)) ? os::libraryPath(Module) : QString();
    return path;
}

int missingFileHandler(const QString &title, const QObject *fileDialog, WId fileDialogWindow, const QString &path)
{
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    if (!window)
        return NoAnswer;
    const QString message =
        ZDrovNotFoundFileDlg::tr("Unable to open \"%1\".\nThis file may be renamed, deleted or moved.").arg(path);
    const QPointer prompt = new ZDrovNotFoundFileDlg(title, message, path, ZLiteContentDlg::WarningIcon, window);
    prompt->setWindowIcon(QApplication::windowIcon());
    prompt->setBackupEnable(ZBackupCenterMgr::instance() != nullptr);

    const QPointer<const QObject> owner = fileDialog;
    os::setWindowEnabled(fileDialogWindow, false);
    const int answer = prompt->exec();
    os::setWindowEnabled(fileDialogWindow, true);

    // The prompt shows the backups when it is destroyed, which has to wait until the file dialog is out of the way.
    if (prompt && owner && answer == ZDrovNotFoundFileDlg::BackupViewed)
        QObject::connect(owner, &QObject::destroyed, prompt, &QObject::deleteLater);
    else if (prompt)
        prompt->deleteLater();
    return answer;
}

} // namespace

std::unique_ptr<ZCfdInputBoxBase> createInputBox()
{
    ZLibraries *libraries = ZLibraries::getInstance();
    if (fileDialogModulePath().isEmpty() || !libraries->load(Module))
        return nullptr;
    const auto create = libraries->resolve<ZCfdInputBoxBase *()>(Module, "CreateCfdInputBoxProxy");
    return std::unique_ptr<ZCfdInputBoxBase>(create ? create() : nullptr);
}

FileDialogRun::TextMap FileDialogRun::copyOptions(const QVariantMap &options, std::initializer_list<Option> table)
{
    TextMap arguments;
    for (const Option &row : table)
        arguments.insert(row.argument, options.value(row.option, row.fallback).toString());
    return arguments;
}

QString FileDialogRun::initialFolder(const QVariantMap &options, const QString &remembered)
{
    if (const QString given = options["initialDir"].toString(); !given.isEmpty())
        return given;
    return remembered.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : remembered;
}

void FileDialogRun::prepare(const TextMap &arguments, bool tellShellless)
{
    m_box->initialize(arguments, &m_results);
    m_box->setDialogPalette(ZDrawHelper::getPaletteFromTheme("FileDialog"));
    m_box->setFlag(true);
    if (tellShellless)
        m_box->setShelllessMode(drovApp->isDrovShelllessMode());
}

void FileDialogRun::installHandlers(const QString &title)
{
    m_box->setMissingFileHandler([title](const QObject *dialog, WId window, const QString &path) {
        return missingFileHandler(title, dialog, window, path);
    });
    m_box->setFullPackageHandler(
        [](const QObject *, WId window) { dozovov::ZLiteVersionHelper::showNeedUpateFullPackMsgBox(window); });
}

QStringList FileDialogRun::execModal(QWidget *parent, bool chooseExisting)
{
    drovApp->setModal(ZDrovPluginWidget::invalidWidgetType, true, false, 0);
    const QStringList paths = m_box->exec(parent, chooseExisting);
    drovApp->setModal(ZDrovPluginWidget::invalidWidgetType, false, false, 0);
    return paths;
}
