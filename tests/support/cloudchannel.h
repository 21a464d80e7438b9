#pragma once

#include "dozovov/account/izcloudchannel.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace test {

// Keeps the names of the methods that the shell calls on the cloud service, and with \a arguments what it hands each;
// each call's id is its number.
struct RecordingChannel : IZCloudChannel
{
    QStringList *methods;
    QList<QVariant> *arguments;

    explicit RecordingChannel(QStringList *methods, QList<QVariant> *arguments = nullptr)
        : methods(methods)
        , arguments(arguments)
    {
    }

    QString call(const QString &method, const QVariant &argument, QObject *, const QString &) override
    {
        methods->append(method);
        if (arguments)
            arguments->append(argument);
        return QString::number(methods->size());
    }
};

} // namespace test
