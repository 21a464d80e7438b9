#pragma once

#include <QObject>

/// Keeps pictures of the sub-pages that are not on screen.
class ZDrovThumbnailMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovThumbnailMgr(QObject *parent = nullptr);
};
