#include "zdrovstandalonewindowheaderbar.h"

#include "util/unimplemented.h"

ZDrovStandaloneWindowHeaderbar::ZDrovStandaloneWindowHeaderbar(QWidget *parent, ZDrovCentralArea *centralArea)
    : ZDrovHeaderBarBase(parent, centralArea, StandaloneHeaderBar)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovStandaloneWindowHeaderbar::isSupportStandaloneWindow(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovStandaloneWindowHeaderbar::standAloneWindow(ZDrovSubPage *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStandaloneWindowHeaderbar::updateHeaderBarUi(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStandaloneWindowHeaderbar::changeTopHintBtnTips(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStandaloneWindowHeaderbar::setPdfExportValue(PdfExportValue)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStandaloneWindowHeaderbar::setRemoveSubpageFromValue(RemoveSubpageFromValue)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStandaloneWindowHeaderbar::openPreviewControlEnableWidget(bool) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStandaloneWindowHeaderbar::postCollectClick(const QString &)
{
    DROV_UNIMPLEMENTED();
}

QHash<QString, QString> ZDrovStandaloneWindowHeaderbar::makePostCollectInfo(const QString &, ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovStandaloneWindowHeaderbar::postCollectPopupButtonClick(const QHash<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStandaloneWindowHeaderbar::postCollectPopupButtonShow(const QHash<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

ZDrovArdoSubPage *ZDrovStandaloneWindowHeaderbar::getArdoSubPage() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}
