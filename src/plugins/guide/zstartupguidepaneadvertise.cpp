/*
 * Offers the premium edition in a small dialog and reports clicks as statistics events. The
 * buttons and the guide page's signals share its slots, which reach the cloud service through
 * cloud() and do without it when there is none. Alongside, a timer tries once a second to attach a
 * shared memory segment and closes the pane when that succeeds. The flag behind closedByAction()
 * is set by the upgrade and by that segment, while onClose() leaves it as it is.
 */
#include "zstartupguidepaneadvertise.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/system/zdrovsharedmemory.h"
#include "zpremiumguidepage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr char EventName[] = "oversea_guide_advertise_page";
constexpr char LoginSource[] = "|detailLoginSrc:user_role_pane_trial_advertise";
constexpr char PayQuery[] = "startup_guide_pane_advertise&position=go_premium";
// Another process of the suite makes it once the user is premium.
constexpr char ClosePaneKey[] = "ardooffice_startup_guide_pane_close";
// The place of the PDF rows in the feature catalogue, counted from 0.
constexpr int PdfCategory = 1;

void post(const QHash<QString, QString> &fields)
{
    if (ZDcInfoC *stats = ZDcInfoC::instance())
        stats->postGeneralEvent(EventName, fields, ZDcProbability::All);
}

// Null while there is no application object, so a non-null result also means that drovApp can be
// used.
ZDrovCloudSvrProxy *cloud()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

} // namespace

ZStartupGuidePaneAdvertise::ZStartupGuidePaneAdvertise(QWidget *parent)
    : QDialog(parent)
    , m_closeCheckTimer(new QTimer(this))
{
    setWindowTitle(tr("Ardo Premium"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Try Ardo Premium features"), this));
    auto *buttons = new QHBoxLayout;
    const auto add = [&](const QString &text, const QString &name, void (ZStartupGuidePaneAdvertise::*slot)()) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
    };
    add(tr("View More"), "viewMore", &ZStartupGuidePaneAdvertise::onViewMore);
    add(tr("Free Trial"), "freeTrial", &ZStartupGuidePaneAdvertise::onUpgradeVip);
    add(tr("Close"), "close", &ZStartupGuidePaneAdvertise::onClose);
    layout->addLayout(buttons);
    connect(m_closeCheckTimer, &QTimer::timeout, this, &ZStartupGuidePaneAdvertise::onCheckNeedClosePane);
    m_closeCheckTimer->start(CloseCheckMs);
}

// One object for the whole process, made at the first call, so every pane tests the same segment.
ZDrovSharedMemory *ZStartupGuidePaneAdvertise::closePaneSharedMemory()
{
    static ZDrovSharedMemory memory(ClosePaneKey);
    return &memory;
}

void ZStartupGuidePaneAdvertise::sendAdvertiseInfo(const QString &action, const QString &item)
{
    post({{"mode", "advertise_premium"}, {"action", action}, {"item", item}});
}

void ZStartupGuidePaneAdvertise::onViewMore()
{
    sendAdvertiseInfo("click", "view_more");
    // The page lives on the stack and exec() blocks, so its signals arrive while this function is
    // still running, and the connections end with the page.
    ZPremiumGuidePage page(this, false, PdfCategory);
    connect(&page, &ZPremiumGuidePage::sig_upgradeVip, this, &ZStartupGuidePaneAdvertise::onUpgradeVip);
    connect(&page, &ZPremiumGuidePage::sig_login, this, &ZStartupGuidePaneAdvertise::onLogin);
    connect(&page, &ZPremiumGuidePage::sig_infoSend, this, &ZStartupGuidePaneAdvertise::onSendInfo);
    page.exec();
}

void ZStartupGuidePaneAdvertise::onUpgradeVip()
{
    sendAdvertiseInfo("click", "freetrial");
    // Set before close(), so that code reacting to the closing already reads the final value.
    m_closedByAction = true;
    if (ZDrovCloudSvrProxy *proxy = cloud()) {
        proxy->login(ZCloudSvrProxy::AdType::None, {}, LoginSource);
        proxy->showPayWindow(PayQuery, {}, true, drovApp->currentDrovMainWindow());
    }
    close();
}

void ZStartupGuidePaneAdvertise::onLogin()
{
    if (ZDrovCloudSvrProxy *proxy = cloud())
        proxy->login(ZCloudSvrProxy::AdType::None, {}, LoginSource);
}

void ZStartupGuidePaneAdvertise::onClose()
{
    sendAdvertiseInfo("click", "close");
    done(0);
}

void ZStartupGuidePaneAdvertise::onSendInfo(const QHash<QString, QString> &fields)
{
    post(fields);
}

// Until an attach succeeds this does nothing, and the next tick tries again. On success the timer
// stops first, so no later tick repeats the closing.
void ZStartupGuidePaneAdvertise::onCheckNeedClosePane()
{
    if (!closePaneSharedMemory()->attach())
        return;
    m_closeCheckTimer->stop();
    m_closedByAction = true;
    close();
}
