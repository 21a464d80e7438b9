#include "templatelibraryrequest.h"

#include "mainwindow/window/zdrovcentralarea.h"
#include "pages/model/zdrovpage.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {
constexpr char Source[] = "templateLib_fixed_tab";
} // namespace

void openTemplateLibrary(ZDrovCentralArea *area)
{
    ZDrovPage *page = area ? area->addPage(ZDrovPage::pageNewDocs, {}, {}) : nullptr;
    if (!page)
        return;
    const QVariantMap parameters{{"appName", QCoreApplication::applicationName()},
                                 {"from", Source},
                                 {"fromTime", QString::number(QDateTime::currentMSecsSinceEpoch())}};
    page->notify(QString("from=%1;").arg(Source));
    page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, parameters);
}
