#include "zdrovclosehanldermonitorbase.h"

#include "applicationkeys.h"
#include "closemonitorlog.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/stats/zdcinfoc.h"
#include "loadingpage/exception/exceptionkinds.h"
#include "loadingpage/failure/failureactions.h"
#include "loadingpage/failurepages.h"
#include "pages/close/zdrovclosehandler.h"
#include "util/settings/zdrovsettings.h"
#include "zdrovcloseerrorqueryfoceclosedlgproxy.h"
#include "zdrovclosehandlermonitoritembase.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QDateTime>
#include <QDialog>
#include <QUrl>

namespace {

constexpr char ShownCountKey[] = "zdrovforceclosedlg/showDlgCount";
constexpr char NormalCountKey[] = "zdrovforceclosedlg/showMaxNormalDlgCount";
constexpr int DefaultNormalCount = 3;
constexpr qint64 ErrorCodeModulus = 0x0FFFFFFF;

QString closeFailPage(bool repeated)
{
    return repeated ? "closefailTimes" : "closefail";
}

QString closeFailAppName(bool repeated, int type)
{
    return closeFailPage(repeated) + appKeyOfPageType(type);
}

void postClick(ZDcFields fields, const char *click)
{
    fields.insert("click", click);
    dozovov::postEvent("zdrovane_newclosefailed_buttonclick", fields);
}

void openSolution()
{
    if (const QString url = zrt::zcmc::value("ForceCloseHelpLink", "url"); !url.isEmpty())
        openUrlWithAutoLogin(url);
}

void openFeedback(const QString &appName)
{
    QString base = zrt::zcmc::value("FeedBackServer", "url");
    if (base.isEmpty())
        base = zrt::zcmc::value("CrashServiceUrl", "url");
    if (base.isEmpty())
        return;
    openUrlWithAutoLogin(base + "?tofeedback=true&view=feedback&app_type=client" + "&product_id=1000450"
                         + "&product_name=" + QUrl::toPercentEncoding(QObject::tr("Ardo window won't close"))
                         + "&app_name=" + QUrl::toPercentEncoding(appName) + "&app_version=" + zrt::productVersion());
}

QDialog *createFailureDialog(const QVariantMap &properties, const ZDcFields &record, const QString &appName)
{
    const auto forceClose = [record] {
        postClick(record, "forceClose");
        logCloseInfo("ZDrovCloseHanlderMonitorBase: force close from new UI");
    };
    const auto solution = [record] {
        postClick(record, "solution");
        openSolution();
    };
    const auto feedback = [record, appName] {
        postClick(record, "feedback");
        openFeedback(appName);
    };
    ZExceptionActions actions;
    actions.buttonActions = {{CannotCloseItem::ForceClose, forceClose}, {CannotCloseItem::MoreSolutions, solution}};
    actions.linkActions = {{CannotCloseItem::Feedback, feedback}};
    IZDrovFailurePages *pages = failurePages();
    return pages ? pages->createCannotCloseDialog(properties, actions) : nullptr;
}

} // namespace

bool ZDrovCloseHanlderMonitorBase::isRepeatedForceClose()
{
    const ZDrovPluginSettings settings;
    return settings.value(ShownCountKey, 0).toInt() >= settings.value(NormalCountKey, DefaultNormalCount).toInt();
}

QString ZDrovCloseHanlderMonitorBase::getComponentNameFromTarget() const
{
    return targetPage() ? componentNameOfPageType(targetPage()->type()) : QString();
}

void ZDrovCloseHanlderMonitorBase::showCloseFailureDialog(Item *item, int pageType)
{
    auto *proxy = ZDrovCloseErrorQueryFoceCloseDlgProxy::instance();
    proxy->dumpReport();

    const bool repeated = isRepeatedForceClose();
    const QVariantMap properties = {
        {"component_name", getComponentNameFromTarget()},
        {"is_repeated", repeated},
        {"error_code", QString("Xc%1").arg(QDateTime::currentMSecsSinceEpoch() % ErrorCodeModulus, 0, 16)},
    };
    const ZDcFields record = {{"version", zrt::productVersion()},
                              {"page", closeFailPage(repeated)},
                              {"source", appSourceOfPageType(pageType)},
                              {"errorcode", "nothing"}};
    ZDrovPluginSettings settings;
    settings.setValue(ShownCountKey, settings.value(ShownCountKey, 0).toInt() + 1);

    const QPointer<QDialog> dialog = createFailureDialog(properties, record, closeFailAppName(repeated, pageType));
    // As with the classic dialog: a close that nobody can be asked about is given up rather than left hanging.
    if (!dialog) {
        giveUp(item);
        return;
    }
    dozovov::postEvent("zdrovane_newclosefailed_show", record);
    m_forceCloseDlg = dialog;
    m_forceCloseItem = item;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::rejected, dialog, [record] { postClick(record, "close"); });
    connect(dialog, &QDialog::finished, this, &ZDrovCloseHanlderMonitorBase::onForceCloseDlgFinished);
    if (!proxy->execHideMainWindow(dialog, item->getCloseHandler()) && dialog)
        dialog->exec();
}
