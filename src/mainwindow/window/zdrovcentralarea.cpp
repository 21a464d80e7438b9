#include "zdrovcentralarea_p.h"

#include "util/unimplemented.h"

ZDrovCentralArea::ZDrovCentralArea(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<ZDrovCentralAreaPrivate>())
{
    DROV_UNIMPLEMENTED();
}

ZDrovCentralArea::~ZDrovCentralArea() = default;

void ZDrovCentralArea::removePage(ZDrovPage *)
{
    DROV_UNIMPLEMENTED();
}

ZDrovPage *ZDrovCentralArea::currentPage() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovCentralArea::setCurrentPage(ZDrovPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCentralArea::setCurrentPage(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCentralArea::activeCurrentPage()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCentralArea::activateJSApiBrowserPage(qint64)
{
    DROV_UNIMPLEMENTED();
}

QList<ZDrovPage *> ZDrovCentralArea::pages() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

int ZDrovCentralArea::pageCount() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

ZDrovPage *ZDrovCentralArea::pageAt(int) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

int ZDrovCentralArea::pageIndex(ZDrovPage *) const
{
    DROV_UNIMPLEMENTED();
    return -1;
}

ZDrovPage *ZDrovCentralArea::pageByType(WidgetType) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovCentralSubPages *ZDrovCentralArea::subPages() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovStartPageProxySubPage *ZDrovCentralArea::startPageProxySubPage() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovCentralArea::onSetClosing()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCentralArea::onSkinChanged()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCentralArea::event(QEvent *event)
{
    DROV_UNIMPLEMENTED();
    return QWidget::event(event);
}

void ZDrovCentralArea::paintEvent(QPaintEvent *)
{
    DROV_UNIMPLEMENTED();
}
