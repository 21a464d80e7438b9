#pragma once

#include <QPointer>
#include <QVariantMap>

struct ZFeedbackRequest
{
    /// Where the user asked from.
    QString source;
    int kind = 1;
    int category = 0;
    bool modal = true;
    QPointer<QObject> owner;
    QVariantMap params;
};

/// The feedback dialog of the editions that have one; see ZCoreApplication::feedbackMgr.
class IZFeedbackService
{
public:
    virtual ~IZFeedbackService() = default;
    virtual void show(const ZFeedbackRequest &request) = 0;
};
