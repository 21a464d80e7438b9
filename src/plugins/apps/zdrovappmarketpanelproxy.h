#pragma once

#include <QObject>

/// The shell's side of the app market's panel.
class ZDrovAppMarketPanelProxy : public QObject
{
    Q_OBJECT

public:
    static ZDrovAppMarketPanelProxy *instance();

    bool isInited() const;
    bool isAppMarketAvailable() const;
};
