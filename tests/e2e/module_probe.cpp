// Qt loads this plug-in into every program that an end-to-end test starts. It tells whoever connects to its socket what
// is on the screen, and changes nothing: all input is real. It loads nothing that the programs do not, so that a test
// sees which libraries they map.

#include "os/localsocket.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBasicTimer>
#include <QGenericPlugin>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSocketNotifier>
#include <QWindow>

#include <optional>

namespace {

// Counts the frames of the program's own event loop since each widget last moved, changed its size or came into view,
// so that a reader can tell at once a widget that has settled from one that is still on its way. Frames and not
// milliseconds: a program that a busy machine keeps waiting runs no frames, and a widget halfway through its slide
// stays unsettled however long its next step is delayed. The frame clock runs only while something has moved lately.
class Movements : public QObject
{
public:
    /// An animation moves what it drives at each of its frames, which are no longer than these.
    static constexpr int FrameMs = 16;
    static constexpr qint64 SettledFrames = 5;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) && watched->isWidgetType()) {
            m_last.insert(watched, m_frame);
            if (type == QEvent::Resize)
                m_lastResized.insert(watched, m_frame);
            m_latest = m_frame;
            if (!m_frames.isActive())
                m_frames.start(FrameMs, Qt::PreciseTimer, this);
        }
        return false;
    }

    /// Notes, for each widget, the last frame in which a shown widget inside it changed its size, once for each look.
    void noteMovesWithin(const QWidgetList &widgets)
    {
        m_lastWithin.clear();
        for (const QWidget *widget : widgets) {
            const qint64 frame = m_lastResized.value(widget, -SettledFrames);
            if (frame <= m_frame - SettledFrames || !widget->isVisible())
                continue;
            for (const QWidget *holder = widget->parentWidget(); holder; holder = holder->parentWidget()) {
                qint64 &latest = m_lastWithin[holder];
                latest = qMax(latest, frame);
            }
        }
    }

    /// Whether the widget and those that hold it have kept still, and those laid out beside it their sizes, for some
    /// frames; none for a widget in a foreign window, which moves with it unseen. A neighbour that grows, as a tab that
    /// slides in, may push the widget aside only once the layout of their holder runs, some frames after it began. A
    /// neighbour that only moves pushes nothing, as the toolkit's own handle on a dock's edge that it keeps moving.
    std::optional<bool> hasSettled(const QWidget *widget) const
    {
        const QWindow *window = widget->window()->windowHandle();
        if (!window || window->parent())
            return {};
        qint64 latest = -SettledFrames;
        for (const QWidget *holder = widget; holder; holder = holder->parentWidget())
            latest = qMax(latest, m_last.value(holder, -SettledFrames));
        if (const QWidget *holder = widget->parentWidget())
            latest = qMax(latest, m_lastWithin.value(holder, -SettledFrames));
        return m_frame - latest >= SettledFrames;
    }

protected:
    void timerEvent(QTimerEvent *) override
    {
        // A late timer fires once however many intervals it has missed, as the animations' timers do.
        if (++m_frame - m_latest >= SettledFrames)
            m_frames.stop();
    }

private:
    QHash<const QObject *, qint64> m_last;
    QHash<const QObject *, qint64> m_lastWithin;
    QHash<const QObject *, qint64> m_lastResized;
    qint64 m_frame = 0;
    qint64 m_latest = 0;
    QBasicTimer m_frames;
};

Movements *movements()
{
    static Movements *const watcher = [] {
        auto *created = new Movements;
        qApp->installEventFilter(created);
        return created;
    }();
    return watcher;
}

