#pragma once

#include <QList>
#include <QString>

/// The file types that the dialogs offer, and the text form that the dialog module takes.
namespace filterrows {

enum class Kind {
    All,
    Writer,
    Spreadsheet,
    Presentation,
    SingleWebPage,
    WebPage,
    Text,
    Pdf,
    Ebook,
    Fdf,
    Rtf,
    Xml,
    DBase,
    Dif,
    DataSources,
    Queries,
    Access,
    Ofd,
    Opg,
    Ceb,
    Flow,
    MindMap,
    Markdown,
    AudioVideo,
    Email,
    Image
};

struct Row
{
    Row() = default;
    Row(Kind kind);
    Row(const QString &name, const QString &patterns, const QString &matched = {});

    /// "name(shown)"
    QString label() const { return QString("%1(%2)").arg(name, shown); }

    QString name;
    /// What the label shows in parentheses: mostly the patterns.
    QString shown;
    QString patterns;
};

/// One row for all of them: their names and their patterns, each joined by ";".
Row combined(const QList<Row> &rows);
/// The same under the name "Normal Files", showing the names.
Row normalFiles(const QList<Row> &rows);
QString filterText(const QList<Row> &rows);

} // namespace filterrows
