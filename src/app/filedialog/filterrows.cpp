#include "filterrows.h"

#include "app/zdrovapplication.h"

namespace filterrows {

namespace {

Row rowOf(Kind kind)
{
    using App = ZDrovApplication;
    switch (kind) {
    case Kind::All:
        return {App::tr("All Files"), "*.*"};
    case Kind::Writer:
        return {App::tr("ARDO/Word Files"), "*.ardo; *.ardot; *.doc; *.dot; *.docx; *.dotx; *.docm; *.dotm"};
    case Kind::Spreadsheet:
        return {App::tr("CALQ/Excel Files"), "*.calq; *.calqt; *.xls; *.xlt; *.xlsx; *.xlsm; *.xltx; *.xltm; *.xlsb"};
    case Kind::Presentation:
        return {App::tr("SLYD/PowerPoint Files"), "*.slyx; *.slyt; *.ppt; *.pps; *.pot; *.pptx; *.ppsx; *.potx"};
    case Kind::SingleWebPage:
        return {App::tr("Single Web Page Files"), "*.mht; *.mhtml"};
    case Kind::WebPage:
        return {App::tr("Web Pages"), "*.htm; *.html"};
    case Kind::Text:
        return {App::tr("Text Files"), "*.txt; *.csv; *.prn"};
    case Kind::Pdf:
        return {App::tr("Pdf Files"), "*.pdf"};
    case Kind::Ebook:
        return {App::tr("Ebook Files"), "*.mobi; *.epub"};
    case Kind::Fdf:
        return {App::tr("Fdf Files"), "*.fdf"};
    case Kind::Rtf:
        return {App::tr("Rtf Files"), "*.rtf"};
    case Kind::Xml:
        return {App::tr("XML Files"), "*.xml"};
    case Kind::DBase:
        return {App::tr("DBase Files"), "*.dbf"};
    case Kind::Dif:
        return {App::tr("DIF Files"), "*.dif"};
    case Kind::DataSources:
        return {App::tr("All Data Sources"), "*.odc;*.udl;*.dsn;*.iqy;*.dqy;*.mdb;*.accdb;*.dbc"};
    case Kind::Queries:
        return {App::tr("Query Files"), "*.iqy; *.dqy"};
    case Kind::Access:
        return {App::tr("Access Databases"), "*.mdb;*.accdb"};
    case Kind::Ofd:
        return {App::tr("Ofd Files"), "*.ofd"};
    case Kind::Opg:
        return {App::tr("Opg Files"), "*.opg"};
    case Kind::Ceb:
        return {App::tr("Ceb Files"), "*.ceb"};
    case Kind::Flow:
        return {App::tr("Flow Files"), "*.pos; *.pom"};
    case Kind::MindMap:
        return {App::tr("Mind Files"), "*.pof"};
    case Kind::Markdown:
        return {App::tr("Markdown Files"), "*.md; *.markdown"};
    case Kind::AudioVideo:
        return {App::tr("Audio and Video Files"),
                "*.mp3; *.wav; *.mid; *.aif; *.au; *.ram; *.wma; *.mmf; *.amr; *.aac; *.flac; *.ra; *.mp4; *.wma; "
                "*.3pg; *.avi; *.wmv; *.rm; *.rmvb; *.mov; *.gif; *.fla; *.swf; *.mpg; *.fli; *.flc"};
    case Kind::Email:
        return {App::tr("Email Files"), "*.eml; *.msg"};
    case Kind::Image:
        return {App::tr("Image Files"),
                "*.png; *.bmp; *.nef; *.dng; *.tif; *.gif; *.ico; *.wdp; *.xbm; *.xpm; *.jpg; *.jpeg; *.jpe; *.tiff"};
    }
    return {};
}

} // namespace

Row::Row(Kind kind)
    : Row(rowOf(kind))
{
}

Row::Row(const QString &name, const QString &patterns, const QString &matched)
    : name(name)
    , shown(patterns)
    , patterns(matched.isEmpty() ? patterns : matched)
{
}

Row combined(const QList<Row> &rows)
{
    QStringList names;
    QStringList patterns;
    for (const Row &row : rows) {
        names << row.name;
        patterns << row.shown;
    }
    return {names.join(';'), patterns.join(';')};
}

Row normalFiles(const QList<Row> &rows)
{
    const Row all = combined(rows);
    return {ZDrovApplication::tr("Normal Files"), all.name, all.patterns};
}

QString filterText(const QList<Row> &rows)
{
    QStringList fields;
    for (const Row &row : rows)
        fields << row.label() << row.patterns;
    return fields.join('|');
}

} // namespace filterrows
