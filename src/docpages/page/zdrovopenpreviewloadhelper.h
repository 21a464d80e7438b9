#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class ZDrovArdoSubPage;

/// Loads the documents of a page one at a time while its type runs as an open preview.
class ZDrovOpenPreviewLoadHelper : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovOpenPreviewLoadHelper(QObject *parent = nullptr);

    /// The sub page whose load is running, or null.
    ZDrovArdoSubPage *subPage() const;
    /// Watches the sub page's load, unless another one is being watched.
    void setSubPage(ZDrovArdoSubPage *subPage);
    /// Lets the sub page wait for its turn.
    void append(ZDrovArdoSubPage *subPage);
    /// Ends the watch and starts the next load.
    void reload();
    /// Drops the loads that are waiting.
    void clear();

private:
    void loadNext();

    QPointer<ZDrovArdoSubPage> m_watched;
    QList<QPointer<ZDrovArdoSubPage>> m_queue;
};
