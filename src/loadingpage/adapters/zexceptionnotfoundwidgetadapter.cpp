#include "zexceptionnotfoundwidgetadapter.h"

#include "app/zdrovapplication.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "loadingpage/failure/failurepage.h"
#include "zrt/zcmc.h"

#include <QFileInfo>

using namespace ExceptionKey;

ZExceptionNotFoundWidgetAdapter::ZExceptionNotFoundWidgetAdapter(ZDrovArdoPage *page, QWidget *parent)
    : ZExceptionAdapterBase(ZExceptionKind::NotFound, "ZDrovNotFoundWidget", page, parent)
{
    if (!drovApp->isDrovShelllessMode())
        setAttribute(Qt::WA_NativeWindow);
}

void ZExceptionNotFoundWidgetAdapter::updateFromPage()
{
    const ZDrovArdoSubPage *document = failurepage::currentDocument(page());
    m_recoverFileId = document ? document->getRecoverFileId() : QString();
    fill(buildProperties());
    show();
}

void ZExceptionNotFoundWidgetAdapter::onSubPageActivated(ZDrovSubPage *subPage)
{
    const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
    if (!document || !document->property("notFoundDocWhenRecover").toBool())
        return;
    m_recoverFileId = document->getRecoverFileId();
    if (isFilled())
        fill(buildProperties());
}

QVariantMap ZExceptionNotFoundWidgetAdapter::buildProperties() const
{
    const QString name = QFileInfo(m_recoverFileId).fileName();
    return {{FileName, name.isEmpty() ? m_recoverFileId : name},
            {FilePath, m_recoverFileId},
            {ComponentName, QCoreApplication::translate("ZExceptionCrashWidgetAdapter", componentName().toUtf8())},
            {HasRecovery, zrt::zcmc::support("Salvoria")}};
}