QJsonObject entry(const QStringList &classes, const QString &text, const QWidget *widget, const QRect &rect)
{
    // In the screen's pixels, where the test points and clicks, also when the program scales its own (QT_SCALE_FACTOR):
    // each screen keeps its top left where the server has it and scales what lies beyond, so that a second screen's
    // points do not follow on from those of the first.
    const qreal scale = widget->devicePixelRatioF();
    const QPoint global = widget->mapToGlobal(rect.topLeft());
    const QScreen *screen = QGuiApplication::screenAt(global);
    const QPointF origin = screen ? QPointF(screen->geometry().topLeft()) : QPointF();
    const QPointF corner = origin + (QPointF(global) - origin) * scale;
    return {{"classes", QJsonArray::fromStringList(classes)},
            {"text", text},
            {"rect", QJsonArray{qRound(corner.x()), qRound(corner.y()), qRound(rect.width() * scale),
                                qRound(rect.height() * scale)}},
            {"window", qint64(widget->window()->internalWinId())}};
}

// Whether a label is too small for its text, which then shows elided or clipped, or a button for its text and icon.
bool isCut(const QWidget *widget, const QString &text)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (text.isEmpty())
            return false;
        if (label->wordWrap())
            return label->heightForWidth(label->width()) > label->height();
    } else if (!qobject_cast<const QAbstractButton *>(widget)) {
        return false;
    }
    const QSize needed = widget->sizeHint();
    return needed.width() > widget->width() || needed.height() > widget->height();
}

// Whether \a widget has the keys and Tab can take them to no other control of its window, as in a window of one
// button: Tab leaves them where they are.
bool isOnlyTabStop(const QWidget *widget)
{
    if (QApplication::focusWidget() != widget)
        return false;
    for (const QWidget *next = widget->nextInFocusChain(); next && next != widget; next = next->nextInFocusChain()) {
        if (next->window() == widget->window() && next->isVisible() && next->isEnabled() && !next->focusProxy()
            && (next->focusPolicy() & Qt::TabFocus))
            return false;
    }
    return true;
}

QJsonObject describe(const QWidget *widget)
{
    QStringList classes;
    for (const QMetaObject *meta = widget->metaObject(); meta; meta = meta->superClass())
        classes << meta->className();
    QString text;
    for (const char *property : {"titleText", "plainText", "text", "windowTitle"}) {
        if (text.isEmpty())
            text = widget->property(property).toString();
    }

    QJsonObject result = entry(classes, text, widget, widget->rect());
    result.insert("name", widget->objectName());
    result.insert("accessibleName", widget->accessibleName());
    result.insert("toolTip", widget->toolTip());
    // Labels say whether they draw their text as it reads or as markup (a Qt::TextFormat).
    if (const QVariant format = widget->property("textFormat"); format.isValid())
        result.insert("textFormat", format.toInt());
    // Buttons keep theirs under this property; other widgets have none.
    result.insert("hasIcon", !widget->property("icon").value<QIcon>().isNull());
    result.insert("cut", isCut(widget, text));
    result.insert("enabled", widget->isEnabled());
    result.insert("focused", widget->hasFocus());
    // A widget whose focus goes to another, as a scroll area's viewport to its area, is focused along with it; this
    // is the one that the keys reach.
    result.insert("holdsKeys", QApplication::focusWidget() == widget);
    result.insert("onlyStop", isOnlyTabStop(widget));
    // A reminder tip's control that the keys are on, while the window holds them for the tip.
    result.insert("tipKeys", widget->property("reminderTipKeys").toBool());
    result.insert("active", widget->isActiveWindow());
    // A widget that a scroll area has moved out of its view, or half out, is visible but cannot be clicked in its
    // middle.
    // A scroll area's own viewport covers its middle, which its region then leaves out: the viewport says.
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget);
    const QWidget *seen = area ? area->viewport() : widget;
    result.insert("inView", seen->visibleRegion().contains(seen->rect().center()));
    // The part of it that its ancestors leave in view, in the screen's pixels.
    result.insert("shown", entry({}, {}, widget, widget->visibleRegion().boundingRect())["rect"]);
    // A close button of a window's title, which the keys leave to Escape.
    for (const char *flag : {"checked", "locked", "readOnly", "subPageDirty", "titleCloseButton"})
        result.insert(flag, widget->property(flag).toBool());
    if (const std::optional<bool> settled = movements()->hasSettled(widget))
        result.insert("settled", *settled);
    return result;
}

