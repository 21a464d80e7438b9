#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "cloud/official/officialdocument.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "componentprocess.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/iznewclouddocswitch.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "filetypes.h"
#include "mainwindow/dialogs/scopeddialog.h"
#include "mainwindow/dialogs/zdrovaneopenselectordlg.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "plugins/create/zcreatefilepanelmoduleutils.h"
#include "plugins/create/zdrovnewhelper.h"
#include "util/system/documenthelpers.h"
#include "zrt/zcmc.h"
#include "zrt/zentrycontrol.h"

#include <QDateTime>
#include <QUrl>

namespace {

void createInOtherProcess(ZDrovPage::WidgetType type, const QString &entry, bool official, const QVariantMap &options)
{
    // Each switch is an argument of its own, as the process's parser reads them, not one text joined by a blank.
    QStringList arguments;
    if (official)
        arguments << "/official";
    if (const QString command = options.value(OpenOption::ExtendedCommand).toString(); !command.isEmpty())
        arguments << "/extcmd=" + command;
    runIndependentProcess(ZDrovMainWindow::pluginWidgetType2IndependentAppType(type), "/newfile_not_createins=" + entry,
                          arguments);
}

/// Official documents and ordinary ones have a writer process each: hands the others over, and returns the entries that
/// belong in this one. \a official holds what the templates' packages said, in the entries' order.
QStringList handOverToOtherWriter(const QStringList &entries, const QVector<bool> &official, const QVariantMap &options)
{
    QStringList staying;
    for (int index = 0; index < entries.size(); ++index) {
        if (official.value(index) == drovApp->isOfficialIndepentComponent())
            staying << entries[index];
        else
            createInOtherProcess(ZDrovPage::pageArdo, entries[index], official.value(index), options);
    }
    return staying;
}

bool newDocumentsGoToCloud()
{
    const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    const IZNewCloudDocSwitch *choice = cloud ? cloud->getNewCloudDocSwitch() : nullptr;
    return choice && choice->isOn();
}

ZDrovPage::WidgetType pageTypeFromText(const QString &text)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    return isNumber ? ZDrovPage::WidgetType(number) : ZDrovPluginWidget::convertWidgetType(text);
}

} // namespace

void ZDrovMainWindow::notifyNewFiles(const QStringList &files, WidgetType type, ProxyStrategy strategy,
                                     const QVariantMap &options, bool official)
{
    ZxLoggerLite::writeInfo("ZDrovane::PERF", "ZDrovMainWindow::notifyNewFiles");
    if (auto *bar = qobject_cast<ZDrovStandaloneWindowHeaderbar *>(d->headerBar); bar && type == ZDrovPage::pageMarrel)
        bar->setPdfExportValue(ZDrovStandaloneWindowHeaderbar::PdfExportValue::NewPdf);
    if (isPerfToolEnabled()) {
        const QString entries = files.join('|').toUtf8().toBase64();
        perfMarkBegin("DrovaneNewDocuments", entries + '_' + ZDrovPluginWidget::convertWidgetType(type));
    }

    if (type == ZDrovPage::invalidWidgetType) {
        d->newFilesOfAnyType(files, strategy, options);
    } else if (needsOtherProcess(type)) {
        for (const QString &entry : files)
            createInOtherProcess(type, entry, official, options);
    } else if (type == ZDrovPage::pageArdo && isIndependentProcess() && zrt::zcmc::support("OfficialComponent")
               && official) {
        // Nothing to read, but they come after the templates that are still being read.
        findOfficialDocumentFiles({}, false, this, [this, files, type, strategy, options](const QVector<bool> &) {
            d->_newFiles(handOverToOtherWriter(files, QVector<bool>(files.size(), true), options), type, strategy,
                         options);
        });
    } else if (type == ZDrovPage::pageArdo && isIndependentProcess() && zrt::zcmc::support("OfficialComponent")) {
        // Which writer a template belongs to is read from its package, off this thread, as it may take long.
        findOfficialDocumentFiles(files, zrt::zcmc::support("OfficialDocUseUOF"), this,
                                  [this, files, type, strategy, options](const QVector<bool> &official) {
                                      d->_newFiles(handOverToOtherWriter(files, official, options), type, strategy,
                                                   options);
                                  });
    } else {
        d->_newFiles(files, type, strategy, options);
    }
}

