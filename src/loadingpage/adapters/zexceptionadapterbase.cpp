/*
 * Connects a document page with the exception page built by ZExceptionUIManager. A derived adapter
 * passes its kind to the constructor and its properties and actions to fill(); the page queries
 * accept a missing page.
 */
#include "zexceptionadapterbase.h"

#include "docpages/page/zdrovardopage.h"
#include "loadingpage/exception/zexceptionuimanager.h"
#include "loadingpage/failure/failureactions.h"
#include "loadingpage/failure/failurepage.h"

#include <QBoxLayout>

// The theme class is kept as a bare pointer and read at each paint, so it must outlive the widget;
// a string literal does.
ZExceptionAdapterBase::ZExceptionAdapterBase(ZExceptionKind kind, const char *themeClass, ZDrovArdoPage *page,
                                             QWidget *parent)
    : QWidget(parent ? parent : page)
    , m_kind(kind)
    , m_themeClass(themeClass)
    , m_page(page)
{
    // Lets a derived adapter become a native window without forcing its ancestors to become native
    // too.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
}

void ZExceptionAdapterBase::focusExceptionWidget(int)
{
    if (m_exceptionWidget)
        m_exceptionWidget->setFocus();
}

int ZExceptionAdapterBase::pageType() const
{
    return m_page ? m_page->type() : 0;
}

QString ZExceptionAdapterBase::componentName() const
{
    return m_page ? m_page->exceptionComponentName() : QString();
}

bool ZExceptionAdapterBase::isServicePage() const
{
    return m_page && !m_page->exceptionUsesDocumentRecovery();
}

void ZExceptionAdapterBase::fill(const QVariantMap &properties, const ZExceptionActions &actions)
{
    ZExceptionUIManager *manager = ZExceptionUIManager::instance();
    // The widget and its layout are made on the first call only; later calls pass their new
    // properties and actions to showException().
    if (!m_exceptionWidget) {
        m_exceptionWidget = manager->createWidget(m_kind, properties, this);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins({});
        column->addWidget(m_exceptionWidget);
    }
    manager->showException(m_kind, properties, actions, this);
}

void ZExceptionAdapterBase::reportIssue(const QString &appName, const QString &productId, const QString &title)
{
    openFailureFeedback(this, m_page, appName, productId,
                        isServicePage() ? QObject::tr("Ardo Sevrine program unexpectedly terminated") : title);
}

void ZExceptionAdapterBase::paintEvent(QPaintEvent *)
{
    failurepage::paintBackground(this, m_themeClass);
}
