#include "zdrovsubpage.h"

#include "util/unimplemented.h"

ZDrovSubPage::ZDrovSubPage(ZDrovSubPages *)
{
    DROV_UNIMPLEMENTED();
}

ZDrovSubPage::~ZDrovSubPage() = default;

ZDrovPage *ZDrovSubPage::page() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovPluginWidget::WidgetType ZDrovSubPage::pageType() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovTab *ZDrovSubPage::getTab() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTabAssistant *ZDrovSubPage::getTabAssistant() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovSubPage::setWindowTitle(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSubPage::refreshIcon()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSubPage::attachContextMenuActions(ZDrovMenu *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSubPage::setVisible(ControlType, bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovSubPage::needActive()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovSubPage::activate(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovSubPage::emitActivated(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovSubPage::close()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovSubPage::moveTo(ZDrovMainWindow *, int)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovSubPage::getWorkAreaRecoverItem(ZDrovWorkAreaRecoverItem *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovSubPage::getPageFastLinkInfo(QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovSubPage::setAutoSaveStatus(AutoSaveStatus)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSubPage::drovJsapiPage(int, int, uint)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovSubPage::event(QEvent *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovSubPage::closeEvent(QCloseEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSubPage::doClose()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSubPage::sendClosedInfoCollect()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSubPage::setSubPages(ZDrovSubPages *)
{
    DROV_UNIMPLEMENTED();
}

ZDrovTabDelegate *ZDrovSubPage::createTabDelegate(QWidget *)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovSubPage::doAttachContextMenuActions(ZDrovMenu *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSubPage::onCloseHandlerFinished(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSubPage::setTab(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovSubPage::movesWithoutPage(ZDrovMainWindow *, ZDrovMainWindow *) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovSubPage::leaveLists()
{
    DROV_UNIMPLEMENTED();
}
