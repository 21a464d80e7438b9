#include "opendialogarguments.h"

#include "app/zdrovapplication.h"
#include "filedialogrun.h"
#include "filterrows.h"
#include "startup/core/zdrovstartup.h"
#include "zrt/dirs.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

using namespace filterrows;
using zrt::zcmc::support;

namespace {

constexpr char EducationWorkbench[] = "FD_Drovane_Eduworkbench";

// Rows of the general filter, counted from 1, as they lie when no optional row comes before them.
enum RowNumber {
    FirstRow = 1,
    NormalRow = 2,
    WriterRow = 3,
    SpreadsheetRow = 4,
    PresentationRow = 5,
    PdfRow = 9,
    FirstOptionalRow = 17,
};

struct Filter
{
    QString text;
    QString selected;
};

void addPatterns(Row &row, const char *shown, const char *hidden = "")
{
    const QString hiddenSoFar = row.patterns.mid(row.shown.size());
    row.shown += shown;
    row.patterns = row.shown + hiddenSoFar + hidden;
}

QList<Row> officeRows()
{
    static const bool uofWriter = support("ArdoUof1") && zrt::hasLibrary("uofwpio");
    static const bool uofWriterReadWrite = support("ArdoUof") && zrt::hasLibrary("ardouofrw");
    static const bool uofSpreadsheet = support("OpenUpCalqUof") && zrt::hasLibrary("calquofrw");
    static const bool uofPresentation = support("SlydUof") && zrt::hasLibrary("slyduofrw");

    Row writer(ZDrovApplication::tr("Ardo/Word Files"), Row(Kind::Writer).patterns);
    Row spreadsheet(ZDrovApplication::tr("Calq/Excel Files"), Row(Kind::Spreadsheet).patterns);
    Row presentation(ZDrovApplication::tr("Slyd/PowerPoint Files"),
                     Row(Kind::Presentation).patterns + "; *.pptm; *.ppsm; *.potm");
    if (uofWriter)
        addPatterns(writer, "; *.uof");
    if (uofWriterReadWrite || support("OfficialFakeUOT"))
        addPatterns(writer, "; *.uot", "; *.uot3");
    if (uofWriterReadWrite)
        addPatterns(writer, "; *.uott", "; *.uott3");
    if (uofSpreadsheet)
        addPatterns(spreadsheet, "; *.uos; *.uost", "; *.uos3; *.uost3");
    if (uofPresentation)
        addPatterns(presentation, "; *.uop; *.uopt", "; *.uop3; *.uopt3");
    return {writer, spreadsheet, presentation};
}

QList<Row> rowsIf(bool offered, const QList<Row> &rows)
{
    return offered ? rows : QList<Row>();
}

QList<Row> ofdRows()
{
    return rowsIf(support("OfdComponent"), {Kind::Ofd, Kind::Opg});
}

QList<Row> leadingRows(bool withMedia)
{
    return {Kind::All, normalFiles(officeRows() << Kind::Pdf << Kind::Ebook << ofdRows() << Kind::Markdown
                                                << rowsIf(withMedia, {Kind::AudioVideo}))};
}

Filter ofdFilter()
{
    QStringList labels;
    for (const Row &row : ofdRows())
        labels << row.label();
    return {filterText(ofdRows()), labels.join('|')};
}

Filter pdfFilter()
{
    const QList<Row> rows = QList<Row>{Kind::Pdf} << ofdRows()
                                                  << rowsIf(support("EbookRead"), {Kind::Ebook, Kind::Fdf});
    QStringList shown;
    for (const Row &row : rows)
        shown << row.patterns;
    const Row normal(ZDrovApplication::tr("Normal Files"), shown.join("; "), combined(rows).patterns);
    const QString text = filterText(QList<Row>{normal} + rows);
    return {text, text};
}

Filter generalFilter(bool withMedia)
{
    QList<Row> rows = leadingRows(withMedia) + officeRows();
    rows << QList<Row>{Kind::SingleWebPage, Kind::WebPage, Kind::Text, Kind::Pdf};
    rows << rowsIf(support("CommonEbookReading"), {Kind::Ebook});
    rows << QList<Row>{Kind::Rtf, Kind::Xml, Kind::DBase, Kind::Dif, Kind::DataSources, Kind::Queries, Kind::Access};
    rows << ofdRows() << rowsIf(support("OfdComponent") && support("OpenCebFile"), {Kind::Ceb});
    rows << rowsIf(!support("VisioReadOnly"), {Kind::Flow, Kind::MindMap});
    rows << Kind::Markdown << rowsIf(withMedia, {Kind::AudioVideo});
    rows << rowsIf(support("EmailFileCapability"), {Kind::Email});
    return {filterText(rows), {}};
}

Filter chooseFilter(const QVariantMap &options, const QString &source)
{
    const bool withMedia = options["showAudioVideoFilter"].toBool();
    if (options["IsOpenMdFile"].toBool())
        return {filterText(leadingRows(withMedia) << Kind::Markdown), Row(Kind::Markdown).label()};

    Filter filter = options["IsOpenByOfd"].toBool() ? ofdFilter()
                    : support("PdfOpenFileDialog")  ? pdfFilter()
                                                    : generalFilter(withMedia);
    if (support("OpenFileDialogShowPdfDesc"))
        filter.text = filterText({Kind::Pdf});
    if (source == EducationWorkbench)
        filter.text = options["Filters"].toString();
    return filter;
}

// A shell inside one application selects that application's files.
int shelllessRow()
{
    using AppType = ZDrovStartup::IndependentAppType;
    const AppType type = drovApp->startupInfo()->getIndependentAppType();
    if (!support("OfdComponent") && zrt::componentType() == zrt::ComponentPdf)
        return FirstRow;
    const QList<AppType> optional = support("OfdComponent") ? QList{AppType::Ofd, AppType::FlowChart, AppType::MindMap}
                                                            : QList{AppType::FlowChart, AppType::MindMap};
    if (optional.contains(type))
        return FirstOptionalRow + optional.indexOf(type);

    static const QHash<QString, int> rows = {{"ardo", WriterRow}, {"calq", SpreadsheetRow}, {"slyd", PresentationRow}};
    return rows.value(QCoreApplication::applicationName(), type == AppType::Pdf ? PdfRow : NormalRow);
}

QString requestingApplication(const QVariantMap &options)
{
    if (options["IsOpenByOfd"].toBool())
        return "ofd";
    const QString given = support("IndexFilterByPDF") ? options["IndexFilterEx"].toString() : QString();
    return given.isEmpty() ? QCoreApplication::applicationName() : given;
}

int initialRow(const QVariantMap &options, const QString &source)
{
    if (options["IsOpenMdFile"].toBool())
        return leadingRows(false).size() + 1;
    if (support("IndexFilterByPDF") && !support("PdfOpenFileDialog")
        && requestingApplication(options) == zrt::componentTypeName(zrt::ComponentPdf))
        return PdfRow;
    if (options["IsOpenByOfd"].toBool() || source == EducationWorkbench)
        return FirstRow;
    return zrt::product::isDrovShelllessMode() ? shelllessRow() : NormalRow;
}

} // namespace

