#include "zdrovardopage_p.h"

#include "util/unimplemented.h"

ZDrovArdoPage::ZDrovArdoPage(QWidget *parent, WidgetType type)
    : ZDrovPage(parent)
    , m_type(type)
    , d(std::make_unique<ZDrovArdoPagePrivate>(this))
{
    DROV_UNIMPLEMENTED();
}

ZDrovArdoPage::~ZDrovArdoPage() = default;

QString clientProcessKeyStageName(ClientProcessKeyStage)
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovArdoPage::init(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::load()
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovArdoPage::getPageTitle() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovArdoPage::setPageTitle(const QString &)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovArdoPage::getDefaultPageTitle() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovArdoPage::caption() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovArdoPage::setCaption(const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoPage::isNewCreate() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

int ZDrovArdoPage::nextDocumentID()
{
    DROV_UNIMPLEMENTED();
    return 0;
}

bool ZDrovArdoPage::isActiveAfterOpenDocument()
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZDrovClientProcessProxy *ZDrovArdoPage::getClientProcessProxy() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

WId ZDrovArdoPage::containedWindow() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

QWidget *ZDrovArdoPage::containedWidget() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovWindowContainerWidget *ZDrovArdoPage::clientWidget() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovArdoPage::isHostedWindow(qint64) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoPage::isClientCrashed() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoPage::clientMainWindowConnected(qint64, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::clientMainWindowDestroyed(qint64)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoPage::newDocument(const QString &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                                const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoPage::openFiles(const QStringList &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                              const QVariantMap &, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoPage::recoverFiles(const QVector<ZDrovWorkAreaRecoverItem> &, ProxyStrategy, ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoPage::printFiles(const QStringList &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoPage::handleExtendedFunc(const QStringList &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoPage::ExportPdfFile(const QString &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                                  const QVariantMap &, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoPage::openPlexaTemp(const QString &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                                  const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoPage::removeRecentFile(const QString &)
{
    DROV_UNIMPLEMENTED();
}

ZDrovArdoSubPage *ZDrovArdoPage::createSubPage(ZDrovSubPages *, qint64)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovArdoPage::attachDocument(qint64, const QString &, const QString &, bool, bool, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoPage::attachSubPage(int, ZDrovArdoSubPage *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZDrovOpenPreviewLoadHelper *ZDrovArdoPage::getOpenPreviewLoadHelper()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovSaveFileSourceInfoCollectMgr *ZDrovArdoPage::getSaveFileSourceInfoCollectMgr()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovArdoSubPage *ZDrovArdoPage::findSubPage(const QMap<QString, QString> &, bool &) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovArdoSubPage *ZDrovArdoPage::findSubPage(const QString &, bool &) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovArdoSubPage *ZDrovArdoPage::findSubPage(int) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovArdoSubPage *ZDrovArdoPage::findSubPageInMainWindow(const ZDrovMainWindow *, const QString &, bool &) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovArdoPage::ContainerPageWidgetType ZDrovArdoPage::currentPageWidgetType() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovArdoPage::showWidget(ContainerPageWidgetType, const QVariantMap &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::setLoading(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::stopLoading(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::stopLoadingtips()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::updateLoadingProcess(int)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoPage::isUseLoadingWidgetInLumoDlg(bool &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoPage::isLabelRelaying() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QString ZDrovArdoPage::exceptionComponentName() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovArdoPage::pageActivated(uint, long, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::pageDeactivated(uint, long, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::setClientActive(uint, long, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::notifyFocusIn()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::notifyHostMove()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::notifyClientFocusNavigate(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::notifyClientAboutDrovCloseFocusNav()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::notifyClientCloseFocusNavigate()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::requestFullExpose()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::stopFullExpose()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::moveTo(ZDrovMainWindow *, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::setClientSubWindowActive(qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::setClinetSubWindowExtcmd(qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::notifyClientSubWindowBreakIO(qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::markClientShownOprState(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPage::setClientOperable(bool)
{
    DROV_UNIMPLEMENTED();
}

ZDrovMultiControlBool::ControlType ZDrovArdoPage::getControlType(const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovArdoPage::canDelayClose() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoPage::isAutoCloseWhenEmpty() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoPage::sendQueryArdoSubpageClose()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoPage::readyForShow()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoPage::event(QEvent *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoPage::queryCloseEvent(QEvent *)
{
    DROV_UNIMPLEMENTED();
}

ZDrovArdoPagePrivate::ZDrovArdoPagePrivate(ZDrovArdoPage *page)
    : q(page)
{
}

ZDrovMainWindow *ZDrovArdoPagePrivate::mainWindow() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovArdoPagePrivate::isPDF(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
