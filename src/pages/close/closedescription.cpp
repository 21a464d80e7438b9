#include "closedescription.h"

#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "zdrovclosehandler.h"

namespace {
constexpr char NullObject[] = "NullObject";
}

QString describeCloseObject(const QObject *object)
{
    if (!object)
        return NullObject;
    const QString className = object->metaObject()->className();
    if (const auto *page = qobject_cast<const ZDrovArdoPage *>(object))
        return className + ZDrovPage::convertWidgetType(page->type());
    if (const auto *subPage = qobject_cast<const ZDrovArdoSubPage *>(object))
        return className + ZDrovPage::convertWidgetType(subPage->pageType());
    return className;
}

QString describeCloseTarget(const QObject *object)
{
    if (!object)
        return NullObject;
    if (qobject_cast<const ZDrovCloseHandler *>(object))
        return describeCloseTarget(object->parent());

    QString title;
    if (const auto *page = qobject_cast<const ZDrovArdoPage *>(object))
        title = page->getPageTitle();
    else if (const auto *subPage = qobject_cast<const ZDrovArdoSubPage *>(object))
        title = subPage->getDocPath();
    return QString("classname:%1 title:%2").arg(describeCloseObject(object), title);
}

int clientPidOfCloseObject(const QObject *object)
{
    if (const auto *page = qobject_cast<const ZDrovArdoPage *>(object))
        return page->getClientProcessProxy() ? page->getClientProcessProxy()->clientPid() : 0;
    if (const auto *subPage = qobject_cast<const ZDrovArdoSubPage *>(object))
        return clientPidOfCloseObject(subPage->page());
    if (qobject_cast<const ZDrovCloseHandler *>(object))
        return clientPidOfCloseObject(object->parent());
    return 0;
}
