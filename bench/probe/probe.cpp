// The benchmark loads this plug-in into the suite's programs to learn when something has been painted. It watches
// paint events and changes nothing: all input comes from outside.
//
// Whoever connects to $BENCH_PROBE_DIR/<pid> sends lines and gets lines back:
//   "watch editor <text>"  "ok", then the monotonic time in ns of the first later paint of a visible text editor whose
//                          first line is <text>, or, for "!<text>", is anything else, followed by that first line
//   "watch tab <text>"     the same for a tab that is checked and has the title <text> (or not, for "!<text>")
//   "tabs"                 the number of tabs
//   "state"                the title of the checked tab and the first lines of the visible editors
//   "signedin"             the monotonic time in ns at which the shell's cloud-service proxy first reported a change
//                          of its login, a sign-in for a shell that starts signed out; 0 before that
//   "avatars"              the number of header avatars that have painted a signed-in face, and the monotonic time in
//                          ns of the last of those first paints: "<count> <ns>"
//   "watch popup <name>"   the same for a pop-up window whose object name is <name>
//   "watch tool <class>"   the same for a tool window of that class, such as the upgrade button's panel
//   "plus"                 the global position of the main part of the visible "+" button, "<x> <y>", or "?"
//   "upgrade"              the global position of the centre of the visible upgrade button, "<x> <y>", or "?"
//   "tabat <title>"        the global position of the centre of the visible tab with that title, "<x> <y>", or "?"

#include <QApplication>
#include <QGenericPlugin>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTimer>

#include <ctime>

namespace {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Watch
{
    QPointer<QLocalSocket> socket;
    QByteArray kind;
    QString text;

    bool matches(const QString &seen) const { return text.startsWith('!') ? seen != text.mid(1) : seen == text; }
};

class Probe : public QObject
{
    Q_OBJECT

public:
    Probe()
    {
        connect(&m_server, &QLocalServer::newConnection, this, &Probe::accept);
        m_server.listen(qEnvironmentVariable("BENCH_PROBE_DIR") + '/'
                        + QString::number(QCoreApplication::applicationPid()));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && object->inherits("ZDrovHeaderAvatar"))
            seeAvatarPaint(static_cast<QWidget *>(object));
        else if (event->type() == QEvent::Paint && !m_watches.isEmpty())
            seePaint(static_cast<QWidget *>(object));
        else if (event->type() == QEvent::ChildAdded && object == qApp && !m_signedInNs)
            seeApplicationChild(static_cast<QChildEvent *>(event)->child());
        return false;
    }

private slots:
    void onLoginStatusChanged()
    {
        if (!m_signedInNs)
            m_signedInNs = monotonicNs();
    }

private:
    // The proxy is a child of the application; a child that has just been added is still being made.
    void seeApplicationChild(QObject *child)
    {
        QTimer::singleShot(0, this, [this, child = QPointer<QObject>(child)] {
            if (child && child->inherits("ZCloudSvrProxy"))
                connect(child, SIGNAL(loginStatusChanged()), this, SLOT(onLoginStatusChanged()));
        });
    }

