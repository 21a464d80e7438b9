#include "os/x11/userinput.h"

#include <QAbstractNativeEventFilter>
#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleHints>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>
#include <optional>
#include <vector>

namespace dozovov {
namespace {

/// The input event time of the X server, in milliseconds; it wraps.
using EventTime = quint32;

/// Far longer than an owner that runs takes to answer, and far shorter than the toolkit waits for one that does not.
constexpr qint64 AnswerMs = 1000;

bool isLater(EventTime time, EventTime than)
{
    return qint32(time - than) > 0;
}

/// An editable text field of the toolkit's, which asks the clipboard as it pastes and as its own menu opens.
struct TextField
{
    QWidget *widget = nullptr;
    QLineEdit *line = nullptr;
    QTextEdit *text = nullptr;
    QPlainTextEdit *plain = nullptr;

    explicit operator bool() const { return widget != nullptr; }
};

TextField editableField(QObject *watched)
{
    // A text edit's mouse comes to its viewport.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(watched->parent()); area && area->viewport() == watched)
        watched = area;
    TextField field;
    if (auto *line = qobject_cast<QLineEdit *>(watched); line && !line->isReadOnly())
        field.widget = field.line = line;
    else if (auto *text = qobject_cast<QTextEdit *>(watched); text && !text->isReadOnly())
        field.widget = field.text = text;
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(watched); plain && !plain->isReadOnly())
        field.widget = field.plain = plain;
    return field;
}

/// One entry of a text field's own menu, as the toolkit words it.
struct MenuEntry
{
    const char *text;
    std::optional<QKeySequence::StandardKey> key;
    const char *icon;
    bool enabled;
    std::function<void()> trigger;
};

QString shortcutText(QKeySequence::StandardKey key)
{
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)
        || !QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return {};
    return '\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

/// Both kinds of text edit offer the same entries, from their document and their cursor.
template <typename Edit>
std::vector<MenuEntry> textEditEntries(Edit *edit)
{
    const QTextDocument *document = edit->document();
    const bool selected = edit->textCursor().hasSelection();
    return {
        {"&Undo", QKeySequence::Undo, "edit-undo", document->isUndoAvailable(), [edit] { edit->undo(); }},
        {"&Redo", QKeySequence::Redo, "edit-redo", document->isRedoAvailable(), [edit] { edit->redo(); }},
        {nullptr, {}, nullptr, false, {}},
        {"Cu&t", QKeySequence::Cut, "edit-cut", selected, [edit] { edit->cut(); }},
        {"&Copy", QKeySequence::Copy, "edit-copy", selected, [edit] { edit->copy(); }},
        {"&Paste", QKeySequence::Paste, "edit-paste", false, [edit] { edit->paste(); }},
        {"Delete",
         {},
         "edit-delete",
         selected,
         [edit] {
             QTextCursor cursor = edit->textCursor();
             cursor.removeSelectedText();
             edit->setTextCursor(cursor);
         }},
        {nullptr, {}, nullptr, false, {}},
        {"Select All", QKeySequence::SelectAll, "edit-select-all", !document->isEmpty(), [edit] { edit->selectAll(); }},
    };
}

/// The field's own menu with Paste off, built without a question to the clipboard: the entries, their order and
/// their words are the toolkit's.
QMenu *menuWithoutPaste(const TextField &field)
{
    const char *context = field.line ? "QLineEdit" : "QWidgetTextControl";
    std::vector<MenuEntry> entries;
    if (QLineEdit *line = field.line) {
        const bool copyable = line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
        entries = {
            {"&Undo", QKeySequence::Undo, "edit-undo", line->isUndoAvailable(), [line] { line->undo(); }},
            {"&Redo", QKeySequence::Redo, "edit-redo", line->isRedoAvailable(), [line] { line->redo(); }},
            {nullptr, {}, nullptr, false, {}},
            {"Cu&t", QKeySequence::Cut, "edit-cut", copyable, [line] { line->cut(); }},
            {"&Copy", QKeySequence::Copy, "edit-copy", copyable, [line] { line->copy(); }},
            {"&Paste", QKeySequence::Paste, "edit-paste", false, [line] { line->paste(); }},
            {"Delete", {}, "edit-delete", line->hasSelectedText(), [line] { line->del(); }},
            {nullptr, {}, nullptr, false, {}},
            {"Select All", QKeySequence::SelectAll, "edit-select-all",
             !line->text().isEmpty() && line->selectedText().size() != line->text().size(),
             [line] { line->selectAll(); }},
        };
    } else if (field.text) {
        entries = textEditEntries(field.text);
    } else {
        entries = textEditEntries(field.plain);
    }

    auto *menu = new QMenu(field.widget);
    menu->setObjectName("qt_edit_menu");
    for (const MenuEntry &entry : entries) {
        if (!entry.text) {
            menu->addSeparator();
            continue;
        }
        QString text = QCoreApplication::translate(context, entry.text);
        if (entry.key)
            text += shortcutText(*entry.key);
        QAction *action = menu->addAction(text);
        action->setEnabled(entry.enabled);
        if (const QIcon icon = QIcon::fromTheme(entry.icon); !icon.isNull())
            action->setIcon(icon);
        const QPointer<QWidget> target = field.widget;
        QObject::connect(action, &QAction::triggered, menu, [target, trigger = entry.trigger] {
            if (target)
                trigger();
        });
    }
    return menu;
}

// The toolkit asks the clipboard's owner for each format that a paste might take, one after the other, and waits some
// seconds for every answer that an owner which is stopped or hangs never gives: a line edit asks three times, a text
// edit five, and their own menus two and three times as they decide whether to offer Paste. Asked first which formats
// it holds, the owner is asked once; what answers nothing has nothing to paste, and the list that it does give is
// kept, so that the paste then asks only for a format that it holds. A field's menu that the owner has not answered
// is built here with Paste off, as the toolkit would build it, without asking again.
class PasteWatcher : public QObject, private QAbstractNativeEventFilter
{
public:
    explicit PasteWatcher(QCoreApplication *application)
        : QObject(application)
    {
        application->installNativeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ContextMenu)
            return openMenu(watched, static_cast<QContextMenuEvent *>(event));
        const std::optional<QClipboard::Mode> mode = pasteOf(event);
        if (!mode || !editableField(watched))
            return false;
        return ask(*mode) != Answer::Something;
    }

private:
    // Noted as the events are read: the menu that a key asks for comes to the field before the key itself, and an
    // action taken after a question has ended must not be taken for one that waited for its answer.
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (const EventTime time = os::userInputTime(eventType, message))
            m_inputTime = time;
        return false;
    }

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

    bool openMenu(QObject *watched, QContextMenuEvent *event)
    {
        const TextField field = editableField(watched);
        if (!field || field.widget->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        // An owner that answers has its formats kept, and the toolkit's own menu asks it only for the text; without an
        // owner the toolkit does not wait either.
        if (ask(QClipboard::Clipboard) != Answer::None)
            return false;
        QMenu *menu = menuWithoutPaste(field);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        event->accept();
        return true;
    }

    enum class Answer { Something, Nothing, None };

    /// Whether the owner of \a mode's clipboard names a format that it holds, says it holds none or gives no answer.
    /// An action that the user took while the last question to an owner waited gets that question's answer, as the
    /// owner has not answered since.
    Answer ask(QClipboard::Mode mode)
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!m_watchingOwners) {
            m_watchingOwners = true;
            connect(clipboard, &QClipboard::changed, this,
                    [this](QClipboard::Mode changed) { m_unanswered[changed].reset(); });
        }
        std::optional<EventTime> &unanswered = m_unanswered[mode];
        if (unanswered && !isLater(m_inputTime, *unanswered))
            return Answer::None;

        QElapsedTimer asked;
        asked.start();
        const QMimeData *offered = clipboard->mimeData(mode);
        const bool something = offered && !offered->formats().isEmpty();
        const qint64 waited = asked.elapsed();
        if (something || waited < AnswerMs) {
            unanswered.reset();
            return something ? Answer::Something : Answer::Nothing;
        }
        unanswered = m_inputTime + EventTime(waited);
        return Answer::None;
    }

    EventTime m_inputTime = 0;
    bool m_watchingOwners = false;
    std::optional<EventTime> m_unanswered[QClipboard::LastMode + 1];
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
