#pragma once

#include <QObject>

// The addresses of the suite's servers, as the deployment configures them.
class ZDomainMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The base address for a key such as "root" or "home"; empty when none is configured.
    QString getDomainUrl(const QString &key) const;
    QString getAccountUrl() const;
    // Whether the servers are the customer's own.
    bool isIntranet() const;
    // The addresses are the deployment's own configuration, read when asked for: they are always loaded, never the
    // company cloud of the seventh generation, and a change of them never asks for a restart.
    bool isDomainCfgLoad() const { return true; }
    bool isNeedRestart() const { return false; }
    bool isIntranetV7() const { return false; }

signals:
    // A check of the configuration ended; an ignorable one leaves the waiting caller waiting.
    void configsCheckFinished(bool ignore, bool needRestart);
};
