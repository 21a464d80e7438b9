#include <QAbstractScrollArea>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <optional>

namespace dozovov {
namespace {

// The toolkit asks the clipboard's owner for each format that a paste might take, one after the other, and waits some
// seconds for every answer that an owner which is stopped or hangs never gives: a line edit asks three times, a text
// edit five. Asked first which formats it holds, the owner is asked once; what answers nothing has nothing to paste,
// and the list that it does give is kept, so that the paste then asks only for a format that it holds.
class PasteWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const std::optional<QClipboard::Mode> mode = pasteOf(event);
        if (!mode || !isEditable(watched))
            return false;
        const QMimeData *offered = QGuiApplication::clipboard()->mimeData(*mode);
        return !offered || offered->formats().isEmpty();
    }

private:
    static std::optional<QClipboard::Mode> pasteOf(QEvent *event)
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!key->matches(QKeySequence::Paste))
                return std::nullopt;
            // As the toolkit's editors take it on this platform.
            const bool selection = key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                                   && key->key() == Qt::Key_Insert && QGuiApplication::clipboard()->supportsSelection();
            return selection ? QClipboard::Selection : QClipboard::Clipboard;
        }
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton
            && QGuiApplication::clipboard()->supportsSelection())
            return QClipboard::Selection;
        return std::nullopt;
    }

    static bool isEditable(QObject *watched)
    {
        // A text edit's mouse comes to its viewport.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(watched->parent()); area && area->viewport() == watched)
            watched = area;
        if (const auto *line = qobject_cast<QLineEdit *>(watched))
            return !line->isReadOnly();
        if (const auto *text = qobject_cast<QTextEdit *>(watched))
            return !text->isReadOnly();
        if (const auto *plain = qobject_cast<QPlainTextEdit *>(watched))
            return !plain->isReadOnly();
        return false;
    }
};

void watchPastes()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (qobject_cast<QGuiApplication *>(application))
        application->installEventFilter(new PasteWatcher(application));
}

Q_COREAPP_STARTUP_FUNCTION(watchPastes)

} // namespace
} // namespace dozovov
