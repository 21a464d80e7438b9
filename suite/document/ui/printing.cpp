#include "printing.h"

#include "files/awayfromwindows.h"
#include "files/document.h"
#include "ui/printedlines.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

namespace {

// What is printed of a document: the editor's own document has no notion of pages, and the size of its font is the
// screen's.
struct Printed
{
    QString family;
    QStringList lines;
};

Printed printedOf(Document &document)
{
    return {document.text()->defaultFont().family(), printedLines(document.text()->toRawText())};
}

// Laid out in one piece, a long text runs past the lengths that a layout can hold on a printer's scale, and its pages
// come out blank: it is laid out a few thousand lines at a time, each piece from the first line that did not fill a
// whole page of the last, so that only the text's own last page is short. The pages are those of a plain text
// document's print: its margins, its page numbers, and the printer's range, order and copies.
bool paintText(const Printed &printed, QPagedPaintDevice *device)
{
    constexpr int PointSize = 11;
    constexpr int PieceLines = 4000;
    constexpr int PieceCharacters = 400000;

    const QFont font(printed.family, PointSize);
    const QMarginsF margins = device->pageLayout().margins(QPageLayout::Millimeter);
    if (margins.isNull())
        device->setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    QPainter painter(device);
    if (!painter.isActive())
        return false;
    // Two centimetres round the text of each page, and its number below it on the right.
    const int horizontalMargin = int((2 / 2.54) * device->logicalDpiX());
    const int verticalMargin = int((2 / 2.54) * device->logicalDpiY());
    const QRectF body(horizontalMargin, verticalMargin, device->width() - 2 * horizontalMargin,
                      device->height() - 2 * verticalMargin);
    const QPointF pageNumberAt(body.right(),
                               body.bottom() + QFontMetrics(font, device).ascent() + 5 * device->logicalDpiY() / 72.0);

    std::vector<std::unique_ptr<QTextDocument>> pieces;
    struct Page
    {
        const QTextDocument *piece;
        int index;
        /// Where the page's text ends, on the piece's scale.
        double bottom;
    };
    std::vector<Page> pages;
    for (int first = 0; first < printed.lines.size();) {
        int end = first;
        for (int characters = 0; end < printed.lines.size() && end - first < PieceLines
                                 && (end == first || characters + printed.lines[end].size() < PieceCharacters);
             ++end)
            characters += printed.lines[end].size() + 1;
        auto piece = std::make_unique<QTextDocument>();
        piece->setDefaultFont(font);
        piece->setPlainText(printed.lines.mid(first, end - first).join('\n'));
        piece->documentLayout()->setPaintDevice(device);
        piece->setDocumentMargin(0);
        piece->setPageSize(body.size());
        // The lines from the first that reaches the last page on go into the next piece; the page where that line
        // begins ends above it.
        const double pageHeight = body.height();
        int pageCount = piece->pageCount();
        double lastBottom = pageCount * pageHeight;
        int next = end;
        if (end < printed.lines.size() && pageCount > 1) {
            const QAbstractTextDocumentLayout &layout = *piece->documentLayout();
            const double lastPageTop = (pageCount - 1) * pageHeight;
            QTextBlock carried;
            for (QTextBlock block = piece->lastBlock();
                 block.isValid() && block.blockNumber() > 0 && layout.blockBoundingRect(block).bottom() > lastPageTop;
                 block = block.previous())
                carried = block;
            if (carried.isValid()) {
                next = first + carried.blockNumber();
                lastBottom = layout.blockBoundingRect(carried).top();
                const int page = int(lastBottom / pageHeight);
                pageCount = layout.blockBoundingRect(carried.previous()).bottom() > page * pageHeight ? page + 1 : page;
            }
        }
        for (int index = 0; index < pageCount; ++index)
            pages.push_back({piece.get(), index, index == pageCount - 1 ? lastBottom : (index + 1) * pageHeight});
        pieces.push_back(std::move(piece));
        first = next;
    }

    int from = 1;
    int to = int(pages.size());
    bool lastFirst = false;
    int documentCopies = 1;
    int pageCopies = 1;
    if (auto *printer = dynamic_cast<QPrinter *>(device)) {
        if (printer->fromPage() > 0) {
            from = std::max(from, printer->fromPage());
            to = std::min(to, printer->toPage() > 0 ? printer->toPage() : to);
        }
        lastFirst = printer->pageOrder() == QPrinter::LastPageFirst;
        const int copies = printer->supportsMultipleCopies() ? 1 : printer->copyCount();
        (printer->collateCopies() ? documentCopies : pageCopies) = copies;
    }
    if (pages.empty() || from > to)
        return painter.end();

    const auto paintPage = [&](int number) {
        const Page &page = pages[number - 1];
        painter.save();
        painter.translate(body.left(), body.top() - page.index * body.height());
        const QRectF view(0, page.index * body.height(), body.width(), body.height());
        painter.setClipRect(QRectF(view.topLeft(), QPointF(view.right(), page.bottom)));
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        page.piece->documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(font);
        const QString text = QString::number(number);
        painter.drawText(qRound(pageNumberAt.x() - painter.fontMetrics().horizontalAdvance(text)),
                         qRound(pageNumberAt.y()), text);
    };
    bool first = true;
    for (int copy = 0; copy < documentCopies; ++copy) {
        for (int step = 0; step <= to - from; ++step) {
            const int number = lastFirst ? to - step : from + step;
            for (int pageCopy = 0; pageCopy < pageCopies; ++pageCopy) {
                if (!std::exchange(first, false) && !device->newPage())
                    return false;
                paintPage(number);
            }
        }
    }
    return painter.end();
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
    const Printed printed = printedOf(document);
    // The toolkit's fonts lay out and paint text on any thread, onto a printer or a PDF writer that no other thread
    // touches meanwhile.
    bool painted = false;
    awayFromWindows([&] { painted = paintText(printed, &printer); });
    if (!painted || printer.printerState() == QPrinter::Error)
        return {Document::tr("The printer did not take the job")};
    return {};
}

FileResult exportDocumentToPdf(Document &document, const QString &path)
{
    if (const FileResult printable = checkPrintable(document); !printable)
        return printable;
    const Printed printed = printedOf(document);
    const QString title = document.name();
    QByteArray pdf;
    FileResult written;
    awayFromWindows([&] {
        {
            QBuffer buffer(&pdf);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setTitle(title);
            if (!paintText(printed, &writer)) {
                written = {Document::tr("The pages could not be made")};
                return;
            }
        }
        written = writeFile(path, pdf);
    });
    return written;
}
