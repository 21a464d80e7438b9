/*
 * Maps a file suffix to an icon and the page type that the icon belongs to. tabFileTypeIcon()
 * picks one of two static tables by a user setting: the uniform one groups related formats under a
 * shared icon, the classic one separates them more finely. A suffix found in neither row set gives
 * a default FileTypeIcon, with a null icon and an invalid page type, and the caller has to supply
 * a fallback.
 */
#include "filetypeicons.h"

#include "dozovov/theme/zdrawhelper.h"
#include "util/settings/zdrovsettings.h"

namespace {

using Page = ZDrovPluginWidget;

// Holds the icon's name, not the icon, so the static tables load nothing; the icon is loaded when
// a lookup matches.
struct Row
{
    QStringList suffixes;
    const char *icon;
    Page::WidgetType pageType;
};

// A setting that is absent counts as true.
bool applicationSetting(const QString &name)
{
    return ZDrovSettings().value("Application Settings/" + name, true).toBool();
}

} // namespace

FileTypeIcon uniformFileTypeIcon(const QString &suffix, const QObject *owner)
{
    static const Row rows[] = {
        {{"docx", "doc", "rtf", "dot", "dotx", "docm", "dotm", "ardo", "odt", "ardot"},
         "format_fill_ardo",
         Page::pageArdo},
        {{"pptx", "ppt", "key", "pot", "potx", "pptm", "potm", "ppsm", "slyx", "odp", "slyt", "pps", "ppsx"},
         "format_fill_slyd",
         Page::pageSlyd},
        {{"xlsx", "xls", "xlt", "xltx", "xlsm", "xltm", "calq", "ods", "calqt", "xlsb", "csv"},
         "format_fill_calq",
         Page::pageCalq},
        {{"pdf", "epub", "mobi"}, "format_fill_pdf", Page::pageMarrel},
        {{"ofd"}, "format_fill_ofd", Page::pageMarrel},
        {{"opg"}, "format_fill_opg", Page::pageMarrel},
    };
    // Read once, at the first call; a later change of the setting has no effect until the program
    // restarts.
    static const bool byFileType = applicationSetting("loadFileTypeIconEnable");

    // The lookup below compares case-sensitively, so the key must be in lower case like the table.
    QString key = suffix.toLower();
    // Longer suffixes with these beginnings share the plain icon: "OFDX" becomes "ofdx" and then
    // "ofd".
    if (key.startsWith("ofd") || key.startsWith("opg"))
        key.truncate(3);
    for (const Row &row : rows) {
        // The suffix must be in the table even when icons are loaded by suffix, because the row
        // also supplies the page type.
        if (row.suffixes.contains(key))
            return {byFileType ? ZDrawHelper::loadFileIconBySuffix(key) : ZDrawHelper::loadIcon(row.icon, owner),
                    row.pageType};
    }
    return {};
}

FileTypeIcon classicFileTypeIcon(const QString &suffix, const QObject *owner)
{
    // No suffix occurs twice, so the order of the rows does not affect the result. The csv row has
    // an invalid page type, which lets its icon appear on whatever page shows the file. There is
    // no row for ofd or opg, so these give a null icon here.
    static const Row rows[] = {
        {{"docx"}, "format_fill_ardo", Page::pageArdo},
        {{"pptx"}, "format_fill_slyd", Page::pageSlyd},
        {{"xlsx"}, "format_fill_calq", Page::pageCalq},
        {{"mobi", "epub"}, "format_fill_ebook", Page::pageMarrel},
        {{"pdf"}, "format_fill_pdf", Page::pageMarrel},
        {{"doc", "rtf"}, "Tab_ardo_doc", Page::pageArdo},
        {{"ppt", "key"}, "Tab_slyd_ppt", Page::pageSlyd},
        {{"xls"}, "Tab_calq_xls", Page::pageCalq},
        {{"dot", "dotx"}, "Tab_ardo_dot", Page::pageArdo},
        {{"pot", "potx"}, "Tab_slyd_pot", Page::pageSlyd},
        {{"xlt", "xltx"}, "Tab_calq_xlt", Page::pageCalq},
        {{"docm", "dotm"}, "Tab_ardo_docm", Page::pageArdo},
        {{"pptm", "potm", "ppsm"}, "Tab_slyd_pptm", Page::pageSlyd},
        {{"xlsm", "xltm"}, "Tab_calq_xlsm", Page::pageCalq},
        {{"ardo", "odt"}, "Tab_ardo_ardo", Page::pageArdo},
        {{"slyx", "odp"}, "Tab_slyd_slyx", Page::pageSlyd},
        {{"calq", "ods"}, "Tab_calq_calq", Page::pageCalq},
        {{"ardot"}, "Tab_ardo_ardot", Page::pageArdo},
        {{"slyt"}, "Tab_slyd_slyt", Page::pageSlyd},
        {{"calqt"}, "Tab_calq_calqt", Page::pageCalq},
        {{"pps", "ppsx"}, "Tab_slyd_pps", Page::pageSlyd},
        {{"xlsb"}, "Tab_calq_xlsb", Page::pageCalq},
        {{"csv"}, "Tab_calq_csv", Page::invalidWidgetType},
    };
    for (const Row &row : rows) {
        if (row.suffixes.contains(suffix, Qt::CaseInsensitive))
            return {ZDrawHelper::loadIcon(row.icon, owner), row.pageType};
    }
    return {};
}

FileTypeIcon tabFileTypeIcon(const QString &suffix, const QObject *owner)
{
    // Also fixed at the first call, so tabs opened in one run do not mix the two tables.
    static const bool uniform = applicationSetting("tabIconUniformMode");
    return uniform ? uniformFileTypeIcon(suffix, owner) : classicFileTypeIcon(suffix, owner);
}
