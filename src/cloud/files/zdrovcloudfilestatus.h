#pragma once

#include <QObject>

/// The cloud state of one open document.
class ZDrovCloudFileStatus : public QObject
{
    Q_OBJECT

public:
    /// Forgets the file's state unless something is pending, and publishes the result.
    void refreshState();
};
