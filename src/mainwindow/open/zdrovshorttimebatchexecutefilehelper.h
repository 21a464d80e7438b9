#pragma once

#include <QObject>

/// Treats open requests that follow each other closely as one batch.
class ZDrovShortTimeBatchExecuteFileHelper : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovShortTimeBatchExecuteFileHelper(QObject *parent);
};
