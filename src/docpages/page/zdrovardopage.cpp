#include "zdrovardopage.h"

#include "util/unimplemented.h"

ZDrovArdoPage::ZDrovArdoPage(QWidget *parent, WidgetType type)
    : ZDrovPage(parent)
    , m_type(type)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovArdoPage::getPageTitle() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovArdoPage::getDefaultPageTitle() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovArdoPage::caption() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovArdoPage::ContainerPageWidgetType ZDrovArdoPage::currentPageWidgetType() const
{
    DROV_UNIMPLEMENTED();
    return NothingShown;
}

ZDrovClientProcessProxy *ZDrovArdoPage::getClientProcessProxy() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

WId ZDrovArdoPage::containedWindow() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

QWidget *ZDrovArdoPage::containedWidget() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovWindowContainerWidget *ZDrovArdoPage::clientWidget() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovArdoPage::isClientCrashed() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZDrovOpenPreviewLoadHelper *ZDrovArdoPage::getOpenPreviewLoadHelper()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovArdoSubPage *ZDrovArdoPage::findSubPage(const QString &, bool &) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovArdoSubPage *ZDrovArdoPage::findSubPageInMainWindow(ZDrovMainWindow *, const QString &, bool &) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}
