#pragma once

#include <QCoreApplication>
#include <QStringList>

// Which file suffixes belong to which kind of document. Suffixes come without the dot and match without case.
class ZFileFilter
{
    Q_DECLARE_TR_FUNCTIONS(ZFileFilter)

public:
    enum FileFilterType {
        Unknown = 0,
        Writer = 1,
        Presentation = 2,
        Spreadsheet = 3,
        Pdf = 4,
        Ofd = 5,
        FlowChart = 6,
        MindMap = 7,
        Markdown = 8,
        // Writer documents, spreadsheets, presentations and PDF together.
        Office = 9,
    };

    static ZFileFilter *instance();

    QStringList suffixes(FileFilterType type) const;
    bool isSupportExt(FileFilterType type, const QString &suffix) const;
    bool isSupportExt(const QString &suffix) const;
    bool isOdfExt(const QString &suffix) const;

    // Where two kinds share a suffix, as with "xml", the one with the lower number.
    FileFilterType getFileFilterType(const QString &suffix) const;
    // The name of the application that opens the suffix, or empty.
    QString getAppTypeFromExt(const QString &suffix) const;
    // Rows for the file dialog: "label(patterns)|patterns", joined by "|".
    QString getFileFilter(FileFilterType type) const;
    // The rows that a document's Save As offers, in whichever program it shows: an OFD document's own kinds, and for
    // any other document every office kind, "All Documents" first.
    QString getSaveAsFilter(FileFilterType documentType) const;
    // The toolkit's name filters, "label (patterns)", for rows of the file dialog's form.
    static QStringList nameFilters(const QString &filter);
};
