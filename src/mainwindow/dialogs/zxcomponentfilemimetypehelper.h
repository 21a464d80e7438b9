#pragma once

#include <QCoreApplication>

/// Names types of file for the user.
class ZxComponentFileMimeTypeHelper
{
    Q_DECLARE_TR_FUNCTIONS(ZxComponentFileMimeTypeHelper)

public:
    /// Goes by the suffix alone.
    static QString fileTypeDescription(const QString &fileName);
};
