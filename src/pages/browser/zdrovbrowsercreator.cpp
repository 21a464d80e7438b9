#include "zdrovbrowsercreator.h"

#include "zdrovbrowserfactory.h"

ZDrovBrowserCreator::ZDrovBrowserCreator() = default;

ZDrovBrowserCreator::~ZDrovBrowserCreator()
{
    // The module may still hold the request; it must not answer a creator that is gone.
    if (QObject *factory = ZDrovBrowserFactory::factory())
        QMetaObject::invokeMethod(factory, "removeCreator", Qt::DirectConnection, Q_ARG(ZDrovBrowserCreator *, this));
}

void ZDrovBrowserCreator::onCreateSucceeded(ZDrovBrowserWidgetBase *widget)
{
    m_createSucceeded = true;
    emit createSucceeded(widget);
}

void ZDrovBrowserCreator::onCreateCefSucceeded(ZDrovBrowserWidgetBase *widget)
{
    emit createCefSucceeded(widget);
}
