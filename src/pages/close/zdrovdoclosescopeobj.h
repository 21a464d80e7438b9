#pragma once

#include <QPointer>

/// Marks an object while its final close runs, so that its closeEvent() can tell that from a request to close.
class ZDrovDoCloseScopeObj
{
public:
    explicit ZDrovDoCloseScopeObj(QObject *object);
    ~ZDrovDoCloseScopeObj();
    Q_DISABLE_COPY_MOVE(ZDrovDoCloseScopeObj)

    /// True for the final close. Otherwise a chain that still waits on the object is aborted, so that the caller can
    /// start afresh.
    static bool query(QObject *object);

private:
    QPointer<QObject> m_object;
};
