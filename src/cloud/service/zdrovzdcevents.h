#pragma once

#include "dozovov/recent/zdcrecords.h"

#include <QMap>
#include <QObject>

using NotifyDocFileActionArg = zdc::NotifyDocFileActionArg;
using NotifyDocFileCreationArg = zdc::NotifyDocFileCreationArg;
using NotifyDocFilePropertyArg = zdc::NotifyDocFilePropertyArg;

/// The document centre's notices, as its proxy's event object sends them.
class ZDrovZdcEvents : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void signalRecentRecordsChanged(const QString &userId, const QMap<QString, QString> &notice);
    void signalNotifyFileCreation(const NotifyDocFileCreationArg &notice);
    void signalNotifyFileAction(const NotifyDocFileActionArg &notice);
    void signalNotifyFilePropertyChanged(const NotifyDocFilePropertyArg &notice);
    void signalLoginStatusChanged();
};