// Menu items and rows are no widgets, but users click them all the same.
void describeItems(const QWidget *widget, QJsonArray &entries)
{
    if (const auto *menu = qobject_cast<const QMenu *>(widget)) {
        for (QAction *action : menu->actions()) {
            if (!action->isVisible() || !action->isEnabled() || action->isSeparator())
                continue;
            QJsonObject item =
                entry({"MenuItem"}, action->text().section('\t', 0, 0), menu, menu->actionGeometry(action));
            item.insert("checked", action->isChecked());
            entries << item;
        }
    } else if (const auto *view = qobject_cast<const QAbstractItemView *>(widget); view && view->model()) {
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
            const QRect rect = view->visualRect(index);
            QJsonObject item = entry({"Row"}, index.data().toString(), view->viewport(), rect);
            // A row shows as much of itself as the view's width leaves it.
            const int shown = qMin(rect.right(), view->viewport()->width() - 1) - rect.left() + 1;
            item.insert("cut", view->sizeHintForIndex(index).width() > shown);
            entries << item;
        }
    }
}

QByteArray visibleWidgets()
{
    QJsonArray entries;
    const QWidgetList widgets = QApplication::allWidgets();
    movements()->noteMovesWithin(widgets);
    for (const QWidget *widget : widgets) {
        if (!widget->isVisible())
            continue;
        entries << describe(widget);
        describeItems(widget, entries);
    }
    return QJsonDocument(entries).toJson(QJsonDocument::Compact) + '\n';
}

// Writes what is on the screen to one peer, however slowly it reads, and goes once the peer has hung up.
class Answer : public QObject
{
public:
    Answer(os::LocalSocket socket, QByteArray text, QObject *parent)
        : QObject(parent)
        , m_socket(std::move(socket))
        , m_text(std::move(text))
        , m_writable(m_socket.descriptor(), QSocketNotifier::Write)
        , m_readable(m_socket.descriptor(), QSocketNotifier::Read)
    {
        connect(&m_writable, &QSocketNotifier::activated, this, &Answer::write);
        connect(&m_readable, &QSocketNotifier::activated, this, &Answer::read);
        write();
    }

private:
    void write()
    {
        const qint64 count = m_socket.write(m_text.constData() + m_written, m_text.size() - m_written);
        if (count < 0)
            return end();
        m_written += count;
        m_writable.setEnabled(m_written < m_text.size());
    }

    void read()
    {
        char ignored[4096];
        if (m_socket.read(ignored, sizeof ignored) < 0)
            end();
    }

    void end()
    {
        m_writable.setEnabled(false);
        m_readable.setEnabled(false);
        deleteLater();
    }

    os::LocalSocket m_socket;
    const QByteArray m_text;
    qint64 m_written = 0;
    QSocketNotifier m_writable;
    QSocketNotifier m_readable;
};

class Server : public QObject
{
public:
    explicit Server(const QString &path)
        : m_listener(os::LocalListener::atPath(path))
    {
        if (!m_listener->isListening())
            return;
        m_incoming = std::make_unique<QSocketNotifier>(m_listener->descriptor(), QSocketNotifier::Read);
        connect(m_incoming.get(), &QSocketNotifier::activated, this, [this] {
            if (os::LocalSocket socket = m_listener->accept(); socket.isOpen())
                new Answer(std::move(socket), visibleWidgets(), this);
        });
    }

private:
    const std::unique_ptr<os::LocalListener> m_listener;
    std::unique_ptr<QSocketNotifier> m_incoming;
};

} // namespace

class Probe : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        movements();
        // A program that was killed leaves its socket behind, and a later one may be given its process id.
        return new Server(qEnvironmentVariable("DROV_PROBE_DIR") + '/'
                          + QString::number(QCoreApplication::applicationPid()));
    }
};

#include "module_probe.moc"
