/*
 * Holds the shell's callback and weak pointers to the open share windows, which delete themselves
 * when closed.
 */
#pragma once

#include "dozovov/widgets/zardocloudwidgetsproxybase.h"

#include <QList>
#include <QPointer>

class ZShareWindow;

/// The module's proxy: opens and closes its widgets for the shell.
class ZArdoCloudWidgetsProxy : public ZArdoCloudWidgetsProxyBase
{
public:
    QString showWidget(QWidget *parent, int source, const ZArdoCloudWidgetRequest &request) override;
    void closeWidget(int type, int source) override;
    void registerCallback(const ZArdoCloudWidgetCallback &callback) override { m_callback = callback; }

private:
    // Each window copies it when made, so a later registration reaches only windows opened
    // afterwards.
    ZArdoCloudWidgetCallback m_callback;
    QList<QPointer<ZShareWindow>> m_shareWindows;
};
