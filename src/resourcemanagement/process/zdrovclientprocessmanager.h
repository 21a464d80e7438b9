#pragma once

#include <QList>
#include <QObject>

class ZDrovClientProcessProxy;

/// Launches the document processes and holds one proxy for each page type.
class ZDrovClientProcessManager : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovClientProcessManager(QObject *parent = nullptr);

    ZDrovClientProcessProxy *getClientProcessProxy(int pageType);
    QList<ZDrovClientProcessProxy *> getAllClientProcessProxys() const;
};
