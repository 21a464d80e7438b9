#include "zdrovwindowloadingwidget.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zthemeloader.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "framestrip.h"
#include "optionbuttonstyle.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "zdrovringsprogressbar.h"
#include "zloadingtipsdefaultwidget.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedLayout>
#include <QStackedWidget>

namespace {

constexpr char ThemeClass[] = "ZDrovWindowLoadingWidget";
constexpr int MaxNameWidth = 155;
constexpr QChar LeftToRightMark(0x200E);
/// The error after which a cached copy may be at hand.
constexpr char NetworkError[] = "-1";
// The width of the status lines: a longer one wraps.
constexpr int StatusWidth = 560;
constexpr int TopSpace = 155;

int scaled(int length)
{
    return ZLiteStyle::scaled(length);
}

QPropertyAnimation *createFrameAnimation(QObject *target, int frames, int durationMs)
{
    auto *animation = new QPropertyAnimation(target, "index", target);
    animation->setStartValue(0);
    animation->setEndValue(frames - 1);
    animation->setDuration(durationMs);
    animation->setLoopCount(-1);
    return animation;
}

ZLiteLabel *createLabel(const QString &property)
{
    auto *label = new ZLiteLabel;
    label->applyThemeClass(ThemeClass);
    label->setCustomTextPropName(property);
    label->setFont(ZDrawHelper::getFontFromTheme(ThemeClass, property));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QIcon fileIcon(const QString &name, int pageType)
{
    static const QMap<int, QString> newDocuments{{ZDrovPluginWidget::pageArdo, "newdoc.doc"},
                                                 {ZDrovPluginWidget::pageCalq, "newdoc.xls"},
                                                 {ZDrovPluginWidget::pageSlyd, "newdoc.ppt"}};
    const QFileInfo file(name);
    return ZDrawHelper::loadIcon(file.suffix().isEmpty() ? QFileInfo(newDocuments.value(pageType, name)) : file, false,
                                 true);
}

} // namespace

void ZDrovWindowLoadingWidget::initUi()
{
    m_localPanel.animation = createFrameAnimation(this, 30, 1000);
    m_cloudPanel.animation = createFrameAnimation(this, 44, 1500);

    auto *column = new QVBoxLayout(this);
    m_panelStack = new QStackedLayout;
    // The room above the panel gives way in a window too low for it, so that the ring never runs into the name below.
    column->addSpacerItem(new QSpacerItem(0, scaled(TopSpace), QSizePolicy::Minimum, QSizePolicy::Preferred));
    column->addStretch();
    column->addLayout(m_panelStack);
    _initLoadingtipsUi(column);
    _initCacheLinkUi(column);
}

void ZDrovWindowLoadingWidget::_initLoadingtipsUi(QBoxLayout *column)
{
    ZPerfScope perf("ZDrovWindowLoadingWidget::_initLoadingtipsUi");
    m_tipsStack = new QStackedWidget(this);
    m_tipsStack->setFixedHeight(scaled(134));
    m_defaultTips = new ZLoadingtipsDefaultWidget(m_tipsStack);
    m_tipsHost = new QWidget(m_tipsStack);
    for (QWidget *tips : {m_defaultTips, m_tipsHost}) {
        m_tipsStack->addWidget(tips);
        tips->hide();
    }
    column->addStretch();
    column->addWidget(m_tipsStack);
    column->addSpacing(scaled(10));
}

void ZDrovWindowLoadingWidget::_initCacheLinkUi(QBoxLayout *column)
{
    auto *link = new ZLiteClickableLabel(tr("view cached files"), this);
    link->setUnderlineMode(ZLiteClickableLabel::StyleOnHover);
    link->applyThemeClass("ZLiteClickableLabel_Protrude");
    connect(link, &ZLiteClickableLabel::labelClicked, this, &ZDrovWindowLoadingWidget::onOpenCloudCacheVersion);
    m_cacheLink = link;
    m_cacheHintLabel = new ZLiteLabel(tr("You can, "), this);
    setCacheLinkVisible(false);

    auto *row = new QHBoxLayout;
    ZDrawHelper::resetLayout(row);
    row->addStretch();
    row->addWidget(m_cacheHintLabel);
    row->addWidget(m_cacheLink);
    row->addStretch();
    column->addLayout(row);
}

QBoxLayout *ZDrovWindowLoadingWidget::buildPanel(Panel &panel)
{
    panel.widget = new QWidget(this);
    panel.animLabel = new QLabel;
    panel.animLabel->setFixedSize(ZLiteStyle::dpiScaledSize(FrameSide, FrameSide));
    panel.iconLabel = new QLabel;
    panel.nameLabel = createLabel("fileNameText");
    panel.statusLabel = createLabel(ZDrawHelper::Prop_Text);
    // A failure says what the user can do, which may take more than one line.
    panel.statusLabel->setWordWrap(true);
    panel.statusLabel->setFixedWidth(scaled(StatusWidth));

    auto *nameRow = new QWidget;
    nameRow->setFixedWidth(scaled(280));
    auto *row = new QHBoxLayout(nameRow);
    row->setContentsMargins({});
    row->setSpacing(scaled(7));
    row->addStretch();
    row->addWidget(panel.iconLabel);
    row->addWidget(panel.nameLabel);
    row->addStretch();

    auto *column = new QVBoxLayout(panel.widget);
    column->setSpacing(0);
    column->addStretch();
    column->addWidget(panel.animLabel, 0, Qt::AlignHCenter);
    column->addSpacing(scaled(16));
    column->addWidget(nameRow, 0, Qt::AlignHCenter);
    column->addSpacing(scaled(8));
    column->addWidget(panel.statusLabel, 0, Qt::AlignHCenter);
    m_panelStack->addWidget(panel.widget);
    return column;
}

void ZDrovWindowLoadingWidget::_initLocalUI()
{
    if (m_localPanel.widget)
        return;
    ZPerfScope perf("ZDrovWindowLoadingWidget::_initLocalUI");
    buildPanel(m_localPanel)->addStretch();
    m_localPanel.statusLabel->setText(tr("Opening file..."));
}

void ZDrovWindowLoadingWidget::_initCloudUI()
{
    if (m_cloudPanel.widget)
        return;
    QBoxLayout *column = buildPanel(m_cloudPanel);
    m_cloudPanel.animLabel->hide();
    m_cloudProBar = new ZDrovRingsProgressBar(m_cloudPanel.widget, {});
    m_cloudProBar->setFixedSize(m_cloudPanel.animLabel->size());
    column->insertWidget(column->indexOf(m_cloudPanel.animLabel) + 1, m_cloudProBar, 0, Qt::AlignHCenter);

    m_optionButton = new QPushButton(m_cloudPanel.widget);
    m_optionButton->setFixedSize(ZLiteStyle::dpiScaledSize(80, 30));
    column->addSpacing(scaled(24));
    column->addWidget(m_optionButton, 0, Qt::AlignHCenter);
    column->addStretch();

    showStatusText(m_currentId, tr("Loading "));
    setOptionButtonStyle(m_currentId);
    connect(m_optionButton, &QPushButton::clicked, this, &ZDrovWindowLoadingWidget::onOptionButton);
    connect(ZThemeLoader::instance(), &ZThemeLoader::themeChanged, this, [this] { setOptionButtonStyle(m_currentId); });
}

void ZDrovWindowLoadingWidget::showLocalPanel(const LoadingInfo &info)
{
    setCacheLinkVisible(false);
    m_localPanel.animLabel->show();
    startLocalAnimation();
    setLocalFileInfo(info.displayPath(), info.newCreate);
    // A document without tips of its own keeps the opening or creating line rather than an empty one.
    if (!info.loadingTips.isEmpty())
        m_localPanel.statusLabel->setText(info.loadingTips);
    m_panelStack->setCurrentWidget(m_localPanel.widget);
}

void ZDrovWindowLoadingWidget::showCloudPanel(int id, bool report)
{
    LoadingInfo &info = m_mapInfo[id];
    showRing(id);
    setCloudFileInfo(info.displayPath());
    setOptionButtonStyle(id);
    if (info.coopWait) {
        if (auto *service = drovApp->cloudService(); service && !info.cloudInfo.fileId.isEmpty())
            service->showDocCooperationStatus(this, info.cloudInfo.fileId, id);
        return;
    }

    const QString text = info.enterCooperation ? tr("Enter Cooperation") : tr("Loading ");
    switch (info.state) {
    case LoadingInfo::Loading:
        showStatusText(id, text);
        if (info.enterCooperation) {
            info.state = LoadingInfo::Downloading;
            m_cloudProBar->startEnter(true);
        }
        break;
    case LoadingInfo::Downloading:
        showStatusText(id, text);
        m_cloudProBar->setFrame(info.ringFrame);
        m_cloudProBar->update();
        break;
    case LoadingInfo::Opening:
        showStatusText(id, tr("Opening file..."));
        showOpeningAnimation(id);
        break;
    case LoadingInfo::Failed:
        // A Retry keeps the record failed until its download reports progress; meanwhile it shows what a load shows.
        if (info.downloading || info.coopChecking || info.enterCooperation) {
            showStatusText(id, text);
            break;
        }
        showStatusText(id, info.errorMessage, true, report);
        m_cloudProBar->showError();
        break;
    case LoadingInfo::Relay:
        showStatusText(id, tr("geting file status..."));
        break;
    }
    m_panelStack->setCurrentWidget(m_cloudPanel.widget);
}

void ZDrovWindowLoadingWidget::showRing(int id)
{
    if (!shownRing(id))
        return;
    // A Retry loads again, so the ring no longer shows the failure before it.
    m_cloudProBar->restart();
    m_cloudPanel.animLabel->hide();
    m_cloudProBar->show();
    m_cloudPanel.animation->stop();
    // Cancel works from the moment the download is asked for, also while the service has not answered its start, which
    // may take long; only the cloud module's own checks and a relay cannot be cancelled here.
    const LoadingInfo info = m_mapInfo.value(id);
    m_optionButton->setEnabled(info.state != LoadingInfo::Relay && !info.coopChecking && !info.coopWait);
}

void ZDrovWindowLoadingWidget::showOpeningAnimation(int id)
{
    if (!shownRing(id))
        return;
    m_cloudProBar->hide();
    m_cloudPanel.animLabel->show();
    startCloudAnimation();
    m_optionButton->setEnabled(false);
}

void ZDrovWindowLoadingWidget::startLocalAnimation()
{
    m_cloudPanel.animation->stop();
    startAnimation(m_localPanel, "open_directly");
}

void ZDrovWindowLoadingWidget::startCloudAnimation()
{
    m_localPanel.animation->stop();
    startAnimation(m_cloudPanel, "loading_zd");
}

// Drawing the strip takes milliseconds, and a file's start shows its loading page only until the document's window
// comes, often before the ring's first step: the frames are cut when the ring first moves, and it shows from there.
void ZDrovWindowLoadingWidget::startAnimation(Panel &panel, const QString &strip)
{
    if (panel.frames.isEmpty())
        panel.strip = strip;
    panel.animation->start();
}

void ZDrovWindowLoadingWidget::cutFrames(Panel &panel)
{
    panel.frames = cutFrameStrip(std::exchange(panel.strip, {}), ThemeClass, panel.animation->endValue().toInt() + 1);
}

void ZDrovWindowLoadingWidget::setIndex(int index)
{
    m_frameIndex = index;
    for (Panel *panel : {&m_localPanel, &m_cloudPanel}) {
        if (!panel->animLabel || !panel->animLabel->isVisible())
            continue;
        if (index > 0 && !panel->strip.isEmpty())
            cutFrames(*panel);
        if (index >= 0 && index < panel->frames.size())
            panel->animLabel->setPixmap(panel->frames[index]);
    }
}

void ZDrovWindowLoadingWidget::showStatusText(int id, const QString &text, bool isError, bool report)
{
    const LoadingInfo *info = shownRecord(id);
    if (!info || !m_cloudPanel.widget)
        return;
    setCacheLinkVisible(isError && info->errorCode == NetworkError && QFileInfo::exists(info->cloudInfo.fileCachePath));
    m_cloudPanel.statusLabel->setText(text);
    // The file's name keeps its own colour: only the status line turns to the error colour and back.
    m_cloudPanel.statusLabel->setCustomTextPropName(isError ? "errorText" : ZDrawHelper::Prop_Text);
    if (!isError)
        return;
    m_optionButton->setEnabled(true);
    if (report)
        dozovov::postEvent("cloud_clientfunctions_opencloudfile_loadingerror_show",
                           {{"errorcode", info->errorCode}, {"errormsg", info->errorMessage}});
}

void ZDrovWindowLoadingWidget::setCacheLinkVisible(bool visible)
{
    m_cacheHintLabel->setVisible(visible);
    m_cacheLink->setVisible(visible);
    if (visible) {
        m_defaultTips->hide();
        m_tipsHost->hide();
    }
}

void ZDrovWindowLoadingWidget::setOptionButtonStyle(int id)
{
    const LoadingInfo *info = shownRecord(id);
    if (!info || !m_optionButton)
        return;
    const bool busy =
        info->state == LoadingInfo::Relay || info->downloading || info->coopChecking || info->enterCooperation;
    m_optionButton->setText(busy ? tr("Cancel") : tr("Retry"));
    m_optionButton->setStyleSheet(busy ? cancelButtonStyleSheet() : retryButtonStyleSheet());
}

// A document without a name leaves the panel as it is; a new one shows no name row.
void ZDrovWindowLoadingWidget::setLocalFileInfo(const QString &name, bool newCreate)
{
    if (name.isEmpty())
        return;
    m_localPanel.statusLabel->setText(newCreate ? tr("Creating file...") : tr("Opening file..."));
    setFileInfo(m_localPanel, name);
    if (newCreate) {
        m_localPanel.nameLabel->clear();
        m_localPanel.nameLabel->setFixedWidth(0);
    }
    m_localPanel.nameLabel->setVisible(!newCreate);
    m_localPanel.iconLabel->setVisible(!newCreate);
}

void ZDrovWindowLoadingWidget::setCloudFileInfo(const QString &name)
{
    if (!name.isEmpty())
        setFileInfo(m_cloudPanel, name);
}

void ZDrovWindowLoadingWidget::setFileInfo(Panel &panel, const QString &name)
{
    // Only a slash separates here: a backslash is part of a file's name.
    const QString fileName = name.section('/', -1, -1, QString::SectionSkipEmpty);
    QString text = QFontMetrics(QApplication::font()).elidedText(fileName, Qt::ElideMiddle, scaled(MaxNameWidth));
    if (text.isRightToLeft())
        text.prepend(LeftToRightMark);
    panel.nameLabel->setText(text);
    // As wide as the name, so that the row centres icon and name together.
    panel.nameLabel->setFixedWidth(panel.nameLabel->fontMetrics().horizontalAdvance(text));
    panel.iconLabel->setPixmap(
        fileIcon(name, m_mapInfo.value(m_currentId).pageType).pixmap(ZLiteStyle::dpiScaledSize(16, 16)));
}
