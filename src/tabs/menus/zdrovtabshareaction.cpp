/*
 * Forms the share item of a tab menu as a split button, with an arrow and sub-menu if asked for,
 * and posts its share statistics. The menu first registers the actions of the single services,
 * then passes in the document's file information. That information is shared state: it completes
 * the text of the send item and fills the fields of each later statistic. Opening the sub-menu
 * posts a show by itself, while clicks are posted by whoever owns the service's action.
 */
#include "zdrovtabshareaction.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/accountsdk.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zfilefilter.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zliteiconwidget.h"
#include "util/remote/remotefeatures.h"
#include "zdrovtabmenu.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QLayout>
#include <QMenu>

namespace {

constexpr qint64 ShareConfigGroup = 57581;
constexpr char ArrowIcon[] = "arrow_right_small_ardo_zd";
// The component type of the PDF application.
constexpr int PdfComponent = 3;

// The outside messaging apps whose icons the share button shows, and their switches in "DocShareThirdApp".
struct ShareApp
{
    const char *key;
    const char *icon;
};

constexpr ShareApp WeChat{"SupportWeChat", "tabmenu_share_icon_wechat"};
constexpr ShareApp Mail{"SupportMail", "tabmenu_share_icon_mail"};
constexpr ShareApp QQ{"SupportQQ", "tabmenu_share_icon_qq"};
constexpr ShareApp WhatsApp{"SupportWhatsApp", "tabmenu_share_icon_whatsapp"};
constexpr int ShareIconSide = 12;

} // namespace

/// One icon on the share button: that of the first app of the pair that is switched on, or none.
ZLiteIconWidget *createShareIconWidget(QWidget *button, const ShareApp &first, const ShareApp &second)
{
    auto *widget = new ZLiteIconWidget(button);
    widget->setContentsMargins(ZLiteStyle::dpiScaledMargins(8, 3, 0, 0));
    const int side = int(ZLiteStyle::dpiScaled(ShareIconSide));
    widget->setIconSize(QSize(side, side));
    // The order of the pair is the priority: with WeChat off and Mail on, the mail icon is shown;
    // with both on, only WeChat's is. With both off the widget stays without an icon.
    for (const ShareApp &app : {first, second}) {
        if (zrt::zcmc::boolValue(QStringLiteral("DocShareThirdApp"), QString::fromLatin1(app.key))) {
            widget->setIcon(ZDrawHelper::loadIcon(app.icon, widget));
            break;
        }
    }
    return widget;
}

// The component that shows a file type, as share statistics name it.
QString getCompName(const QString &fileType);

ZDrovTabShareAction::ZDrovTabShareAction(QWidget *menu, bool withSubMenu)
    : ZLiteSplitMenuAction(menu)
{
    setEnableSubMenuHoverShow(true);
    setLayoutMargins(ZLiteStyle::dpiScaledMargins(0, 0, 5, 0));
    setActionMargins(ZLiteStyle::dpiScaledMargins(10, 6, 10, 6));
    setEnableMainBtnMargin(false);
    m_shareIconsEnabled = isFeatureSupportedByConfig(ShareConfigGroup, QStringLiteral("EnableShareIcon"), true);
    // Without a sub-menu m_parentMenu stays null too, so setDocFileInfo then leaves the texts
    // alone.
    if (!withSubMenu)
        return;
    m_parentMenu = menu;
    m_arrowAction = new QAction(ZDrawHelper::loadIcon(ArrowIcon, this), QString(), menu);
    // It shows no text: a screen reader names it by this.
    m_arrowAction->setProperty(ZLiteUi::Prop_TabFocusText, tr("More share action"));
    // The arrow's action and the sub-menu are children of the menu and not of this item, so the
    // menu's lifetime governs the plain pointers kept here.
    m_subMenu = new QMenu(menu);
    m_arrowAction->setMenu(m_subMenu);
    connect(m_subMenu, &QMenu::aboutToShow, this, [this] { sendCollectInfo(QStringLiteral("show"), QString()); });
}

