#include "zdrovsubpages.h"

#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "tabs/tab/zdrovtabassistant.h"
#include "zdrovpage.h"
#include "zdrovsubpage.h"

ZDrovSubPages::ZDrovSubPages(QObject *parent, ZDrovPage *page)
    : QObject(parent)
    , m_page(page)
{
}

ZDrovSubPages::~ZDrovSubPages() = default;

ZDrovPage *ZDrovSubPages::page() const
{
    return m_page;
}

void ZDrovSubPages::addSubPage(ZDrovSubPage *subPage)
{
    m_subPageList.append(subPage);
    m_activeOrder.append(subPage);
    if (subPage) {
        connect(subPage, &ZDrovSubPage::activated, this, &ZDrovSubPages::on_subPage_activated);
        connect(subPage, &ZDrovSubPage::windowTitleChanged, this, &ZDrovSubPages::on_subpage_titleChanged);
        connect(subPage, &ZDrovSubPage::visibleChanged, this, &ZDrovSubPages::on_subPage_visibleChanged);
    }
    emit subPageAdded(subPage);
}

void ZDrovSubPages::removeSubPage(ZDrovSubPage *subPage)
{
    if (m_subPageList.removeAll(subPage) == 0)
        return;
    m_activeOrder.removeAll(subPage);
    if (subPage)
        subPage->disconnect(this);
    emit subPageRemoved(subPage);
}

void ZDrovSubPages::removeAllSubPage()
{
    while (!m_subPageList.isEmpty()) {
        const QPointer<ZDrovSubPage> subPage = m_subPageList.first();
        if (subPage && subPage->getTabAssistant())
            subPage->getTabAssistant()->unbind(subPage);
        removeSubPage(subPage);
        if (m_page && m_page->centralArea())
            m_page->centralArea()->subPages()->removeSubPage(subPage);
    }
}

void ZDrovSubPages::setActivePage(ZDrovSubPage *subPage)
{
    const int index = m_activeOrder.indexOf(subPage);
    if (index < 0)
        return;
    m_activeOrder.move(index, 0);
    emit subPageActivated(subPage);
}

ZDrovSubPage *ZDrovSubPages::currentSubPage() const
{
    return m_activeOrder.value(0);
}

int ZDrovSubPages::count() const
{
    return m_subPageList.size();
}

ZDrovSubPage *ZDrovSubPages::subPageAt(int index) const
{
    return m_subPageList.value(index);
}

bool ZDrovSubPages::hasSubPage(ZDrovSubPage *subPage) const
{
    return m_subPageList.contains(subPage);
}

QList<QPointer<ZDrovSubPage>> ZDrovSubPages::subPageList(WindowOrder order) const
{
    if (order == CreationOrder)
        return m_subPageList;
    if (order != ActivationOrder)
        return {};
    QList<QPointer<ZDrovSubPage>> entries(m_activeOrder.crbegin(), m_activeOrder.crend());
    entries.removeAll(nullptr);
    return entries;
}

void ZDrovSubPages::on_subPage_activated()
{
    setActivePage(sendingSubPage());
}

void ZDrovSubPages::on_subPage_visibleChanged(bool visible)
{
    emit subPageVisibleChanged(sendingSubPage(), visible);
}

void ZDrovSubPages::on_subpage_titleChanged()
{
    emit subPageTitleChanged(sendingSubPage());
}

ZDrovSubPage *ZDrovSubPages::sendingSubPage() const
{
    return qobject_cast<ZDrovSubPage *>(sender());
}
