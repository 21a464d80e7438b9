#pragma once

#include <QObject>
#include <QSet>

/// Reports, once for each application, whether its documents open in windows of their own or in the shell's.
/// The reports go out at once, also while the start-up is still being timed: they do not wait for its end.
class ZDrovIndependentInfoCollectMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    /// Called when the core is initialised.
    void sendIndepententModeStartupInfo();
    void sendIndepententModeComponentLaunch(int pageType);

private:
    /// False when the type has been reported already.
    bool markReported(int pageType);

    QSet<int> m_reportedTypes;
};
