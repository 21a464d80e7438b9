#include "htmlbrowsertip.h"

#include "cloud/files/zdrovcopylinkmgr.h"
#include "dozovov/core/edition.h"
#include "mainwindow/open/filerequest.h"
#include "update/helper/openurlasync.h"
#include "util/account/zdrovaccountutil.h"
#include "util/widgets/zdrovtoast.h"
#include "util/widgets/zdrovtoastmanager.h"
#include "zrt/zcc.h"
#include "zxhtmlbrowsertipdlg.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QUrl>

namespace {

QString skipPromptKey()
{
    return zrt::zcc::commonPerfix() + "skipHtmlBrowserDialogPrompt";
}

QJsonObject featureConfig()
{
    const QVariant value = zrt::zcc::value(zrt::zcc::commonPerfix() + "fpclocalconfig/" + "htmlDialogVuzConfig");
    return QJsonValue::fromVariant(value).toObject();
}

void reportOpenResult(const QString &fileName, bool isCloud, const QString &fileId, bool success)
{
    postHtmlBrowserEvent("open", fileName, isCloud, fileId,
                         success ? ZDcFields{{"result", "success"}}
                                 : ZDcFields{{"result", "fail"}, {"errorcode", "-1"}});
}

void showToast(QWidget *window, const QString &text)
{
    ZDrovToastManager::instance()->showToast(ZDrovToast::Error, text, window);
}

} // namespace

bool isHtmlBrowserTipFile(const QString &suffix, bool ignoreExtList)
{
    static const QStringList htmlSuffixes{"html", "xhtml", "mhtml", "htm", "mhtm", "mht"};
    const QString lower = suffix.toLower();
    if (!htmlSuffixes.contains(lower) || dozovov::isSupported(dozovov::FeatureEnterprise))
        return false;
    const QJsonObject config = featureConfig();
    if (config.contains("master_switch") && !config["master_switch"].toBool())
        return false;
    return ignoreExtList || !config["use_extlist"].toBool() || config["extlist"].toString().split(';').contains(lower);
}

bool isSkipHtmlBrowserDialogPrompt()
{
    return zrt::zcc::value(skipPromptKey(), false, {currentAccountIdString()}).toBool();
}

void setSkipHtmlBrowserDialogPrompt()
{
    zrt::zcc::flushWrite(skipPromptKey(), true, {}, {}, {currentAccountIdString()});
}

void openLocalFileInBrowser(QWidget *window, const QString &path, const QString &fileName, uint entrance)
{
    if (!ZxHtmlBrowserTipDlg::confirmOpenWithBrowser(window, fileName, false, {}))
        return;
    // The desktop has sent the file here, so it would only send it here again.
    if (entrance == OpenEntrance::Launch) {
        showToast(window, ZxHtmlBrowserTipDlg::tr("Please do not use ARDO to open HTML files."));
        return;
    }
    const bool opened = !path.isEmpty() && openUrlAsync(QUrl::fromLocalFile(path));
    reportOpenResult(fileName, false, {}, opened);
    if (!opened)
        showToast(window, ZxHtmlBrowserTipDlg::tr("Failed to open the file. Try again later."));
}

void openCloudFileInBrowser(QWidget *window, const QString &fileId, const QString &fileName)
{
    if (ZxHtmlBrowserTipDlg::confirmOpenWithBrowser(window, fileName, true, fileId))
        reportOpenResult(fileName, true, fileId, ZDrovCopyLinkMgr::instance()->requestCloudLinkThenOpen(fileId));
}

void postHtmlBrowserEvent(const QString &operation, const QString &fileName, bool isCloud, const QString &fileId,
                          ZDcFields fields)
{
    fields.insert({{"platform", "win"},
                   {"operation", operation},
                   {"fileid", fileId},
                   {"filetype", QFileInfo(fileName).suffix()},
                   {"filesource", isCloud ? "cloud" : "local"}});
    dozovov::postEvent("html_browser_openguide", fields);
}
