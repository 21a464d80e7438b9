#pragma once

#include <QObject>

/// Serves the calls that the start page's scripts make.
class ZDrovJsApiStartPageHandler : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovJsApiStartPageHandler(QObject *parent = nullptr);
};
