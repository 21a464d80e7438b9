/*
 * Shows a document's text as a sheet centred on a desk: the sheet is drawn in the widget's
 * margins, the text in the viewport between them. A resize runs layOutSheet, which sets m_sheet
 * and the viewport margins, and paintSheet draws from m_sheet. The editor works on the Document's
 * own QTextDocument, and the stateChanged signal renews the spoken name and, for an editable
 * document, the read-only state. Keys and file drags ignored here go on to the parents.
 */
#include "pageedit.h"

#include "dozovov/core/inputaids.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zthemeloader.h"
#include "files/document.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

namespace {

const QString ThemeClass = QStringLiteral("PageEdit");

int length(const char *property)
{
    return ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(ThemeClass, property));
}

QColor color(const char *property)
{
    return ZDrawHelper::getColorFromTheme(ThemeClass, property);
}

} // namespace

QStringList localFilesOf(const QMimeData *data)
{
    QStringList files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

PageEdit::PageEdit(Document &document, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_fixedPitch(document.kind() == Document::Kind::Binary)
{
    setDocument(document.text());
    setReadOnly(document.isReadOnly());
    // For a read-only text, setReadOnly leaves selection by mouse only; the keyboard flag lets the
    // cursor be moved and text selected with keys too.
    if (document.isReadOnly())
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    // Has to follow setReadOnly, from which it picks the text colour.
    applyTheme();
    connect(ZThemeLoader::instance(), &ZThemeLoader::themeChanged, this, &PageEdit::applyTheme);
    // A screen reader names the text by its document, as the shell's tab does; it follows a Save As.
    const auto followName = [this, &document] { dozovov::setSpokenName(this, document.name()); };
    connect(&document, &Document::stateChanged, this, followName);
    followName();
    // Nothing is typed into a document whose close is saving it.
    if (!document.isReadOnly())
        connect(&document, &Document::stateChanged, this, [this, &document] { setReadOnly(document.areEditsHeld()); });
}

void PageEdit::applyTheme()
{
    constexpr int TabColumns = 8;
    QFont textFont = ZDrawHelper::getFontFromTheme(ThemeClass, m_fixedPitch ? "listing" : "text");
    if (m_fixedPitch)
        textFont.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    setFont(textFont);
    // Printing takes its font family from this default font.
    document()->setDefaultFont(textFont);
    setTabStopDistance(TabColumns * QFontMetricsF(textFont).horizontalAdvance(' '));

    QPalette colors = ZThemeLoader::instance()->palette();
    colors.setColor(QPalette::Base, color("background"));
    colors.setColor(QPalette::Text, color(isReadOnly() ? "text-disable" : "text"));
    setPalette(colors);
}

void PageEdit::layOutSheet()
{
    // Room for the scroll bar is always kept, so that the text does not jump when it appears.
    const int bar = verticalScrollBar()->sizeHint().width();
    // With a theme width of 800, a widget 1000 wide gets sides of 100; one 600 wide would get
    // -100, so the scroll bar's width is used instead.
    const int side = std::max((width() - length("width")) / 2, bar);
    // The sheet ends below the widget's bottom edge, which cuts off its lower border and round
    // corners.
    m_sheet = rect().adjusted(side, length("margin-top"), -side, length("radius") + 1);

    const int padding = std::min(length("padding"), m_sheet.width() / 12);
    // A visible bar already takes its width at the right, so the margin gives up as much and the
    // text keeps its width.
    const int shownBar = verticalScrollBar()->isVisible() ? bar : 0;
    const QMargins margins(side + padding, m_sheet.top() + padding * 2 / 3, side + padding - shownBar, 0);
    // New margins resize the viewport, which queues this method again through resizeEvent; equal
    // margins end that round.
    if (margins != viewportMargins())
        setViewportMargins(margins);
}

void PageEdit::paintSheet()
{
    QPainter painter(this);
    painter.fillRect(rect(), color("desk"));
    ZDrawHelper::drawBackGroundPlus(&painter, m_sheet, color("background"), color("border"), length("radius"));
}

bool PageEdit::event(QEvent *event)
{
    // Painting and wheel events that come here are those of the margins; the text's go to the viewport.
    switch (event->type()) {
    case QEvent::Paint:
        paintSheet();
        return true;
    case QEvent::Wheel:
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    case QEvent::Resize:
        layOutSheet();
        break;
    default:
        break;
    }
    return QPlainTextEdit::event(event);
}

void PageEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    // Queued, so that the margins are not changed in the middle of the resize that is being
    // handled.
    QMetaObject::invokeMethod(this, &PageEdit::layOutSheet, Qt::QueuedConnection);
}

void PageEdit::keyPressEvent(QKeyEvent *event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool isTab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if ((event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) || (control && isTab)) {
        event->ignore();
    } else if (event->matches(QKeySequence::InsertLineSeparator) && !isReadOnly()) {
        // A text file has one kind of line break.
        insertPlainText("\n");
    } else if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_Y) {
        // In a read-only text the key is still consumed, without effect.
        if (!isReadOnly())
            redo();
    } else if (dozovov::isZAccessibilityKeyMapped(event, dozovov::ContextMenuKey)) {
        // As the menu key does, at the text's cursor.
        const QPoint at = cursorRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at), event->modifiers());
        QCoreApplication::sendEvent(viewport(), &menu);
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
}

void PageEdit::dragEnterEvent(QDragEnterEvent *event)
{
    // One local file among the dragged addresses is enough to leave the whole drag to the parents.
    if (localFilesOf(event->mimeData()).isEmpty())
        QPlainTextEdit::dragEnterEvent(event);
    else
        event->ignore();
}
