#include "zdrovinfocenterpage.h"

#include "app/boot/zdrovsysinfo.h"
#include "app/zdrovapplication.h"
#include "pages/model/zdrovsubpages.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "zdrovinfocentersubpage.h"
#include "zinfocenterwidget.h"

#include <QVBoxLayout>

namespace {

constexpr char SourceCommand[] = "source";
constexpr char RefreshCommand[] = "refresh";

ZDrovPluginWidgetFactoryItem<ZDrovInfoCenterPage> factoryItem(ZDrovPluginWidget::pageInfoCenter);

} // namespace

ZDrovInfoCenterPage::ZDrovInfoCenterPage(QWidget *parent)
    : ZDrovPage(parent)
{
}

QString ZDrovInfoCenterPage::getPageTitle() const
{
    return tr("Version And Account Info");
}

void ZDrovInfoCenterPage::notify(const QString &command)
{
    if (command.startsWith(QLatin1String(SourceCommand), Qt::CaseInsensitive)) {
        m_pendingSource = command;
        if (m_widget)
            m_widget->setSource(command);
    } else if (command.startsWith(QLatin1String(RefreshCommand), Qt::CaseInsensitive)) {
        if (m_widget)
            m_widget->onReload();
    }
}

bool ZDrovInfoCenterPage::openFiles(const QStringList &files, const QList<QVariant> &, ProxyStrategy strategy,
                                    ZDrovSubPage *relative, const QVariantMap &extra, bool)
{
    // The command comes first, so that a first load already has the source in its address.
    for (const QString &command : files)
        notify(command);
    const bool hadTab = subPages() && subPages()->count() > 0;
    if (!newDocument(QString(), {}, strategy, relative, extra))
        return false;
    if (ZDrovSubPage *tab = hadTab && strategy != ActivateNone ? initialSubPage() : nullptr)
        tab->activate(QString(), true);
    return true;
}

ZDrovSubPage *ZDrovInfoCenterPage::createSubPage(ZDrovSubPages *list)
{
    return new ZDrovInfoCenterSubPage(list);
}

void ZDrovInfoCenterPage::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_widget = new ZInfoCenterWidget(this);
    if (!m_pendingSource.isEmpty())
        m_widget->setSource(m_pendingSource);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_widget);
    if (ZDrovSysInfo *info = drovApp ? drovApp->sysInfo() : nullptr)
        info->activateAppStatus(ZDrovSysInfo::AppStatus::InfoCenter);
}

void ZDrovInfoCenterPage::onTabCheckChanged(bool) {}