void ZDrovTabShareAction::prepareActionBtn(QWidget *button, bool isMain)
{
    if (!isMain || !button || !button->layout() || !m_shareIconsEnabled)
        return;
    // Four apps share two places, so the button shows at most two icons, one from each pair.
    button->layout()->addWidget(createShareIconWidget(button, WeChat, Mail));
    button->layout()->addWidget(createShareIconWidget(button, QQ, WhatsApp));
}

// The send item must be registered before this call to get the file type in its text. The text is
// built anew each time, so docx followed by pdf ends as "send file (pdf)" and does not pile up.
void ZDrovTabShareAction::setDocFileInfo(const QJsonObject &info)
{
    m_fileInfo = info;
    const QString fileType = info.value("filetype").toString();
    QAction *send = m_actions.value(ZDrovTabMenu::SendFile);
    if (!fileType.isEmpty() && qobject_cast<ZDrovTabMenu *>(m_parentMenu) && send)
        send->setText(QStringLiteral("%1 (%2)").arg(ZDrovTabMenu::tr("send file"), fileType));
}

// Takes the type with or without its leading dot and in any case for the named types: ".OTL" gives
// "otl". These go first, so their names win over the broader class that the file filter would
// report. An empty type, an unknown one or a missing filter gives "other".
QString getCompName(const QString &fileType)
{
    if (fileType.isEmpty())
        return QStringLiteral("other");
    const QString type = fileType.startsWith('.') ? fileType.mid(1) : fileType;
    static const QHash<QString, QString> named = {
        {"zsheet", "zsheet"}, {"dbt", "dbsheet"}, {"otl", "otl"}, {"pof", "pof"}, {"pom", "pom"}};
    if (const auto found = named.constFind(type.toLower()); found != named.constEnd())
        return found.value();
    switch (ZFileFilter::instance() ? ZFileFilter::instance()->getFileFilterType(type) : ZFileFilter::Unknown) {
    case ZFileFilter::Writer:
        return QStringLiteral("ardo");
    case ZFileFilter::Presentation:
        return QStringLiteral("slyd");
    case ZFileFilter::Spreadsheet:
        return QStringLiteral("calq");
    case ZFileFilter::Pdf:
        return zrt::componentTypeName(PdfComponent);
    default:
        return QStringLiteral("other");
    }
}

// Posts nothing unless both the statistics and an account object are there. Being logged out does
// not stop it: identity is then empty and login_status is "0".
void ZDrovTabShareAction::sendCollectInfo(const QString &action, const QString &operation)
{
    ZDcInfoC *statistics = drovApp ? drovApp->getDcInfo() : nullptr;
    const zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    if (!statistics || !account)
        return;
    const bool loggedIn = account->isLogined();
    const QString userId = account->userId();
    const auto text = [this](const char *key) { return m_fileInfo.value(key).toString(); };
    ZDcFields fields{{"action", action},
                     {"entrance", "comp"},
                     {"position", "comp_filetag_submenu"},
                     {"comp", getCompName(text("filetype"))},
                     {"identity", !loggedIn ? QString()
                                  : account->accountType() == zacctoutsdk::IAccount::CompanyType
                                      ? QStringLiteral("company")
                                      : QStringLiteral("person")},
                     {"login_status", loggedIn ? "1" : "0"},
                     {"cloud_docs", "1"}};
    // A key that the file information lacks is still sent, with an empty value; before
    // setDocFileInfo is called that holds for all five.
    for (const char *key : {"groupid", "fileid", "creatorid", "fileownid", "filetype"})
        fields.insert(key, text(key));
    if (!operation.isEmpty())
        fields.insert("operation", operation);
    // The field is left out if either side is unknown, so "0" means a different user and not a
    // missing id. The link creator below follows the same rule.
    if (!text("fileownid").isEmpty() && !userId.isEmpty())
        fields.insert("iscreator", text("fileownid") == userId ? "1" : "0");
    if (!text("creatorid").isEmpty() && !userId.isEmpty())
        fields.insert("islinkcreator", text("creatorid") == userId ? "1" : "0");
    statistics->postGeneralEvent(QStringLiteral("share_file_cooperater"), fields);
}
