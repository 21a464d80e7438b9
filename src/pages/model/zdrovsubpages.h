#pragma once

#include "zdrovexport.h"

#include <QList>
#include <QObject>
#include <QPointer>

class ZDrovPage;
class ZDrovSubPage;

/// An ordered list of sub pages that knows which was activated last. Every sub page is in two of them: its page's and
/// its main window's. The entry of a destroyed sub page stays, as null, until it is removed.
class ZDROV_EXPORT ZDrovSubPages : public QObject
{
    Q_OBJECT

public:
    enum WindowOrder : int {
        CreationOrder = 0,
        /// The current sub page comes last; destroyed entries are left out.
        ActivationOrder = 1,
    };

    /// \a page is null for a main window's list.
    ZDrovSubPages(QObject *parent, ZDrovPage *page);
    ~ZDrovSubPages() override;

    ZDrovPage *page() const;

    void addSubPage(ZDrovSubPage *subPage);
    void removeSubPage(ZDrovSubPage *subPage);
    /// Also takes them from their tabs and from the main window's list.
    void removeAllSubPage();
    void setActivePage(ZDrovSubPage *subPage);

    ZDrovSubPage *currentSubPage() const;
    int count() const;
    ZDrovSubPage *subPageAt(int index) const;
    bool hasSubPage(ZDrovSubPage *subPage) const;
    QList<QPointer<ZDrovSubPage>> subPageList(WindowOrder order = CreationOrder) const;

signals:
    void subPageActivated(ZDrovSubPage *subPage);
    void subPageAdded(ZDrovSubPage *subPage);
    void subPageRemoved(ZDrovSubPage *subPage);
    void subPageTitleChanged(ZDrovSubPage *subPage);
    void subPageVisibleChanged(ZDrovSubPage *subPage, bool visible);
    /// A document page attached a sub page that has no document yet.
    void subPageWithEmptyAttached(ZDrovSubPage *subPage);

protected slots:
    void on_subPage_activated();
    void on_subPage_visibleChanged(bool visible);
    void on_subpage_titleChanged();

private:
    ZDrovSubPage *sendingSubPage() const;

    QList<QPointer<ZDrovSubPage>> m_subPageList;
    /// The most recently activated first.
    QList<QPointer<ZDrovSubPage>> m_activeOrder;
    QPointer<ZDrovPage> m_page;
};
