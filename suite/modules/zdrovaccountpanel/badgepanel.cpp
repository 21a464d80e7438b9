#include "badgepanel.h"

#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "zrt/i18n.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int LineSpacing = 2;

// The kinds of privilege that name a membership, worded as the account panel and the account menu word it. The service
// gives other kinds by their name alone.
struct PrivilegeKind
{
    const char *kind;
    const char *name;
};

const PrivilegeKind PrivilegeKinds[] = {
    {"vip", QT_TRANSLATE_NOOP("BadgePanel", "Ardo Premium")},
    {"plexa", QT_TRANSLATE_NOOP("BadgePanel", "Plexa Premium")},
    {"svip", QT_TRANSLATE_NOOP("BadgePanel", "Super Premium")},
};

QString privilegeName(const zacctoutsdk::ZPrivilegeInfo &privilege)
{
    for (const PrivilegeKind &row : PrivilegeKinds) {
        if (privilege.kind == QLatin1String(row.kind))
            return BadgePanel::tr(row.name);
    }
    if (!privilege.detail.isEmpty())
        return privilege.detail;
    return privilege.kind.isEmpty() ? privilege.id : privilege.kind;
}

// A line in the colour and font of its theme class, which follows a change of skin.
void useThemeClass(QLabel *label, const QString &themeClass)
{
    label->setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
    ZDrawHelper::setWidgetPaletteFromTheme(label);
    label->setFont(ZDrawHelper::getFontFromTheme(themeClass, "text", label->font()));
}

} // namespace

BadgePanel::BadgePanel(QWidget *parent)
    : PanelPopup(QStringLiteral("ZDrovBadgePanel"), parent)
    , m_heading(new QLabel(tr("Privileges"), this))
    , m_list(new QLabel(this))
{
    setObjectName("ZDrovBadgePanel");
    // A screen reader names the panel by its title as the keys open it.
    setWindowTitle(m_heading->text());
    useThemeClass(m_heading, QStringLiteral("ZDrovAccountPanel_name"));
    m_list->setTextFormat(Qt::PlainText);
    m_list->setObjectName("badgePrivileges");
    auto *layout = new QVBoxLayout(this);
    // The panel's own margins frame the content.
    layout->setContentsMargins(QMargins());
    layout->setSpacing(ZLiteStyle::scaled(LineSpacing) * 4);
    layout->addWidget(m_heading);
    layout->addWidget(m_list);
    connect(this, &PanelPopup::panelShown, this, &BadgePanel::sigBadgePanelShow);
    connect(this, &PanelPopup::panelHidden, this, &BadgePanel::sigBadgePanelHide);
}

void BadgePanel::refresh()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = zcoreApp ? zcoreApp->getAccountSDK() : nullptr;
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    QDateTime readAt;
    QMap<QString, zacctoutsdk::ZPrivilegeInfo> privileges;
    if (!account || !account->isLogined() || account->queryPrivileges(readAt, privileges) != 0)
        privileges.clear();
    // A privilege is its name, with its end on the next line, and a blank line parts it from the next.
    QStringList entries;
    for (const zacctoutsdk::ZPrivilegeInfo &privilege : qAsConst(privileges)) {
        QString entry = privilegeName(privilege);
        if (privilege.expiry.isValid()) {
            const QString date = zrt::i18n::getDateTimeString(privilege.expiry, zrt::i18n::LongDate);
            entry += '\n'
                     + (privilege.expiry <= QDateTime::currentDateTime() ? tr("Ended: %1").arg(date)
                                                                         : tr("Expiry date: %1").arg(date));
        }
        entries << entry;
    }
    m_list->setText(entries.isEmpty() ? tr("No privileges") : entries.join("\n\n"));
}

void BadgePanel::showBadgePanel(QWidget *anchor, const QString &source)
{
    popupUnder(anchor, source);
}

void BadgePanel::hideBadgePanel()
{
    hide();
}
