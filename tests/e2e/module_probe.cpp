// Qt loads this plug-in into every program that an end-to-end test starts. It tells whoever connects to its socket what
// is on the screen, and changes nothing: all input is real.

#include <QAbstractItemView>
#include <QApplication>
#include <QGenericPlugin>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>

namespace {

QJsonObject entry(const QStringList &classes, const QString &text, const QWidget *widget, const QRect &rect)
{
    const QPoint corner = widget->mapToGlobal(rect.topLeft());
    return {{"classes", QJsonArray::fromStringList(classes)},
            {"text", text},
            {"rect", QJsonArray{corner.x(), corner.y(), rect.width(), rect.height()}},
            {"window", qint64(widget->window()->internalWinId())}};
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
    result.insert("enabled", widget->isEnabled());
    result.insert("focused", widget->hasFocus());
    result.insert("active", widget->isActiveWindow());
    for (const char *flag : {"checked", "locked", "readOnly", "subPageDirty"})
        result.insert(flag, widget->property(flag).toBool());
    return result;
}

// Menu items and rows are no widgets, but users click them all the same.
void describeItems(const QWidget *widget, QJsonArray &entries)
{
    if (const auto *menu = qobject_cast<const QMenu *>(widget)) {
        for (QAction *action : menu->actions()) {
            if (action->isVisible() && action->isEnabled() && !action->isSeparator())
                entries << entry({"MenuItem"}, action->text().section('\t', 0, 0), menu, menu->actionGeometry(action));
        }
    } else if (const auto *view = qobject_cast<const QAbstractItemView *>(widget); view && view->model()) {
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
            entries << entry({"Row"}, index.data().toString(), view->viewport(), view->visualRect(index));
        }
    }
}

QByteArray visibleWidgets()
{
    QJsonArray entries;
    for (const QWidget *widget : QApplication::allWidgets()) {
        if (!widget->isVisible())
            continue;
        entries << describe(widget);
        describeItems(widget, entries);
    }
    return QJsonDocument(entries).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

class Probe : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        auto *server = new QLocalServer;
        connect(server, &QLocalServer::newConnection, server, [server] {
            while (QLocalSocket *socket = server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                socket->write(visibleWidgets());
            }
        });
        // A program that was killed leaves its socket behind, and a later one may be given its process id.
        const QString name =
            qEnvironmentVariable("DROV_PROBE_DIR") + '/' + QString::number(QCoreApplication::applicationPid());
        QLocalServer::removeServer(name);
        server->listen(name);
        return server;
    }
};

#include "module_probe.moc"