    void accept()
    {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine())
                    answer(socket, QString::fromUtf8(socket->readLine()).chopped(1));
            });
        }
    }

    void answer(QLocalSocket *socket, const QString &request)
    {
        const QStringList words = request.split(' ');
        if (words.value(0) == "watch" && words.size() >= 3) {
            m_watches.append({socket, words[1].toUtf8(), words.mid(2).join(' ')});
            socket->write("ok\n");
        } else if (request == "tabs") {
            int count = 0;
            for (const QWidget *widget : QApplication::allWidgets())
                count += widget->inherits("ZDrovTab");
            socket->write(QByteArray::number(count) + '\n');
        } else if (request == "avatars") {
            qint64 last = 0;
            for (qint64 painted : qAsConst(m_avatarNs))
                last = qMax(last, painted);
            socket->write(QByteArray::number(m_avatarNs.size()) + ' ' + QByteArray::number(last) + '\n');
        } else if (request == "plus") {
            // The main part is the left of a split button, and all of a plain one.
            socket->write(
                position("ZDrovNewTabButton",
                         [](const QWidget *button) { return QPoint(button->width() / 4, button->height() / 2); })
                + '\n');
        } else if (request == "upgrade") {
            socket->write(
                position("ZUpgradeBtnOnTabBar2024", [](const QWidget *button) { return button->rect().center(); })
                + '\n');
        } else if (words.value(0) == "tabat" && words.size() >= 2) {
            const QString title = words.mid(1).join(' ');
            QByteArray found = "?";
            for (const QWidget *widget : QApplication::allWidgets()) {
                if (widget->inherits("ZDrovTab") && widget->isVisible()
                    && widget->property("titleText").toString() == title) {
                    const QPoint global = widget->mapToGlobal(widget->rect().center());
                    found = QByteArray::number(global.x()) + ' ' + QByteArray::number(global.y());
                }
            }
            socket->write(found + '\n');
        } else if (request == "signedin") {
            socket->write(QByteArray::number(m_signedInNs) + '\n');
        } else if (request == "state") {
            QStringList shown;
            for (const QWidget *widget : QApplication::allWidgets()) {
                if (widget->inherits("ZDrovTab") && widget->property("checked").toBool())
                    shown << "tab " + widget->property("titleText").toString();
                else if (const auto *editor = qobject_cast<const QPlainTextEdit *>(widget);
                         editor && editor->isVisible())
                    shown << "editor " + editor->document()->firstBlock().text();
            }
            socket->write(shown.join(", ").toUtf8() + '\n');
        } else {
            socket->write("?\n");
        }
        socket->flush();
    }

    // The global position of a point of the last visible widget of the class, "<x> <y>", or "?".
    static QByteArray position(const char *className, QPoint (*point)(const QWidget *))
    {
        QByteArray found = "?";
        for (const QWidget *widget : QApplication::allWidgets()) {
            if (widget->inherits(className) && widget->isVisible()) {
                const QPoint global = widget->mapToGlobal(point(widget));
                found = QByteArray::number(global.x()) + ' ' + QByteArray::number(global.y());
            }
        }
        return found;
    }

    // A signed-in avatar paints the user's face.
    void seeAvatarPaint(const QWidget *avatar)
    {
        if (avatar->property("login").toBool() && !m_avatarNs.contains(avatar))
            m_avatarNs.insert(avatar, monotonicNs());
    }

    void seePaint(QWidget *widget)
    {
        QByteArray kind;
        QString seen;
        if (auto *editor = qobject_cast<QPlainTextEdit *>(widget->parentWidget());
            editor && widget == editor->viewport() && editor->isVisible()) {
            kind = "editor";
            seen = editor->document()->firstBlock().text();
        } else if (widget->inherits("ZDrovTab") && widget->property("checked").toBool()) {
            kind = "tab";
            seen = widget->property("titleText").toString();
        } else if (widget->isWindow() && widget->windowType() == Qt::Popup) {
            kind = "popup";
            seen = widget->objectName();
        } else if (widget->isWindow() && widget->windowType() == Qt::Tool) {
            kind = "tool";
            seen = QString::fromLatin1(widget->metaObject()->className());
        } else {
            return;
        }
        const qint64 now = monotonicNs();
        for (auto watch = m_watches.begin(); watch != m_watches.end();) {
            if (!watch->socket) {
                watch = m_watches.erase(watch);
            } else if (watch->kind == kind && watch->matches(seen)) {
                watch->socket->write(QByteArray::number(now) + ' ' + seen.toUtf8() + '\n');
                watch->socket->flush();
                watch = m_watches.erase(watch);
            } else {
                ++watch;
            }
        }
    }

    QLocalServer m_server;
    QList<Watch> m_watches;
    qint64 m_signedInNs = 0;
    QHash<const QWidget *, qint64> m_avatarNs;
};

} // namespace

class BenchProbe : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")

public:
    QObject *create(const QString &, const QString &) override { return new Probe; }
};

#include "probe.moc"
