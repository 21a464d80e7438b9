#pragma once

#include <QObject>

/// Reports, once for each application, whether its documents open in windows of their own or in the shell's.
class ZDrovIndependentInfoCollectMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovIndependentInfoCollectMgr(QObject *parent = nullptr);

public slots:
    /// Called when the core is initialised.
    void sendIndepententModeStartupInfo();
    void sendIndepententModeComponentLaunch(int pageType);
};
