#pragma once

#include "dozovov/account/izcloudchannel.h"

#include <QStringList>

namespace test {

// Keeps the names of the methods that the shell calls on the cloud service; each call's id is its number.
struct RecordingChannel : IZCloudChannel
{
    QStringList *methods;

    explicit RecordingChannel(QStringList *methods)
        : methods(methods)
    {
    }

    QString call(const QString &method, const QVariant &, QObject *, const QString &) override
    {
        methods->append(method);
        return QString::number(methods->size());
    }
};

} // namespace test
