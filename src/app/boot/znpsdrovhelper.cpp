#include "znpsdrovhelper.h"

#include <QCoreApplication>
#include <QVariant>

void ZNpsDrovHelper::install(const QByteArray &suffix)
{
    const QByteArray name = "__ZSubMidWndHelper_Instance__" + suffix;
    if (qApp && qApp->property(name.constData()).isNull())
        qApp->setProperty(name.constData(), QVariant::fromValue<QObject *>(new ZNpsDrovHelper(qApp)));
}

void ZNpsDrovHelper::installUserActionEventFilter()
{
    m_idle = true;
    parent()->installEventFilter(this);
}

void ZNpsDrovHelper::removeUserActionEventFilter()
{
    parent()->removeEventFilter(this);
}

bool ZNpsDrovHelper::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        m_idle = false;
        break;
    case QEvent::WindowDeactivate:
        emit windowDeactivated();
        break;
    default:
        break;
    }
    return false;
}
