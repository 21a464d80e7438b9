#pragma once

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QSet>

class ZDrovMainWindow;
class ZDrovSubPage;

/// The stored form of every window's tabs, each tab's text kept until it is forgotten, so that the file is put together
/// again from what has changed alone. What a sub-page records may change without a notice here: whoever learns of a
/// change forgets the tab, or every tab of its window when their order may have changed.
class TabRecords
{
public:
    void forget(const ZDrovSubPage *subPage) { m_kept.remove(subPage); }
    /// Only notes the window, which may be in the middle of being destroyed.
    void forget(const ZDrovMainWindow *window) { m_changedWindows.insert(window); }
    void forgetAll() { m_kept.clear(); }

    /// The file for \a windows, oldest first. Keeps only the tabs that it holds.
    QByteArray fileText(const QList<QPointer<ZDrovMainWindow>> &windows);

private:
    struct Kept
    {
        /// Null once the sub-page is gone, when another one may have taken its address.
        QPointer<ZDrovSubPage> subPage;
        int index = 0;
        QString path;
        QByteArray text;
    };

    QByteArray windowText(const ZDrovMainWindow *window, QHash<const ZDrovSubPage *, Kept> &next);
    Kept keptOf(ZDrovSubPage *subPage);

    QHash<const ZDrovSubPage *, Kept> m_kept;
    QSet<const ZDrovMainWindow *> m_changedWindows;
};
