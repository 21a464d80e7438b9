#include "printing.h"

#include "files/document.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// The editor's own document has no notion of pages, and the size of its font is the screen's.
void printText(Document &document, QPagedPaintDevice *device)
{
    constexpr int PointSize = 11;
    QTextDocument pages;
    pages.setDefaultFont(QFont(document.text()->defaultFont().family(), PointSize));
    pages.setPlainText(document.text()->toRawText());
    pages.print(device);
}

} // namespace

FileResult checkPrintable(const Document &document)
{
    if (document.kind() == Document::Kind::Binary || document.kind() == Document::Kind::TooLarge)
        return {Document::tr("Its content cannot be shown here")};
    return {};
}

FileResult printDocument(Document &document, QPrinter &printer)
{
    printer.setDocName(document.name());
    printText(document, &printer);
    if (printer.printerState() == QPrinter::Error)
        return {Document::tr("The printer did not take the job")};
    return {};
}

FileResult exportDocumentToPdf(Document &document, const QString &path)
{
    if (const FileResult printable = checkPrintable(document); !printable)
        return printable;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setTitle(document.name());
    printText(document, &writer);
    return writeFile(path, pdf.data());
}
