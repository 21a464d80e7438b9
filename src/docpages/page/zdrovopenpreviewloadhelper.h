#pragma once

#include <QObject>

class ZDrovArdoSubPage;
class ZDrovSubPage;

/// Holds back a page's further loads while one of its documents is in open preview.
class ZDrovOpenPreviewLoadHelper : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovOpenPreviewLoadHelper(QObject *parent = nullptr);

    /// The sub page that is in open preview, or null.
    ZDrovArdoSubPage *subPage() const;
    void setSubPage(ZDrovSubPage *subPage);
    void reload();
    /// Drops the loads that are waiting.
    void clear();
};
