/*
 * Opens a share window for each request of that one type, answers with a fresh id that the window
 * repeats in its callback, and closes the windows still open on demand.
 */
#include "zardocloudwidgetsproxy.h"

#include "zsharewindow.h"

#include <QUuid>

QString ZArdoCloudWidgetsProxy::showWidget(QWidget *parent, int, const ZArdoCloudWidgetRequest &request)
{
    if (request.widgetType != ZArdoCloudWidgetsGlobalDef::WidgetTypeDef::ShareWindow)
        return {};
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto *window = new ZShareWindow(parent, id, request.params, m_callback);
    m_shareWindows.removeAll(nullptr);
    m_shareWindows << window;
    window->show();
    window->raise();
    window->activateWindow();
    return id;
}

void ZArdoCloudWidgetsProxy::closeWidget(int type, int)
{
    if (type != ZArdoCloudWidgetsGlobalDef::WidgetTypeDef::ShareWindow)
        return;
    // The member list is emptied first, since close() runs the callback, which may ask for a new
    // window.
    const QList<QPointer<ZShareWindow>> windows = std::exchange(m_shareWindows, {});
    for (const QPointer<ZShareWindow> &window : windows) {
        if (window)
            window->close();
    }
}
