#include "zfilefilter.h"

namespace {

struct Kind
{
    ZFileFilter::FileFilterType type;
    const char *application;
    const char *label;
    QStringList suffixes;

    bool belongsTo(ZFileFilter::FileFilterType group) const
    {
        return type == group || (group == ZFileFilter::Office && type <= ZFileFilter::Pdf);
    }
};

const QVector<Kind> &kinds()
{
    const auto list = [](const char *text) { return QString::fromLatin1(text).split(' '); };
    static const QVector<Kind> table = {
        {ZFileFilter::Writer, "ardo", QT_TRANSLATE_NOOP("ZFileFilter", "Text Documents"),
         list("ardo ardot ardos doc dot docx dotx docm dotm rtf txt xml mht mhtml htm html "
              "uof uot uott uot3 uott3")},
        {ZFileFilter::Presentation, "slyd", QT_TRANSLATE_NOOP("ZFileFilter", "Presentations"),
         list("slyx slyt slyxs ppt pps pot pptx ppsx potx pptm ppsm potm wpd uof uop uopt uop3 uopt3")},
        {ZFileFilter::Spreadsheet, "calq", QT_TRANSLATE_NOOP("ZFileFilter", "Spreadsheets"),
         list("calq calqt calqs xls xlt xla xlw xlsx xlsm xlsb xlam xltx xltm csv prn txt xml mht mhtml htm html "
              "dbf odc uxdc mdb accdb dqy dbc udl dsn db uof uos uost uos3 uost3")},
        {ZFileFilter::Pdf, "pdf", QT_TRANSLATE_NOOP("ZFileFilter", "PDF Documents"), list("pdf")},
        {ZFileFilter::Ofd, "ofd", QT_TRANSLATE_NOOP("ZFileFilter", "OFD Documents"), list("ofd")},
        {ZFileFilter::Ofd, "opg", QT_TRANSLATE_NOOP("ZFileFilter", "OPG Documents"), list("opg")},
        {ZFileFilter::FlowChart, "flow", QT_TRANSLATE_NOOP("ZFileFilter", "Flow Charts"), list("pos pom")},
        {ZFileFilter::MindMap, "mind", QT_TRANSLATE_NOOP("ZFileFilter", "Mind Maps"), list("pof")},
        {ZFileFilter::Markdown, "markdown", QT_TRANSLATE_NOOP("ZFileFilter", "Markdown Documents"),
         list("md markdown")},
    };
    return table;
}

const Kind *kindOf(const QString &suffix)
{
    for (const Kind &kind : kinds()) {
        if (kind.suffixes.contains(suffix, Qt::CaseInsensitive))
            return &kind;
    }
    return nullptr;
}

QString filterRow(const QString &label, const QStringList &suffixes)
{
    return QStringLiteral("%1(%2)|%2").arg(label, "*." + suffixes.join("; *."));
}

} // namespace

ZFileFilter *ZFileFilter::instance()
{
    static ZFileFilter filter;
    return &filter;
}

QStringList ZFileFilter::suffixes(FileFilterType type) const
{
    QStringList result;
    for (const Kind &kind : kinds()) {
        if (kind.belongsTo(type))
            result += kind.suffixes;
    }
    result.removeDuplicates();
    return result;
}

bool ZFileFilter::isSupportExt(FileFilterType type, const QString &suffix) const
{
    return suffixes(type).contains(suffix, Qt::CaseInsensitive);
}

bool ZFileFilter::isSupportExt(const QString &suffix) const
{
    return kindOf(suffix);
}

bool ZFileFilter::isOdfExt(const QString &suffix) const
{
    static const QStringList odfSuffixes = {"odt", "ott", "ods", "ots", "odp", "otp"};
    return odfSuffixes.contains(suffix, Qt::CaseInsensitive);
}

ZFileFilter::FileFilterType ZFileFilter::getFileFilterType(const QString &suffix) const
{
    const Kind *kind = kindOf(suffix);
    return kind ? kind->type : Unknown;
}

QString ZFileFilter::getAppTypeFromExt(const QString &suffix) const
{
    const Kind *kind = kindOf(suffix);
    return kind ? kind->application : QString();
}

QString ZFileFilter::getFileFilter(FileFilterType type) const
{
    QStringList rows;
    if (type == Office)
        rows << filterRow(tr("All Documents"), suffixes(type));
    for (const Kind &kind : kinds()) {
        if (kind.belongsTo(type))
            rows << filterRow(tr(kind.label), kind.suffixes);
    }
    return rows.join('|');
}