ZCfdInputBoxBase::TextMap openDialogArguments(const QVariantMap &options)
{
    QString source = options["BusinessFrom"].toString();
    if (source.isEmpty() && options["IsOpenByOfd"].toBool())
        source = "FD_Drovane_ShowOpenFileDialog_OFD";
    const Filter filter = chooseFilter(options, source);

    auto arguments = FileDialogRun::copyOptions(
        options, {
                     {"AllowMultiSel", "AllowMultiSel", "1"},
                     {"AllowRecentMultiSel", "AllowRecentMultiSel", "0"},
                     {"IsOpenFile", "IsOpenFile", "0"},
                     {"IsCloudCmdTag", "isCloudCmdTag", "0"},
                     {"IsShowRecentTab", "showRecentTab", "1"},
                     {"IsShowCloudTab", "showCloudTab", "1"},
                     {"IsShowShareFolderTab", "showShareFolderTab", "1"},
                     {"IsShowCompanyCloudTab", "showCompanyCloudTab", "1"},
                     {"IsShowFavoriteTab", "showFavoriteTab", "1"},
                     {"IsShowThirdCloud", "showThirdCloud", support("ThirdPartyCloud") ? "1" : "0"},
                     {"IsShowKnowledgeBaseTab", "showKnowledgeBaseTab", "0"},
                     {"IsBrowserVirtualPath", "browserVirtualPath", "0"},
                     {"InfoColFrom", "InfoColFrom", "other"},
                     {"bOpenSysDialog", "bOpenSysDialog", "false"},
                 });
    arguments.insert({
        {"BusinessFrom", source},
        {"Title", ZDrovApplication::tr("open")},
        {"DefaultExt", "*"},
        {"AppName", requestingApplication(options)},
        {"Filter", filter.text},
        {"Filters", filter.text},
        {"SelectedFilter", filter.selected},
        {"Index", QString::number(initialRow(options, source))},
    });
    if (zrt::zcmc::boolValue("FileDialogEx", "customFileDialog"))
        arguments.insert("CurrentPageType", options["IndexFilterEx"].toString());
    return arguments;
}
