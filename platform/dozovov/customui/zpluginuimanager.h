#pragma once

#include "zcustomui_base.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

// Where plug-ins find the handler for their interface entries and the window for their shortcuts. Main thread only.
class ZPluginUiManager
{
public:
    static ZPluginUiManager &instance();

    void setCustomUiHandler(ZCustomUi_Base *handler) { m_handlers.insert(handler->name(), handler); }
    ZCustomUi_Base *customUiHandler(const QString &name) const { return m_handlers.value(name); }

    void bindShortCut(QWidget *window) { m_shortcutWindow = window; }
    QWidget *shortcutWindow() const { return m_shortcutWindow; }

private:
    QHash<QString, QPointer<ZCustomUi_Base>> m_handlers;
    QPointer<QWidget> m_shortcutWindow;
};
