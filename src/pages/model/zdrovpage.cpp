#include "zdrovpage.h"
#include "dozovov/theme/gaussianblur.h"
#include "zdrovsubpages.h"

#include "util/unimplemented.h"

ZDrovPage::ZDrovPage(QWidget *parent)
    : ZDrovPluginWidget(parent)
{
    DROV_UNIMPLEMENTED();
}

ZDrovPage::~ZDrovPage() = default;

void ZDrovPage::init(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

ZDrovCentralArea *ZDrovPage::centralArea() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovSubPages *ZDrovPage::subPages() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovSubPage *ZDrovPage::initialSubPage() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovSubPage *ZDrovPage::createSubPage(ZDrovSubPages *)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovPage::newDocument(const QString &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                            const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPage::newOfficialDocument(const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPage::openFiles(const QStringList &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                          const QVariantMap &, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPage::openCloudFile(const QMap<QString, QString> &, ProxyStrategy, ZDrovSubPage *, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPage::openPlexaTemp(const QString &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                              const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPage::ExportPdfFile(const QString &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                              const QVariantMap &, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPage::recoverFiles(const QVector<ZDrovWorkAreaRecoverItem> &, ProxyStrategy, ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPage::handleMsg(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovPage::pageActivated(uint, long, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPage::notifyFocusIn()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPage::moveTo(ZDrovMainWindow *, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPage::setLoading(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovPage::isPage(WidgetType)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPage::isDocumentPage(WidgetType)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPage::isCloudDocPage(WidgetType)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPage::isPageJSApiBrowserWidgetType(WidgetType)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPage::isSingletonPage(WidgetType)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPage::isMatchMode(WidgetType)
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZDrovPage::WidgetType ZDrovPage::appNameToPageType(const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovPage::pageTypeToAppName(WidgetType)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovPage::pageTypeToAppDefaultExt(WidgetType)
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovPage::hasAnyDocPageOnMainWin(const ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPage::event(QEvent *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovPage::paintEvent(QPaintEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPage::closeEvent(QCloseEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPage::doClose()
{
    DROV_UNIMPLEMENTED();
}

int ZDrovPage::getCurrentCentralAreaSubPageIndex() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

bool ZDrovPage::isInSubPages(ZDrovSubPage *) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPage::_shouldShowLoadingWidget() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovPage::restoreSubPage(const ZDrovWorkAreaRecoverItem &)
{
    DROV_UNIMPLEMENTED();
}
