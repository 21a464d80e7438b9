#pragma once

#include <QObject>

namespace ardo::lumo {
class ZRpcResponse;
}

/// Receives the cloud module's answer whether its file-transfer box is installed.
class ZFileTransferHelper : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void requestPluginState();

public slots:
    void onGetPluginInLumo(bool ok, const QString &id, const ardo::lumo::ZRpcResponse &response);

signals:
    void sigIsPluginValid(bool valid);
};

/// The cloud module's file-transfer box, through which files pass between the user's devices.
class ZFileTransferProxy : public QObject
{
    Q_OBJECT

public:
    explicit ZFileTransferProxy(QObject *parent = nullptr);
    ~ZFileTransferProxy() override;

    /// Asks whether the box is installed; the answer comes as sigIsFileTransferValid.
    void checkFileTransferValid();
    void showFileReceiver();

signals:
    void sigIsFileTransferValid(bool valid);

private slots:
    void deleteHelper();

private:
    ZFileTransferHelper *m_transferHelper = nullptr;
};
