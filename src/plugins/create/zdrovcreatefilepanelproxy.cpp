/*
 * Remembers the current create-file panel through a guarded pointer and writes onto it, as dynamic
 * properties, a marker, the source that opened it and the id of its main window. A panel has to be
 * assigned first, since updates and notices are dropped without one. The relation check reads the
 * same properties back from the widget it is handed, so it needs no proxy object. The module's
 * answer about the tool style decides whether updates and the check do their work.
 */
#include "zdrovcreatefilepanelproxy.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zliteui.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/settings/log.h"
#include "zcreatefilepanelmoduleutils.h"

#include <QWidget>

namespace {
// Tells a panel assigned here from other widgets when checkPopupSourceRelation() meets one.
constexpr char PanelFlagProperty[] = "isCreateFilePanelWidget";
constexpr char MainWindowIdProperty[] = "mwId";
} // namespace

ZDrovCreateFilePanelProxy::ZDrovCreateFilePanelProxy(QObject *parent)
    : QObject(parent)
{
}

QWidget *ZDrovCreateFilePanelProxy::getCreateFilePanelWidget() const
{
    return m_panel;
}

void ZDrovCreateFilePanelProxy::assignPanelWidget(QWidget *panel)
{
    // A null argument keeps the panel already held.
    if (!panel || m_panel == panel)
        return;
    m_panel = panel;
    panel->setProperty(PanelFlagProperty, true);
}

void ZDrovCreateFilePanelProxy::updateProperties(const QWidget *mainWindow, const QVariantMap &properties)
{
    if (!isUsingToolStyle() || !m_panel || !mainWindow || properties.isEmpty())
        return;
    const QString source = properties.value(ZLiteUi::Prop_Source).toString();
    // A window without a native window yet has no id to give.
    const quint32 id = mainWindow->internalWinId();
    // An empty source or a zero id leaves on the panel what an earlier call stored.
    if (!source.isEmpty())
        m_panel->setProperty(ZLiteUi::Prop_Source, source);
    if (id != 0)
        m_panel->setProperty(MainWindowIdProperty, id);
}

void ZDrovCreateFilePanelProxy::notifyShowModalDialog(bool showModal)
{
    if (!m_panel || !m_panel->isWidgetType() || m_panel->isHidden())
        return;
    const QString panelSource = m_panel->property(ZLiteUi::Prop_Source).toString();
    // A panel of another module may not take the notice; that is an answer, not a fault to warn about.
    const bool offered = m_panel->metaObject()->indexOfMethod("notifyShowModalDialog(bool)") >= 0;
    const bool ret = offered && QMetaObject::invokeMethod(m_panel, "notifyShowModalDialog", Q_ARG(bool, showModal));
    writeLogInfo(QString("notifyCreateFilePanelShowModal ret: %1, bShowModal: %2, panelSource: %3")
                     .arg(int(ret))
                     .arg(int(showModal))
                     .arg(panelSource),
                 "ZDrovCreateFilePanelProxy::notifyShowModalDialog");
}

bool ZDrovCreateFilePanelProxy::isUsingToolStyle()
{
    // Fixed at the first answer, a module that failed to load included.
    static const bool toolStyle = [] {
        // The entry is an empty function when the module is missing, so it is tested before the
        // call.
        const auto entry = ZCreateFilePanelModuleUtils::getIsUsingCreatePanelToolStyle();
        return entry && entry();
    }();
    return toolStyle;
}

bool ZDrovCreateFilePanelProxy::checkPopupSourceRelation(const QWidget *panel, QWidget *popupSource,
                                                         QWidget *mainWindow)
{
    if (!isUsingToolStyle())
        return true;
    if (!panel || !popupSource || !drovApp)
        return false;
    // A widget without the marker yields an invalid property, which reads as false, and its
    // relation is taken as given.
    if (!panel->property(PanelFlagProperty).toBool())
        return true;
    if (popupSource->property(ZLiteUi::Prop_Source).toString() != panel->property(ZLiteUi::Prop_Source).toString())
        return false;
    const QWidget *window = mainWindow;
    if (!window)
        window = ZDrovApplication::findRelativeDrovMainWindow(popupSource);
    if (!window)
        return false;
    bool converted = false;
    const quint32 panelWindowId = panel->property(MainWindowIdProperty).toUInt(&converted);
    // A panel without a stored id counts as 0 and so matches a window that has no native window
    // yet.
    return (converted ? panelWindowId : 0u) == quint32(window->internalWinId());
}
