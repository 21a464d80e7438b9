/*
 * Keeps one table that ties document kinds to an application, a label and suffixes, and answers
 * lookups by suffix or by type from it; the ODF suffixes are a list of their own. A lookup by
 * suffix takes the first row that matches, while a lookup by type gathers the rows that belong to
 * it. The file dialog's rows are built from the same table, and nameFilters turns rows of that
 * form into the toolkit's.
 */
#include "zfilefilter.h"

#include "zfilesuffixes.h"

#include <QRegularExpression>

namespace {

struct Kind
{
    ZFileFilter::FileFilterType type;
    const char *application;
    const char *label;
    QStringList suffixes;

    bool belongsTo(ZFileFilter::FileFilterType group) const
    {
        // Office covers the types numbered up to Pdf (4), so a type given a number below that
        // joins "All Documents", while Ofd (5) and those after it stay out.
        return type == group || (group == ZFileFilter::Office && type <= ZFileFilter::Pdf);
    }
};

const QVector<Kind> &kinds()
{
    const auto list = [](const char *text) { return QString::fromLatin1(text).split(' '); };
    namespace Suffixes = ZFileSuffixes;
    const auto row = [&list](ZFileFilter::FileFilterType type, const Suffixes::Application &application,
                             const char *label) {
        return Kind{type, application.name, label, list(application.suffixes)};
    };
    // Built on the first call and kept, so pointers into it stay valid. The order of the rows
    // decides shared suffixes: "xml" is listed for Writer and Spreadsheet, and kindOf finds Writer
    // first.
    static const QVector<Kind> table = {
        row(ZFileFilter::Writer, Suffixes::Writer, QT_TRANSLATE_NOOP("ZFileFilter", "Text Documents")),
        row(ZFileFilter::Presentation, Suffixes::Presentation, QT_TRANSLATE_NOOP("ZFileFilter", "Presentations")),
        row(ZFileFilter::Spreadsheet, Suffixes::Spreadsheet, QT_TRANSLATE_NOOP("ZFileFilter", "Spreadsheets")),
        row(ZFileFilter::Pdf, Suffixes::Pdf, QT_TRANSLATE_NOOP("ZFileFilter", "PDF Documents")),
        row(ZFileFilter::Ofd, Suffixes::Ofd, QT_TRANSLATE_NOOP("ZFileFilter", "OFD Documents")),
        row(ZFileFilter::Ofd, Suffixes::Opg, QT_TRANSLATE_NOOP("ZFileFilter", "OPG Documents")),
        row(ZFileFilter::FlowChart, Suffixes::FlowChart, QT_TRANSLATE_NOOP("ZFileFilter", "Flow Charts")),
        row(ZFileFilter::MindMap, Suffixes::MindMap, QT_TRANSLATE_NOOP("ZFileFilter", "Mind Maps")),
        row(ZFileFilter::Markdown, Suffixes::Markdown, QT_TRANSLATE_NOOP("ZFileFilter", "Markdown Documents")),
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
    // "PDF Documents" with "pdf" gives "PDF Documents(*.pdf)|*.pdf". Passing both values to one
    // arg call keeps a percent sign in a label from being taken for a placeholder.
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
    // Office gathers several rows, and suffixes such as "txt" and "uof" stand in more than one of
    // them.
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
    // For "opg" this is "opg", although getFileFilterType gives Ofd: two rows share that type but
    // name different applications.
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

QString ZFileFilter::getSaveAsFilter(FileFilterType documentType) const
{
    return getFileFilter(documentType == Ofd ? Ofd : Office);
}

QStringList ZFileFilter::nameFilters(const QString &filter)
{
    static const QRegularExpression separators("[; ]");
    const QStringList fields = filter.split('|');
    QStringList filters;
    // Fields come in pairs of label and patterns; a last field without a partner is dropped.
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        QStringList patterns = fields[i + 1].split(separators, Qt::SkipEmptyParts);
        // "*.*" would demand a dot in the name; "*" also takes names without one.
        patterns.replaceInStrings("*.*", "*");
        // The label ends at its first "(", so the patterns it carries are not shown twice: "PDF
        // Documents(*.pdf)|*.pdf" becomes "PDF Documents (*.pdf)".
        filters << QString("%1 (%2)").arg(fields[i].section('(', 0, 0).trimmed(), patterns.join(' '));
    }
    return filters;
}
