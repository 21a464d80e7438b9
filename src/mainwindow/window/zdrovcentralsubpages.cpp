#include "zdrovcentralsubpages.h"

ZDrovCentralSubPages::ZDrovCentralSubPages(QObject *parent)
    : ZDrovSubPages(parent, nullptr)
{
}

void ZDrovCentralSubPages::addSubPage(ZDrovSubPage *subPage, ZDrovPage::ProxyStrategy strategy, ZDrovSubPage *reference)
{
    ZDrovSubPages::addSubPage(subPage);
    emit subPageAdded(subPage, strategy, reference);
}

void ZDrovCentralSubPages::insertSubPage(int index, ZDrovSubPage *subPage)
{
    ZDrovSubPages::addSubPage(subPage);
    emit subPageInserted(index, subPage);
}
