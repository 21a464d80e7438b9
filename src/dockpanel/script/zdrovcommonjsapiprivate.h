#pragma once

#include <QObject>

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

    bool newMsgListening = false;
    bool msgStatusListening = false;
    ZDrovCommonJSAPI *q;
};
