#pragma once

#include <QObject>

/// Sends files to the user's other devices.
class ZFileTransferProxy : public QObject
{
    Q_OBJECT

public:
    explicit ZFileTransferProxy(QObject *parent = nullptr);
};
