#include "zdrovtabshareaction.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "util/remote/remotefeatures.h"
#include "util/unimplemented.h"
#include "zdrovtabmenu.h"

#include <QMenu>

namespace {

constexpr qint64 ShareConfigGroup = 57581;
constexpr char ArrowIcon[] = "arrow_right_small_ardo_zd";

} // namespace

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

void ZDrovTabShareAction::sendCollectInfo(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}
