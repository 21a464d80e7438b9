// Stands in for the optional modules that the shell's panel proxies reach by name: the work area's cross-device panel
// and soft-bus centre, the embedded page factory and the web-engine preloader. Tests load it under those modules'
// names and read what it was asked in calls().

#include "dozovov/plugin/zappcontext.h"
#include "dozovov/plugin/zpluginmanager.h"

#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVariantMap>

namespace {

// The list is a function-local static, so it is built on first use, and the classes and exported
// functions below append to the same one in the order in which they are called.
QStringList &recorded()
{
    static QStringList calls;
    return calls;
}

// A rectangle at 1,2 that is 30 wide and 40 high becomes "1,2 30x40", the form that the tests
// compare with.
QString rectText(const QRect &rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

class CrossTerminalPanelManager : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QObject *popupCrossTerminalPanel(QWidget *parent, const QRect &rect, const QString &source,
                                                 const QVariantMap &params)
    {
        // The three texts go into one arg() call, which fills the markers in a single pass, so a
        // percent sign in the source is not taken for a marker. Without an "entry" the line ends
        // in a blank.
        QString call =
            QString("popupCrossTerminalPanel %1 %2 %3").arg(source, rectText(rect), params.value("entry").toString());
        // The height is recorded just when the caller passed one, so the absence of the text shows
        // that the key was absent.
        if (params.contains("frameHeight"))
            call += QString(" frameHeight=%1").arg(params.value("frameHeight").toInt());
        recorded() << call;
        // The panel is a plain object owned by the given parent; with a null parent, as the
        // proxy's test passes, nothing here deletes it.
        auto *panel = new QObject(parent);
        panel->setObjectName("crossTerminalPanel");
        return panel;
    }
    Q_INVOKABLE void hideCrossTerminalPanel() { recorded() << "hideCrossTerminalPanel"; }

signals:
    void sigDeviceTagsCountChanged(int count);
};

class SoftBusCenterManager : public QObject
{
    Q_OBJECT

public:
    // The anchor must not be null, because its object name is read for the record.
    Q_INVOKABLE void popup(int type, QWidget *anchor, const QRect &rect, const QString &source, const QVariantMap &)
    {
        recorded() << QString("popup %1 %2 %3 %4").arg(type).arg(anchor->objectName(), rectText(rect), source);
    }
    Q_INVOKABLE QWidget *getAttachWidget(QObject *mainWindow, int type)
    {
        recorded() << QString("getAttachWidget %1 %2").arg(mainWindow ? "window" : "none").arg(type);
        // The label is made without a parent, so whoever asked for it has to place it in a widget
        // or delete it. Its object name is what the proxy's test looks for inside a button.
        auto *widget = new QLabel("devices");
        widget->setObjectName("crossEntryWidget");
        return widget;
    }
    Q_INVOKABLE void setFlags(const QVariantMap &flags)
    {
        // The flag is written as a number, 1 or 0, and a map without the key gives 0.
        recorded() << QString("setFlags newCrossPanel=%1").arg(flags.value("newCrossPanel").toBool());
    }
};

class EmbedPageFactory : public QObject
{
    Q_OBJECT

public:
    static constexpr int ClientPid = 4242;

    Q_INVOKABLE int launchClient(const QString &appName, int prestartType, QWidget *)
    {
        recorded() << QString("launchClient %1 %2").arg(appName).arg(prestartType);
        return ClientPid;
    }
    Q_INVOKABLE bool openIndependentModeApp(const QString &appName, const QString &args)
    {
        recorded() << QString("openIndependentModeApp %1 %2").arg(appName, args);
        return true;
    }
    // A command that says "refuse" is vetoed.
    Q_INVOKABLE bool supportCreatePage(const QString &notifyCmd, const QVariantMap &) { return notifyCmd != "refuse"; }
    // Of the two overloads just this one leaves a record, so a test that asks both sees a line for
    // the request with a context and none for the other.
    Q_INVOKABLE bool supportCreatePage(const ZAppContext &context, const QString &notifyCmd, const QVariantMap &)
    {
        recorded() << QString("supportCreatePage %1 %2").arg(context.appId, notifyCmd);
        return notifyCmd != "refuse";
    }
};

namespace {

template <typename Manager>
void publish(QPointer<Manager> &kept, const char *name)
{
    // Deleting the old manager first means that a repeated registration leaves one live instance,
    // and deleting a null pointer on the first call does nothing. The new one is registered once
    // it is constructed.
    delete kept;
    kept = new Manager;
    ZPluginManager::registerPluginInstanceObject(name, kept);
}

// These pointers turn null when their object is destroyed, whoever destroys it, so the functions
// below can test or delete them afterwards.
QPointer<CrossTerminalPanelManager> g_panelManager;
QPointer<SoftBusCenterManager> g_softBusManager;
QPointer<EmbedPageFactory> g_embedFactory;

} // namespace

extern "C" {

// C linkage keeps the exported names unmangled, so they can be resolved as plain text. The pointer
// leads to the live list, not a copy, which lets a test clear it between steps.
Q_DECL_EXPORT QStringList *calls()
{
    return &recorded();
}

Q_DECL_EXPORT void RegisterCrossTerminalPanelImpl()
{
    publish(g_panelManager, "__ZDrovCrossTerminalPanelManager__");
}

Q_DECL_EXPORT void RegisterSoftbusCenterManagerImpl()
{
    publish(g_softBusManager, "__SoftBusCenterManager__");
}

Q_DECL_EXPORT void CreateManagerImpl()
{
    publish(g_embedFactory, "__ZEmbedDrovPageFactory__");
}

Q_DECL_EXPORT void DeleteManagerImpl()
{
    // The call is recorded before the deletion and even when no factory is left.
    recorded() << "DeleteManagerImpl";
    delete g_embedFactory;
}

Q_DECL_EXPORT void CreatePlexaPreloadContainer(const QString &name)
{
    recorded() << "CreatePlexaPreloadContainer " + name;
}

Q_DECL_EXPORT void DelayCreatePreloadContainer(const QString &name)
{
    recorded() << "DelayCreatePreloadContainer " + name;
}

Q_DECL_EXPORT void emitDeviceTagsCountChanged(int count)
{
    // Signals are emitted from inside the library because a test has no declaration of the
    // manager's class; without a registered manager the call does nothing.
    if (g_panelManager)
        emit g_panelManager->sigDeviceTagsCountChanged(count);
}
}

#include "module_panelstandin.moc"
