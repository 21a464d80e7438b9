#pragma once

#include <QObject>

/// Takes the reports of closes that went wrong in a document process. None of them is posted.
class ZDrovIpcCloseErrorInfoCollectMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void sendCloseException(bool /*isSubPage*/, int /*pageType*/, const QString & /*what*/) {}
    void sendCloseInLoading(bool /*isSubPage*/, int /*pageType*/) {}
    void sendCloseIpcBad(bool /*isSubPage*/, int /*pageType*/) {}
    void sendCloseTimeout(bool /*isSubPage*/, int /*pageType*/) {}
    void sendConnectError(const QString & /*what*/, int /*pageType*/) {}
    void sendWindowHandleInvalid(bool /*isSubPage*/, int /*pageType*/) {}
};
