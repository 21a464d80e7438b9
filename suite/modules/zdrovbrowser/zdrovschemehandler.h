#pragma once

#include "dozovov/web/zxwebviewtypes.h"

#include <QWebEngineUrlSchemeHandler>

/// Serves a custom scheme of the shell's pages through the handler that the shell gives.
class ZDrovSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    ZDrovSchemeHandler(IZxWebViewSchemeHandler *handler, QObject *parent);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    IZxWebViewSchemeHandler *m_handler;
};
