#pragma once

#include "zupdatehelper.h"

#include <QPointer>
#include <QRunnable>

/// Carries a started program's id from a pool thread to a call-back on the main thread, and then deletes itself.
class ZUpdateCallBackObject : public QObject
{
    Q_OBJECT

public:
    ZUpdateCallBackObject(ZUpdateHelper::ProcessIdCallback callback, QObject *parent);

signals:
    void signalGotPID(quint32 pid);

private slots:
    void onGetPId(quint32 pid);

private:
    const ZUpdateHelper::ProcessIdCallback m_callback;
};

/// Starts a program off the main thread.
class ZxCreateProcessRunAble : public QRunnable
{
public:
    ZxCreateProcessRunAble(const QString &program, const QString &arguments, ZUpdateCallBackObject *receiver);

    void run() override;

private:
    const QString m_program;
    const QString m_arguments;
    const QPointer<ZUpdateCallBackObject> m_receiver;
};
