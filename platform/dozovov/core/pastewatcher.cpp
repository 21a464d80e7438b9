#include "os/busypointer.h"
#include "os/x11/selectionformats.h"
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
#include <QInputMethodEvent>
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
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dozovov {
namespace {

/// The input event time of the X server, in milliseconds; it wraps.
using EventTime = quint32;

/// As long as the toolkit waits for one answer of an owner.
constexpr int OwnerAnswerMs = 5000;
/// Far longer than an owner that runs takes to answer, and far shorter than the toolkit waits for one that does not.
constexpr qint64 AnswerMs = 1000;
/// How long a wait for the owner lasts before the window says that it is busy: an owner that runs answers well within
/// it.
constexpr int BusyAfterMs = 100;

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
// it holds, the owner is asked once; what answers nothing has nothing to paste. That question is ours, so that the
// owner's late answer to it is never taken for that of a later one, as the toolkit takes the first that comes; only an
// owner that has just answered is asked by the toolkit, whose list is then kept, so that the paste asks only for a
// format that it holds. A field's menu that the owner has not answered is built here with Paste off, as the toolkit
// would build it, without asking again.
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
        // What is typed while an action waits comes after it, in the order in which it was typed.
        if (!m_held.empty() && watched->isWidgetType() && isTyping(event)) {
            hold(watched, event);
            return true;
        }
        if (event->type() == QEvent::ContextMenu)
            return openMenu(watched, static_cast<QContextMenuEvent *>(event));
        const std::optional<QClipboard::Mode> mode = pasteOf(event);
        if (!mode || !editableField(watched))
            return false;
        const Answer answer = ask(*mode);
        if (answer == Answer::Owed)
            hold(watched, event);
        return answer != Answer::Something;
    }

private:
    // Noted as the events are read: the menu that a key asks for comes to the field before the key itself, and an
    // action taken after a question has ended must not be taken for one that waited for its answer.
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (const EventTime time = os::userInputTime(eventType, message))
            m_inputTime = time;
        else if (m_owed > 0 && os::isSelectionAnswer(eventType, message) && --m_owed == 0)
            release();
        return false;
    }

    static bool isTyping(const QEvent *event)
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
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
        const Answer answer = ask(QClipboard::Clipboard);
        if (answer == Answer::Owed) {
            hold(watched, event);
            event->accept();
            return true;
        }
        if (answer != Answer::None)
            return false;
        QMenu *menu = menuWithoutPaste(field);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        event->accept();
        return true;
    }

    enum class Answer {
        Something,
        Nothing,
        None,
        /// The owner answers, and the toolkit has yet to be given the answer to a question of its own that it gave up,
        /// which it would take for that of its next one.
        Owed,
    };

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
        // What this process holds the toolkit knows without asking anyone.
        if (mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard())
            return holdsFormats(clipboard->mimeData(mode)) ? Answer::Something : Answer::Nothing;

        QElapsedTimer asked;
        asked.start();
        const os::SelectionFormats formats = os::askSelectionFormats(
            mode == QClipboard::Selection ? "PRIMARY" : "CLIPBOARD", m_inputTime, OwnerAnswerMs);
        switch (formats) {
        case os::SelectionFormats::Unanswered:
            unanswered = m_inputTime + EventTime(asked.elapsed());
            return Answer::None;
        case os::SelectionFormats::NoOwner:
            unanswered.reset();
            return Answer::Nothing;
        case os::SelectionFormats::Some:
        case os::SelectionFormats::Nothing:
            unanswered.reset();
            if (m_owed > 0)
                return Answer::Owed;
            if (formats == os::SelectionFormats::Nothing)
                return Answer::Nothing;
            break;
        case os::SelectionFormats::Unavailable:
            break;
        }

        // The toolkit asks for itself, and keeps the list for the paste. It waits inside the call for an owner that
        // has stopped since it answered us.
        asked.restart();
        bool something = false;
        {
            const os::HeldBusyPointer busy(BusyAfterMs);
            something = holdsFormats(clipboard->mimeData(mode));
        }
        const qint64 waited = asked.elapsed();
        if (something || waited < AnswerMs) {
            unanswered.reset();
            return something ? Answer::Something : Answer::Nothing;
        }
        unanswered = m_inputTime + EventTime(waited);
        // The owner has stopped since it answered us, and the toolkit has given its question up.
        if (formats == os::SelectionFormats::Some)
            ++m_owed;
        return Answer::None;
    }

    static bool holdsFormats(const QMimeData *offered) { return offered && !offered->formats().isEmpty(); }

    /// Keeps an action for when the toolkit has had the answer that it gave up, which the owner has sent on before its
    /// answer to us, or for at most the time that a running owner takes to answer; and what is typed after it.
    void hold(QObject *watched, QEvent *event)
    {
        std::unique_ptr<QEvent> copy;
        switch (event->type()) {
        case QEvent::ContextMenu:
            copy = std::make_unique<QContextMenuEvent>(*static_cast<QContextMenuEvent *>(event));
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            copy = std::make_unique<QKeyEvent>(*static_cast<QKeyEvent *>(event));
            break;
        case QEvent::InputMethod:
            copy = std::make_unique<QInputMethodEvent>(*static_cast<QInputMethodEvent *>(event));
            break;
        default:
            copy = std::make_unique<QMouseEvent>(*static_cast<QMouseEvent *>(event));
            break;
        }
        m_held.push_back({watched, std::move(copy)});
        if (!m_forgiving) {
            m_forgiving = new QTimer(this);
            m_forgiving->setSingleShot(true);
            m_forgiving->setInterval(int(AnswerMs));
            connect(m_forgiving, &QTimer::timeout, this, [this] {
                // An owner that was asked by the toolkit and has gone answers no more.
                m_owed = 0;
                release();
            });
        }
        if (!m_forgiving->isActive())
            m_forgiving->start();
    }

    /// Hands the actions held on, in their order. Called as the toolkit's answer is read, before the input that the
    /// server sent after it.
    void release()
    {
        if (m_forgiving)
            m_forgiving->stop();
        std::vector<Held> held;
        held.swap(m_held);
        for (Held &action : held) {
            if (action.target)
                QCoreApplication::sendEvent(action.target, action.event.get());
        }
    }

    struct Held
    {
        QPointer<QObject> target;
        std::unique_ptr<QEvent> event;
    };

    EventTime m_inputTime = 0;
    bool m_watchingOwners = false;
    std::optional<EventTime> m_unanswered[QClipboard::LastMode + 1];
    /// The toolkit's questions that it gave up, whose answers have not come.
    int m_owed = 0;
    std::vector<Held> m_held;
    QTimer *m_forgiving = nullptr;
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