void ZDrovMainWindowPrivate::newFilesOfAnyType(const QStringList &files, ZDrovPage::ProxyStrategy strategy,
                                               const QVariantMap &options)
{
    const QPointer<ZDrovMainWindow> alive(q);
    FileRequest request;
    request.files = files;
    const auto later = [this, strategy, options](const QStringList &parked) {
        newFilesOfAnyType(parked, strategy, options);
    };
    for (const TypedFileItem &item : _preProcessFiles(request, later).value_or(TypedFileItems())) {
        if (needsOtherProcess(item.type))
            createInOtherProcess(item.type, item.file, false, {});
        else if (alive)
            _newFiles({item.file}, item.type, strategy, options);
    }
}

void ZDrovMainWindowPrivate::_newFiles(const QStringList &files, ZDrovMainWindow::WidgetType type,
                                       ZDrovPage::ProxyStrategy strategy, const QVariantMap &options)
{
    ZDrovPage *page = files.isEmpty() ? nullptr : ensurePage(type);
    if (!page)
        return;
    if (const QString aiInfo = options.value("aiInfo").toString(); !aiInfo.isEmpty()) {
        if (const auto setCreatePanelAiInfo = ZCreateFilePanelModuleUtils::getSetCreatePanelAiInfo())
            setCreatePanelAiInfo(aiInfo);
    }
    page->newDocument(files.first(), {}, strategy, nullptr, options);
}

bool ZDrovMainWindowPrivate::_pageNewDocsNeedControl(const QStringList &arguments)
{
    QString source;
    std::optional<ZDrovPage::WidgetType> type;
    for (const QString &part : arguments.join('&').split('&')) {
        const QString value = part.section('=', 1);
        if (part.startsWith("from="))
            source = value;
        else if (part.startsWith("tabType=") && !type)
            type = pageTypeFromText(value);
    }
    const QString appName = appNameFromWidgetType(type.value_or(ZDrovPage::invalidWidgetType));
    if (appName.isEmpty() || !zrt::zentrycontrol::isEntryNeedHide("template/local/" + appName))
        return false;
    ZDrovNewHelper::handleCreateBlankFile(appName, {}, source, {});
    return true;
}

ZDrovMainWindow::WidgetType ZDrovMainWindow::showLiteNewDocSelector()
{
    const ScopedDialog selector(new ZDrovaneOpenSelectorDlg(
        this, {}, {OpenCandidate::Writer, OpenCandidate::Spreadsheet, OpenCandidate::Presentation}));
    selector->setTitle(tr("Please select the type of file you want to create"));
    if (selector->exec() != QDialog::Accepted)
        return ZDrovPage::invalidWidgetType;
    return pageTypeOf(selector->selectedComponent());
}

void ZDrovMainWindow::notifyShortCutNewTabTrigger(const QVariantMap &options)
{
    const QString fileType = options.value("fileType").toString();
    if (fileType.isEmpty()) {
        emit sigShortCutNewTabTrigger();
    } else if (!options.value("isNewBlank").toBool()) {
        ZDrovNewHelper::createBlankFile(fileType, ZDrovNewHelper::ShortcutSource, newDocumentsGoToCloud(), {});
    } else if (ZDrovPage *page = d->centralArea ? d->centralArea->addPage(ZDrovPage::pageNewDocs) : nullptr) {
        page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr,
                          {{ZDrovPage::notify_cmd_soucre, ZDrovNewHelper::ShortcutSource},
                           {"appName", fileType},
                           {"fromTime", QString::number(QDateTime::currentMSecsSinceEpoch())}});
    }
}

void ZDrovMainWindow::notifyOpenPlexaTemp(const QString &templateId, const QVariantList &, WidgetType type,
                                          ProxyStrategy strategy, ZDrovSubPage *, const QVariantMap &options)
{
    if (type == ZDrovPage::invalidWidgetType)
        return;
    if (needsOtherProcess(type)) {
        const QString encoded = QUrl::toPercentEncoding(JsonHelper::convertVariantToString(options));
        runIndependentProcess(pluginWidgetType2IndependentAppType(type), {}, {"/openplexatemp=" + encoded});
    } else if (ZDrovPage *page = d->ensurePage(type)) {
        page->openPlexaTemp(templateId, {}, strategy, nullptr, options);
    }
}
