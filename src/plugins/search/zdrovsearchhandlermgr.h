#pragma once

#include <QObject>

/// The handlers behind the start page's search.
class ZDrovSearchHandlerMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovSearchHandlerMgr(QObject *parent = nullptr);
};
