/*
 * Hosts one centred widget on a themed background. The first ensureLayout() builds the layout and
 * the connection, and each call prepares the centre widget and shows the host. An activated
 * sub-page may then make the parent page show its custom widget again.
 */
#include "zdrovcustomwidget.h"

#include "app/zdrovapplication.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "loadingpage/failure/failurepage.h"
#include "zdrovcustomcenterwidgetbase.h"

#include <QBoxLayout>

ZDrovCustomWidget::ZDrovCustomWidget(QWidget *parent)
    : QWidget(parent)
{
    // Keeps the ancestors without native windows when this widget gets one below.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    if (drovApp && !drovApp->isDrovShelllessMode())
        setAttribute(Qt::WA_NativeWindow);
}

void ZDrovCustomWidget::setCenterWidget(ZDrovCustomCenterWidgetBase *widget)
{
    m_centerWidget = widget;
}

void ZDrovCustomWidget::ensureLayout()
{
    // The layout marks the first call. Connecting again on later calls would run the slot several
    // times for one signal.
    if (!layout()) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins({});
        if (m_centerWidget)
            column->addWidget(m_centerWidget, 0, Qt::AlignCenter);
        connect(this, &ZDrovCustomWidget::subPageActivated, this, &ZDrovCustomWidget::onSubPageActivated);
    }
    if (m_centerWidget)
        m_centerWidget->prepareWidget();
    show();
}

void ZDrovCustomWidget::onSubPageActivated(ZDrovSubPage *subPage)
{
    static const QStringList exportStates{"export", "exportfailed", "pluginloadfailed"};
    const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
    auto *page = qobject_cast<ZDrovArdoPage *>(parentWidget());
    if (!document || !page)
        return;
    const QVariantMap info = document->getFileInfoMap();
    // A newly created document in the state "exportfailed" gets its widget back; one whose
    // widgetType is not listed leaves the page as it is.
    if (document->pageType() == ZDrovPage::pageMarrel && document->isNewCreate()
        && exportStates.contains(info["widgetType"].toString()))
        page->showWidget(ZDrovArdoPage::CustomWidget, info);
}

void ZDrovCustomWidget::paintEvent(QPaintEvent *)
{
    failurepage::paintBackground(this, metaObject()->className());
}
