#pragma once

#include <QObject>

class ZDrovClientProcessManager;

/// Owns the document processes' manager and the background work that keeps them quick to start.
class ZDrovResourceManager : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovResourceManager(QObject *parent = nullptr);

    ZDrovClientProcessManager *clientProcessMgr() const;
};
