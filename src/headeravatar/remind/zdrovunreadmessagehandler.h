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
    /// The business type of the held member message.
    QString bussType() const;
    /// "buss_type", "category" and "mesg_id" of the held member message; empty when none is held.
    QJsonObject reportInfo() const;

public slots:
    void onMarkRemindMessageRead();

signals:
    void updateLayout();
};
