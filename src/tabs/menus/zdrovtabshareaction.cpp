#include "zdrovtabshareaction.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/accountsdk.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zfilefilter.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "util/remote/remotefeatures.h"
#include "zdrovtabmenu.h"
#include "zrt/product.h"

#include <QMenu>

namespace {

constexpr qint64 ShareConfigGroup = 57581;
constexpr char ArrowIcon[] = "arrow_right_small_ardo_zd";
// The component type of the PDF application.
constexpr int PdfComponent = 3;

} // namespace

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
    if (!withSubMenu)
        return;
    m_parentMenu = menu;
    m_arrowAction = new QAction(ZDrawHelper::loadIcon(ArrowIcon, this), QString(), menu);
    m_subMenu = new QMenu(menu);
    m_arrowAction->setMenu(m_subMenu);
    connect(m_subMenu, &QMenu::aboutToShow, this, [this] { sendCollectInfo(QStringLiteral("show"), QString()); });
}

void ZDrovTabShareAction::setDocFileInfo(const QJsonObject &info)
{
    m_fileInfo = info;
    const QString fileType = info.value("filetype").toString();
    QAction *send = m_actions.value(ZDrovTabMenu::SendFile);
    if (!fileType.isEmpty() && qobject_cast<ZDrovTabMenu *>(m_parentMenu) && send)
        send->setText(QStringLiteral("%1 (%2)").arg(ZDrovTabMenu::tr("send file"), fileType));
}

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
    for (const char *key : {"groupid", "fileid", "creatorid", "fileownid", "filetype"})
        fields.insert(key, text(key));
    if (!operation.isEmpty())
        fields.insert("operation", operation);
    if (!text("fileownid").isEmpty() && !userId.isEmpty())
        fields.insert("iscreator", text("fileownid") == userId ? "1" : "0");
    if (!text("creatorid").isEmpty() && !userId.isEmpty())
        fields.insert("islinkcreator", text("creatorid") == userId ? "1" : "0");
    statistics->postGeneralEvent(QStringLiteral("share_file_cooperater"), fields);
}
