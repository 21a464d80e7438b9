#pragma once

#include <QObject>
#include <QPointer>

class ZDrovArdoPage;

/// One top-level window of a document process, and the page that hosts it.
class ZDrovClientMainWindowProxy : public QObject
{
    Q_OBJECT

public:
    ZDrovClientMainWindowProxy(qint64 wid, qint64 pageId, bool visible, const QString &appName);

    qint64 wid() const { return m_wid; }
    /// As the process announced it.
    bool isVisible() const { return m_visible; }
    QString appName() const { return m_appName; }
    ZDrovArdoPage *page() const;
    void setPage(ZDrovArdoPage *page);
    /// Whether any page may have it. A window that was made for one page never goes to another.
    bool isFree() const { return m_pageId == 0 && !page(); }

private:
    const qint64 m_wid;
    const qint64 m_pageId;
    const bool m_visible;
    const QString m_appName;
    QPointer<ZDrovArdoPage> m_page;
};
