#include "zdrovtabfilepane.h"

#include "docpages/subpage/zdrovardosubpage.h"
#include "util/unimplemented.h"

#include <QPaintEvent>

ZDrovTabFilePane::ZDrovTabFilePane(QWidget *parent)
    : QWidget(parent)
    , m_themeGroup(parent ? QString::fromLatin1(parent->metaObject()->className()) : QString())
{
    DROV_UNIMPLEMENTED();
}

ZDrovTabFilePane::~ZDrovTabFilePane() = default;

void ZDrovTabFilePane::setSubPage(ZDrovArdoSubPage *subPage)
{
    m_subPage = subPage;
}

void ZDrovTabFilePane::setPageType(int pageType)
{
    m_pageType = pageType;
}

void ZDrovTabFilePane::setStatPosition(const QString &position)
{
    m_statPosition = position;
}

bool ZDrovTabFilePane::updateRecommendLink(QString *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

QString ZDrovTabFilePane::uploadSizeText(qint64, int)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovTabFilePane::modifyTimeText(const QDateTime &, bool)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovTabFilePane::appTypeName(int)
{
    DROV_UNIMPLEMENTED();
    return QStringLiteral("default");
}

void ZDrovTabFilePane::paintEvent(QPaintEvent *event)
{
    DROV_UNIMPLEMENTED();
    QWidget::paintEvent(event);
}

ZDrovArdoSubPage *ZDrovTabFilePane::targetSubPage() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovTabFilePane::locateInStartPage(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZDrovTabFilePane::RecommendConfig ZDrovTabFilePane::readRecommendConfig()
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovTabFilePane::isRecommendValid(const RecommendConfig &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTabFilePane::setFileInfo(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::setLocalFile(const QString &, const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::setNewFile(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::setFileName(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::setActionState(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::setLocalIcon(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::updateSecureBackupState(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::splitDisplayPath(const QString &, const QString &, QString &, QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::spaceFullTexts(QString &, QString &, int &, bool &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::fileSizeLimitTexts(QString &, QString &, int &, bool &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::onShareFileClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::onOptionClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::onItemDataChanged(const QString &, const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::onQueryDocInfoUpdated(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::onFileDirPathClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::onTipMsgGroupClick(QObject *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::onTipMsgGroupOtherClick(QObject *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::onNotifySecdocBackupState(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::onRecommendLabelClick()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::onBigErrorTipButtonClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::onSkinChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::onGetCloudFileInfo(bool, const QString &, const ardo::lumo::GetCloudFileInfoResult &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabFilePane::openInCloudDisk()
{
    DROV_UNIMPLEMENTED();
}
