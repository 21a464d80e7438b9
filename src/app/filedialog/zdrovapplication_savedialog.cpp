/*
 * Asks where to save a document. Both dialogs start from saveArguments and then insert their own
 * entries. showSaveAsFileDialog only returns the chosen paths, while
 * on_processHost_showSaveAsDialog looks up the page and document, picks a filter to match and
 * sends the chosen path to the client for the page's type. _clearFusionLastSaveFolder stands apart
 * from them and resets stored values in two settings groups.
 */
#include "app/zdrovapplication_p.h"

#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/core/zfilefilter.h"
#include "filedialogrun.h"
#include "filterrows.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"

#include <QFileInfo>

namespace {

bool canSaveAsXlsb()
{
    // Either source is enough. The answer is worked out on the first call and kept, so a later
    // change of either shows only after a restart.
    static const bool enabled = zrt::zcc::value("ardooffice/calq/saveasxlsb/enable", true).toBool()
                                || zrt::zcmc::support("CALQSaveAsXlsbAbility");
    return enabled;
}

QString saveAsFilter()
{
    using namespace filterrows;
    Row spreadsheet = Kind::Spreadsheet;
    // The shortened row is used both inside the joint row and as a row of its own, so the two
    // agree. "*.xls; *.xlsb" becomes "*.xls"; the text is matched exactly, with the separator in
    // front.
    if (!canSaveAsXlsb())
        spreadsheet = {spreadsheet.name, QString(spreadsheet.patterns).remove("; *.xlsb")};
    return filterText({Kind::All, normalFiles({Kind::Writer, spreadsheet, Kind::Presentation, Kind::Pdf}), Kind::Writer,
                       spreadsheet, Kind::Presentation, Kind::SingleWebPage, Kind::WebPage, Kind::Text, Kind::Pdf,
                       Kind::Rtf, Kind::Xml, Kind::DBase, Kind::Dif, Kind::DataSources, Kind::Queries, Kind::Access});
}

QString pageFilter(bool ofd, bool securityControlled)
{
    // Such a document gets this single row, and ZFileFilter is not asked. The second flag has no
    // effect on other types.
    if (ofd && securityControlled)
        return ZDrovApplication::tr("ARDO MB Document Format(*.ofd)") + "|*.ofd";
    const QString filter = ZFileFilter::instance()->getSaveAsFilter(ofd ? ZFileFilter::Ofd : ZFileFilter::Office);
    // A trailing "|" would add an empty piece and break the alternation of labels and patterns, so
    // "A|*.a|" is cut to "A|*.a".
    return filter.endsWith('|') ? filter.chopped(1) : filter;
}

FileDialogRun::TextMap saveArguments(const QString &path, const QString &filter)
{
    // A new document's path is only its name, which says nothing about a folder.
    const QFileInfo file(path);
    // "/d/a.docx" gives the folder "/d" and the extension "docx"; a new document called "Doc1"
    // gives an empty text for both.
    return {{"Title", ZDrovApplication::tr("SaveAs")},
            {"FilePath", path},
            {"Filter", filter},
            {"Filters", filter},
            {"InitialDir", file.isAbsolute() ? file.absolutePath() : QString()},
            {"DefaultExt", file.suffix()},
            {"AppName", QCoreApplication::applicationName()},
            {"isSaveAs", "1"}};
}

} // namespace

QStringList ZDrovApplication::showSaveAsFileDialog(QWidget *parent, const QString &filePath,
                                                   const QString &showCloudTab, const QVariantMap &options)
{
    FileDialogRun dialog;
    if (!dialog)
        return {};
    const bool markdown = options["IsOpenMdFile"].toBool();
    auto arguments =
        saveArguments(filePath, markdown ? filterrows::filterText({filterrows::Kind::Markdown}) : saveAsFilter());
    // baseName stops at the first dot, so "report.v2.docx" is offered as "report". The dialog for
    // the process host offers the full file name.
    arguments.insert(
        {{"allFilter", " |*.xxx"}, {"InitialName", QFileInfo(filePath).baseName()}, {"IsShowCloudTab", showCloudTab}});
    arguments.insert(FileDialogRun::copyOptions(options, {
                                                             {"IsCloudCmdTag", "IsCloudCmdTag", "1"},
                                                             {"IsShowRecentTab", "IsShowRecentTab", "1"},
                                                             {"IsConfirmOverwrite", "IsConfirmOverwrite", "0"},
                                                         }));
    dialog.prepare(arguments);
    return dialog->exec(parent, false);
}

void ZDrovApplication::on_processHost_showSaveAsDialog(qint64 wid, qint64 id, bool isCloud)
{
    const ZDrovArdoPage *page = d->_getArdoPageByWid(wid);
    ZDrovArdoSubPage *document = d->_getSubPageById(id);
    if (!page || !document)
        return;
    FileDialogRun dialog;
    if (!dialog)
        return;

    // Read before the modal call, along with the path and the filter. After it neither page nor
    // document is touched, only the type and the id, so it does not matter if they close
    // meanwhile.
    const ZDrovPage::WidgetType type = page->type();
    const bool ofd = type == ZDrovPage::pageOfd;
    const QString path = document->getDocPath();
    const QString filter = pageFilter(ofd, document->isSecrecyDoc());
    auto arguments = saveArguments(path, filter);
    arguments.insert({{"allFilter", filter},
                      {"InitialName", QFileInfo(path).fileName()},
                      {"IsCloudCmdTag", isCloud || dozovov::checkIsCloudFile(path) ? "1" : "0"},
                      {"IsShowRecentTab", "1"},
                      {"IsShowCloudTab", "1"},
                      {"IsConfirmOverwrite", "1"}});
    if (ofd)
        arguments.insert("saveByOFD", "1");
    dialog.prepare(arguments);

    // A cancelled dialog returns no paths; value(0) turns that into an empty text, and nothing is
    // sent.
    QString chosen = dialog.execModal(currentDrovMainWindow(), false).value(0);
    if (chosen.isEmpty())
        return;
    // The marker goes behind the extension as part of the path text: "/d/a.ofd" is sent as
    // "/d/a.ofd[security]". The extension is compared without regard to case.
    if (zrt::zcmc::support("OfdSecDoc") && chosen.endsWith(".ofd", Qt::CaseInsensitive)
        && dialog->value("GetFileExtendSel") == "2")
        chosen += "[security]";
    clientFor(type)->docSaveAs2(id, chosen, {this, {}, {}, "ZDrovApplication::on_processHost_showSaveAsDialog"});
}

void ZDrovApplicationPrivate::_clearFusionLastSaveFolder()
{
    if (!zrt::zcmc::support("DrovClearFusionLastSaveFolder"))
        return;
    zrt::ZCommonSettings common;
    common.beginGroup("FileDialog");
    // Returning here also spares the "Nse" group below, so the folder and those four values are
    // reset together or not at all.
    if (!common.value("SupportFusionSaveLogic", true).toBool())
        return;
    common.setValue("FusionLastSaveFolder", "");

    zrt::ZArdoCloudSettings cloud;
    cloud.beginGroup("Nse");
    for (const char *key : {"ArdoBrowserRecordId", "ArdoBrowserRecordName", "ArdoBrowserUseId", "entertype"})
        cloud.setValue(key, "");
}
