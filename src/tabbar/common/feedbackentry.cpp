/*
 * Tries the feedback dialog and builds the address of the feedback page. showDialog() tells a
 * configured page from a missing dialog, so that the caller can choose what to do next;
 * pageAddress() only makes the string and opens nothing.
 */
#include "feedbackentry.h"

#include "app/zdrovapplication.h"
#include "dozovov/services/izfeedbackservice.h"
#include "dozovov/services/zplatformapiproxy.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "zrt/zcmc.h"

#include <QUrl>
#include <QWidget>

namespace feedbackentry {

namespace {
constexpr char Source[] = "homepage_right_corner";
constexpr int Kind = 1;
constexpr int Category = 0;
} // namespace

Dialog showDialog(QWidget *window)
{
    if (!zrt::zcmc::boolValue("CommonFeedbackDlg", "show"))
        return Dialog::NotWanted;
    IZFeedbackService *service = drovApp ? drovApp->feedbackMgr() : nullptr;
    if (!service)
        return Dialog::Unavailable;
    service->show({Source, Kind, Category, true, window, {}});
    return Dialog::Shown;
}

QString pageAddress(const QString &base, bool reencode)
{
    // Read below with value(), which gives an empty string for a missing entry, so a short list
    // leaves a field blank.
    const QStringList product = getPlatformAPIProxy()->productInfo(ZPlatformAPIProxy::ShellProduct);
    const QString address = base + "?tofeedback=true" + "&product_id=" + product.value(0) + "&product_name="
                            + product.value(1) + "&app_type=client" + "&app_name=home beta" + "&app_version="
                            + ZDcInfoCDetail::getVersion() + "&app_dist=" + ZDcInfoCDetail::getMC() + "&view=feedback";
    if (!reencode)
        return address;
    // Tolerant parsing accepts the raw space in "home beta", and the full encoding turns it into
    // %20.
    return QString::fromUtf8(QUrl(address, QUrl::TolerantMode).toEncoded(QUrl::FullyEncoded));
}

} // namespace feedbackentry
