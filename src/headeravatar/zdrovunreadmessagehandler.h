#pragma once

#include <QJsonObject>
#include <QObject>

/// Holds the unread message that the member remind widget shows.
class ZDrovUnReadMessageHandler : public QObject
{
    Q_OBJECT

public:
    static ZDrovUnReadMessageHandler *instance();

    QString remindValue() const;
    QJsonObject remindJson() const;

public slots:
    void onMarkRemindMessageRead();

signals:
    void updateLayout();
};
