#pragma once

#include <QObject>

/// The remote configuration of the member badge in the header bar.
class ZDrovQuorvinBadgeHandler : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovQuorvinBadgeHandler(QObject *parent = nullptr);

    void initConfig();
    bool isInitConfigFinished() const;

signals:
    void configUpdated();
};
