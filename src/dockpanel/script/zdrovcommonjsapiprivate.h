#pragma once

#include "dozovov/account/lumorecords.h"

#include <QObject>
#include <QStringList>

class ZDrovCommonJSAPI;

/// The message-centre listening of a common script object.
class ZDrovCommonJSAPIPrivate : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCommonJSAPIPrivate(ZDrovCommonJSAPI *q)
        : q(q)
    {
    }

    /// Connect once; the flags say whether the notices now reach the page.
    void listenNewMessages();
    void listenMessageStatus();
    /// Tells the cloud service that the page read or deleted these messages.
    void sendMessageStatus(int status, const QStringList &ids, const QString &category);

    bool newMsgListening = false;
    bool msgStatusListening = false;
    ZDrovCommonJSAPI *q;

public slots:
    void onNewMsgListArrived(const QStringList &ids);
    void onMsgStatusChanged(const ardo::lumo::CallNotifyMsgStatusChangedArg &status);
};
