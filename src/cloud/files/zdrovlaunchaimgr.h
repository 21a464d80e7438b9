#pragma once

#include <QObject>

/// Starts the AI features that links on a command line ask for.
class ZDrovLaunchAiMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovLaunchAiMgr(QObject *parent = nullptr);

    void notifyLaunchAiByCmdLine(const QStringList &links);
};
