/*
 * Builds a column of rows for the name, place, error tip, status, recommendation and backup, with
 * a band of stacked pages at the foot, then recolours and paints it as the skin changes. Colours
 * travel in two steps: readThemeColors stores them in members, and applyThemeColors hands them to
 * the widgets, so the first must run before the second. The painting code reads the same members,
 * along with the geometry of the status group and the band. setActionState drives the action link
 * from a table of kinds.
 */
#include "zdrovtabfilepane.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovsecuritydocstatemgr.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/remote/zxconfighelper.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "style/skin/zdrovskin.h"
#include "tabs/panes/applylabelcolors.h"
#include "tabs/panes/zbigerrortipwidget.h"
#include "tabs/panes/zdrovtipgroup.h"
#include "util/widgets/zautowraplabel.h"
#include "zdrovtabfilepane_p.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>

namespace {

// The icon side, name width and tip height are unscaled sizes; they pass through ZLiteStyle where
// they are used.
constexpr int IconSide = 16;
constexpr int FileNameMinWidth = 254;
constexpr int BigErrorTipHeight = 106;
constexpr int FrameInset = 16;
constexpr int FrameAbove = 7;
constexpr int FrameBelow = 5;
constexpr int FrameRadius = 2;

// Fixed rather than read from the theme, so applyThemeColors does not set it again.
const QColor StatusLineColor(170, 170, 170);

QMargins scaledMargins(int left, int top, int right, int bottom)
{
    return ZLiteStyle::dpiScaledMargins(left, top, right, bottom);
}

// The layout has no parent yet. The caller must hand it to addLayout or setLayout, which takes
// ownership; otherwise it leaks and places nothing.
QHBoxLayout *row(int left, int top, int right, int bottom, int spacing)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(scaledMargins(left, top, right, bottom));
    layout->setSpacing(ZLiteStyle::scaled(spacing));
    return layout;
}

// Returns the widget with its own type, so a new expression can be wrapped and assigned to a typed
// member in one step.
template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setProperty("qtspyName", QString::fromLatin1(name));
    return widget;
}

// Sets a colour, not a window title. The palette is copied, changed and set back, because a widget
// takes up a new colour only through setPalette.
void setWindowText(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

/// The folder line: a link to the folder while it names one, and a text while it says that there is none.
class FolderLink : public ZLiteClickableLabel
{
public:
    // Holds a reference to the caller's flag, not a copy, so the answer below follows later
    // changes without a setter. The flag must therefore be a lasting variable: a temporary would
    // leave the reference dangling.
    FolderLink(QWidget *parent, const bool &namesFolder)
        : ZLiteClickableLabel(parent)
        , m_namesFolder(namesFolder)
    {
    }

    bool canAccessiblePress() const override { return m_namesFolder; }

private:
    const bool &m_namesFolder;
};

/// "SFSupport" of the cloud settings, read once.
bool isShareFileSupported()
{
    // The static is filled on the first call, so a setting changed later has no effect until the
    // process starts again. A missing key counts as supported.
    static const bool supported = zrt::ZArdoCloudSettings().value("SFSupport", true).toBool();
    return supported;
}

} // namespace

// Two conditions must hold: the process is not a UWP one, and the CloudDocOnline switch is on.
// setActionState hides the upload action when this is false.
bool filepane::canUploadToCloud()
{
    return !zrt::uwp::isUwpProcess() && zrt::zcmc::enable("CloudDocOnline");
}

QPixmap filepane::themedPixmap(const QString &name, const QObject *owner, const QSize &size)
{
    return ZDrawHelper::loadIcon(name, owner).pixmap(size);
}

// Theme colours are looked up under the class name of the parent given here, so the same pane can
// look different in different hosts. The name is taken once: giving the pane another parent later
// does not change the group. Without a parent the group is empty.
ZDrovTabFilePane::ZDrovTabFilePane(QWidget *parent)
    : QWidget(parent)
    , m_themeGroup(parent ? QString::fromLatin1(parent->metaObject()->className()) : QString())
{
    ZDrawHelper::regIconColorGroup(this, QString());
    // Must come before the rows: several widgets below are given these colours while they are
    // being built.
    readThemeColors();

    const bool cloudDocs = zrt::zcmc::enable("CloudDocs");
    m_iconSize = ZLiteStyle::dpiScaledSize(IconSide, IconSide);
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(scaledMargins(16, 8, 18, 0));
    mainLayout->setSpacing(0);

    QHBoxLayout *nameRow = row(0, 4, 0, 5, 6);
    m_fileIconLabel = new QLabel(this);
    m_fileIconLabel->setFixedSize(m_iconSize);
    m_fileIconLabel->setPixmap(filepane::themedPixmap("doc_zd", this, m_iconSize));
    m_fileNameLabel = named(new ZAutoWrapLabel(this), "drovTipFileNameLabel");
    m_fileNameLabel->setWordWrap(true);
    // Names come from the disk and the cloud, and are text.
    m_fileNameLabel->setTextFormat(Qt::PlainText);
    setWindowText(m_fileNameLabel, m_dirFileMsgColor);
    m_fileNameLabel->setMinimumWidth(ZLiteStyle::scaled(FileNameMinWidth));
    nameRow->addWidget(m_fileIconLabel);
    nameRow->addWidget(m_fileNameLabel);
    nameRow->addStretch();
    mainLayout->addLayout(nameRow);

    QHBoxLayout *locationRow = row(0, 5, 0, 4, 6);
    m_locationIcon = new QLabel(this);
    m_locationIcon->setFixedSize(m_iconSize);
    m_locationIcon->setPixmap(filepane::themedPixmap("Tab_CloudFileCloud", this, m_iconSize));
    m_pathLabel = named(new FolderLink(this, m_bPathClickable), "drovTipPathLabel");
    m_pathLabel->setUnderlineMode(ZLiteClickableLabel::StyleOnHover);
    m_pathLabel->setTextFormat(Qt::PlainText);
    connect(m_pathLabel, &ZLiteClickableLabel::labelClicked, this, &ZDrovTabFilePane::onFileDirPathClicked);
    locationRow->addWidget(m_locationIcon);
    locationRow->addWidget(m_pathLabel);
    mainLayout->addLayout(locationRow);
    // Without cloud documents the place row is hidden, not left out, so code that uses its two
    // labels needs no null check.
    if (!cloudDocs) {
        m_locationIcon->hide();
        m_pathLabel->hide();
    }

    // The stretch under the icon keeps it at the top, level with the first status line, when the
    // message group grows to several lines. The backup row below does the same.
    auto *statusIconColumn = new QVBoxLayout;
    statusIconColumn->setContentsMargins(0, 0, 0, 0);
    statusIconColumn->setSpacing(0);
    m_statusIcon = new QLabel(this);
    m_statusIcon->setFixedSize(m_iconSize);
    statusIconColumn->addWidget(m_statusIcon);
    statusIconColumn->addStretch();

    m_bigErrorTip = named(new ZBigErrorTipWidget(this), "drovTipErrorTip");
    m_bigErrorTip->setFixedHeight(ZLiteStyle::scaled(BigErrorTipHeight));
    m_bigErrorTip->hide();
    // The tip listens to the skin by itself, which is why the pane's own onSkinChanged does not
    // mention it.
    if (drovApp && drovApp->drovSkin())
        connect(drovApp->drovSkin(), &ZDrovSkin::skinChanged, m_bigErrorTip, &ZBigErrorTipWidget::onSkinChanged);
    connect(m_bigErrorTip, &ZBigErrorTipWidget::buttonClick, this, &ZDrovTabFilePane::onBigErrorTipButtonClicked);
    mainLayout->addWidget(m_bigErrorTip);

    m_statusRowLayout = row(0, 6, 0, 10, 7);
    m_statusRowLayout->addLayout(statusIconColumn);
    m_statusMsgGroup = named(new ZDrovTipGroup(this), "drovTipStatusMsgGroup");
    m_statusMsgGroup->setLabelColor(StatusLineColor);
    m_statusMsgGroup->setOtherHoverColor(m_unsyncHoverColor);
    connect(m_statusMsgGroup, &ZDrovTipGroup::labelClicked, this, &ZDrovTabFilePane::onTipMsgGroupClick);
    connect(m_statusMsgGroup, &ZDrovTipGroup::otherLabelClicked, this, &ZDrovTabFilePane::onTipMsgGroupOtherClick);
    if (!m_tipsConfig)
        m_tipsConfig = ZxConfigHelper::instance()->queryConfigInfo("DrovTips");
    m_statusRowLayout->addWidget(m_statusMsgGroup);
    mainLayout->addLayout(m_statusRowLayout);

    const RecommendConfig recommend = readRecommendConfig();
    // With an invalid configuration the row is never built and m_recommendWidget stays null, so
    // its users must test it. When built, it starts hidden.
    if (isRecommendValid(recommend)) {
        m_recommendWidget = new QWidget(this);
        auto *recommendRow = new QHBoxLayout(m_recommendWidget);
        recommendRow->setContentsMargins(0, 0, 0, 0);
        recommendRow->setSpacing(ZLiteStyle::scaled(6));
        auto *icon = named(new QLabel(m_recommendWidget), "drovTipRecommendIcon");
        icon->setFixedSize(m_iconSize);
        auto *link = named(new ZLiteClickableLabel(m_recommendWidget), "drovTipRecommendLabel");
        link->setUnderlineMode(recommend.linkUnderline ? ZLiteClickableLabel::StyleAlways
                                                       : ZLiteClickableLabel::StyleOnHover);
        link->setText(recommend.linkText);
        // A name that Qt cannot parse gives an invalid QColor, not a default one.
        const auto color = [](const QString &name) {
            QColor parsed;
            parsed.setNamedColor(name);
            return parsed;
        };
        applyLabelColors(link, color(recommend.normalColor), color(recommend.hoverColor), color(recommend.activeColor),
                         m_disableColor);
        connect(link, &ZLiteClickableLabel::labelClicked, this, &ZDrovTabFilePane::onRecommendLabelClick);
        recommendRow->addWidget(icon);
        recommendRow->addWidget(link);
        mainLayout->addWidget(m_recommendWidget);
        m_recommendWidget->hide();
    }

    QHBoxLayout *backupRow = row(0, 6, 0, 5, 6);
    auto *backupIconColumn = new QVBoxLayout;
    backupIconColumn->setContentsMargins(0, 0, 0, 0);
    backupIconColumn->setSpacing(0);
    m_backupStateIcon = named(new QLabel(this), "drovTipBackupStateIcon");
    m_backupStateIcon->setFixedSize(m_iconSize);
    m_backupStateIcon->hide();
    backupIconColumn->addWidget(m_backupStateIcon);
    backupIconColumn->addStretch();
    m_backupStateMsgGroup = named(new ZDrovTipGroup(this), "drovTipBackupStateMsgGroup");
    m_backupStateMsgGroup->setLabelColor(StatusLineColor);
    m_backupStateMsgGroup->hide();
    backupRow->addLayout(backupIconColumn);
    backupRow->addWidget(m_backupStateMsgGroup);
    mainLayout->addLayout(backupRow);

    m_pageStack = new QStackedWidget(this);
    // The fixed vertical policy holds the band at its preferred height, so spare height in the
    // pane does not stretch it.
    m_pageStack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QPalette stackPalette = m_pageStack->palette();
    stackPalette.setColor(QPalette::WindowText, m_stackWidgetColor);
    stackPalette.setColor(QPalette::Window, m_stackWidgetBgColor);
    m_pageStack->setPalette(stackPalette);

    // Pages must be added in the order of BandPage, since its values are used as stack indexes:
    // actions 0, upload size 1, checking 2, empty 3. The first page added is also the one the
    // stack shows at first.
    auto *actionsPage = new QWidget(m_pageStack);
    QHBoxLayout *actionsRow = row(0, 7, 0, 7, 3);
    actionsPage->setLayout(actionsRow);
    m_shareFileIcon = named(new QLabel(actionsPage), "drovTipShareFileIcon");
    m_shareFileIcon->setFixedSize(m_iconSize);
    m_shareFileIcon->setPixmap(filepane::themedPixmap("share_to_zd", this, m_iconSize));
    m_shareFileLabel = named(new ZLiteClickableLabel(tr("Share file"), actionsPage), "drovTipShareFileLabel");
    m_shareFileLabel->setHoverCursorMode(true);
    applyLabelColors(m_shareFileLabel, m_actionColor, m_actionHoverColor, m_actionHoverColor, m_disableColor);
    m_actionIcon = named(new QLabel(actionsPage), "drovTipActionIcon");
    // Only the width is fixed; the height follows the row, and the alignment centres the picture
    // in it.
    m_actionIcon->setFixedWidth(m_iconSize.width());
    m_actionIcon->setAlignment(Qt::AlignCenter);
    m_actionLabel = named(new ZLiteClickableLabel(actionsPage), "drovTipActionLabel");
    m_actionLabel->setHoverCursorMode(true);
    applyLabelColors(m_actionLabel, m_actionColor, m_actionHoverColor, m_actionHoverColor, m_disableColor);
    actionsRow->addSpacing(ZLiteStyle::scaled(8));
    actionsRow->addWidget(m_shareFileIcon);
    actionsRow->addWidget(m_shareFileLabel);
    actionsRow->addStretch();
    actionsRow->addWidget(m_actionIcon);
    actionsRow->addWidget(m_actionLabel);
    connect(m_shareFileLabel, &ZLiteClickableLabel::labelClicked, this, &ZDrovTabFilePane::onShareFileClicked);
    connect(m_actionLabel, &ZLiteClickableLabel::labelClicked, this, &ZDrovTabFilePane::onOptionClicked);
    // Sharing needs three switches at once: CloudDocs, CloudDocOnline and the share setting. The
    // stretch in the row keeps the action link at the right edge when the share link is hidden.
    if (!(cloudDocs && zrt::zcmc::enable("CloudDocOnline") && isShareFileSupported())) {
        m_shareFileIcon->hide();
        m_shareFileLabel->hide();
    }
    m_pageStack->addWidget(actionsPage);

    auto *sizePage = new QWidget(m_pageStack);
    QHBoxLayout *sizeRow = row(0, 7, 0, 7, 8);
    sizePage->setLayout(sizeRow);
    m_uploadFileSizeLabel = named(new QLabel(sizePage), "drovTipUploadFileSizeLabel");
    setWindowText(m_uploadFileSizeLabel, m_actionColor);
    sizeRow->addWidget(m_uploadFileSizeLabel);
    sizeRow->addStretch();
    m_pageStack->addWidget(sizePage);

    auto *checkingPage = new QWidget(m_pageStack);
    QHBoxLayout *checkingRow = row(0, 7, 0, 7, 8);
    checkingPage->setLayout(checkingRow);
    m_checkingFileLabel = named(new QLabel(tr("Checking File Version..."), checkingPage), "drovTipCheckingFileLabel");
    setWindowText(m_checkingFileLabel, m_actionColor);
    checkingRow->addWidget(m_checkingFileLabel);
    checkingRow->addStretch();
    m_pageStack->addWidget(checkingPage);

    // The blank page takes index 3, EmptyPage. paintEvent compares the current index with it and
    // then leaves out the band's background.
    m_pageStack->addWidget(new QWidget(m_pageStack));
    mainLayout->addWidget(m_pageStack);
    if (!cloudDocs) {
        m_actionLabel->hide();
        m_actionIcon->hide();
        m_pageStack->hide();
    }

    // The folder is named after the scaled icon size: 16 by 16 gives :/gif/16x16/Tab_Upload.gif.
    // The empty format lets Qt detect the type from the data.
    m_syncMovie = new QMovie(QString(":/gif/%1x%2/Tab_Upload.gif").arg(m_iconSize.width()).arg(m_iconSize.height()),
                             QByteArray(), this);

    // Hiding the stack also covers the action link that setActionState shows further down: a child
    // of a hidden widget does not appear, even after its own show().
    if (ZCoreApplication::currentLanguageStr() == QLatin1String("ja_JP")) {
        m_statusMsgGroup->hide();
        m_statusIcon->hide();
        m_pageStack->hide();
        m_pathLabel->setFont(m_pathLabel->font());
    }

    // The layout has not run yet, so the width for the status lines is worked out by hand. For a
    // parent 320 wide, unscaled sizes and a visible status icon: 320 less the outer margins 16 and
    // 18, the row's side margins 0 and 0, the icon's 16 and the spacing 7 leaves 263.
    const int parentWidth = parent ? parent->width() : width();
    const QMargins outer = mainLayout->contentsMargins();
    const QMargins status = m_statusRowLayout->contentsMargins();
    m_statusMsgGroup->resize(parentWidth - outer.left() - outer.right() - status.left() - status.right()
                                 - statusIconColumn->sizeHint().width() - m_statusRowLayout->spacing(),
                             0);

    // The folder line is a link of the kit, whose own colours are a web page's, until it has the skin's.
    applyThemeColors();
    // Matches the initial m_bLocal and replaces the cloud picture set while the row was built. It
    // also gives the action icon its upload picture, which ActionUpload does not bring itself.
    setLocalIcon(true);
    // Skipped without cloud documents, because setActionState begins by showing the link and icon
    // that were hidden above.
    if (cloudDocs)
        setActionState(ActionUpload);

    if (drovApp) {
        // Each of these managers is tested for null, and the pane simply does without the updates
        // of one that is absent.
        if (ZDrovCloudFilesStatusMgr *states = drovApp->cloudFilesStatusMgr())
            connect(states, &ZDrovCloudFilesStatusMgr::itemDataChanged, this, &ZDrovTabFilePane::onItemDataChanged);
        if (ZDrovSecurityDocStateMgr *secure = drovApp->securityDocStateMgr())
            connect(secure, &ZDrovSecurityDocStateMgr::notifySecdocBackupState, this,
                    &ZDrovTabFilePane::onNotifySecdocBackupState, Qt::QueuedConnection);
        if (ZDrovSkin *skin = drovApp->drovSkin())
            connect(skin, &ZDrovSkin::skinChanged, this, &ZDrovTabFilePane::onSkinChanged);
    }
}

ZDrovTabFilePane::~ZDrovTabFilePane() = default;

// Changes members only. Widgets keep their old colours until applyThemeColors runs, while painting
// picks up the new ones at the next repaint.
void ZDrovTabFilePane::readThemeColors()
{
    const auto color = [this](const char *key, const QColor &defaultColor) {
        return ZDrawHelper::getColorFromTheme(m_themeGroup, QString::fromLatin1(key), defaultColor, true);
    };
    m_dirFileMsgColor = color("dir_file_msg", QColor(102, 102, 102));
    m_actionColor = color("permission_action_size_share", QColor(66, 66, 66));
    m_actionHoverColor = color("permission_action_Hover", QColor(34, 34, 34));
    m_warningColor = color("MsgGroupWarning", QColor(204, 105, 71));
    m_disableColor = color("disable", QColor(204, 204, 204));
    m_errorColor = color("error", QColor(204, 71, 71));
    m_stackWidgetColor = color("stackWidget", QColor(196, 196, 196));
    m_stackWidgetBgColor = color("stackWidgetBgColor", QColor(238, 238, 238));
    m_stackWidgetBorderColor = color("stackWidgetBorderColor", QColor(245, 245, 245));
    m_warningBorderColor = color("MsgGroupWarningBorderColor", QColor(230, 199, 138));
    m_warningBgColor = color("MsgGroupWarningBgColor", QColor(255, 255, 245));
    m_errorBorderColor = color("MsgGroupErrorBorderColor", QColor(230, 161, 161));
    m_errorBgColor = color("MsgGroupErrorBgColor", QColor(255, 245, 245));
    m_unsyncHoverColor = color("MsgGroupUnSyncHoverColor", QColor(0xA1, 0x12, 0x12));
    m_fixedOrange = QColor(242, 115, 61);
}

void ZDrovTabFilePane::setSubPage(ZDrovArdoSubPage *subPage)
{
    // Held in a QPointer, which turns null when the page is deleted, so it must be tested before
    // each use.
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

// Looks the kind up in the table and applies what its entry gives. ActionCheckUpdate, for one,
// stores 2 as the link's "type" property, sets the refresh icon and the text, and enables the
// link. An unknown kind matches no entry and only makes the link and icon visible.
void ZDrovTabFilePane::setActionState(int kind)
{
    struct Action
    {
        int kind;
        const char *icon; // null: unchanged
        const char *text; // null: unchanged
        bool enabled;
    };
    // The texts are only marked for translation here and are translated by tr() at use. The table
    // is static and built once, so translated strings stored in it would stay in the first
    // language.
    static const Action actions[] = {
        {ActionDisabled, "transmit_upload_zd", nullptr, false},
        {ActionUpload, nullptr, QT_TR_NOOP("Upload"), true},
        {ActionCheckUpdate, "refresh_two_zd", QT_TR_NOOP("Check update"), true},
        {ActionRefresh, "cloud_updated_zd", QT_TR_NOOP("Refresh File"), true},
        {ActionView, "refresh_two_zd", QT_TR_NOOP("View File"), true},
        {ActionCheckUpdateDisabled, "refresh_two_zd", QT_TR_NOOP("Check update"), false},
    };

    // Needed because an earlier ActionUpload may have hidden both; without this a later kind would
    // stay invisible.
    m_actionLabel->show();
    m_actionIcon->show();
    for (const Action &action : actions) {
        if (action.kind != kind)
            continue;
        // Disabling keeps the previous type as well as the text. After ActionUpload,
        // ActionDisabled leaves a disabled link that still reads "Upload" with type 1.
        if (kind != ActionDisabled)
            m_actionLabel->setProperty("type", kind);
        if (action.icon)
            m_actionIcon->setPixmap(filepane::themedPixmap(action.icon, this, m_iconSize));
        if (action.text)
            m_actionLabel->setText(tr(action.text));
        m_actionLabel->setEnabled(action.enabled);
        // Comes after the entry is applied, so the type and text are up to date even while the
        // link is hidden. The other kinds stay visible without cloud upload.
        if (kind == ActionUpload && !filepane::canUploadToCloud()) {
            m_actionLabel->hide();
            m_actionIcon->hide();
        }
        return;
    }
}

// Changes pictures only and does not store the flag, so m_bLocal has to be kept in step
// separately: onSkinChanged passes it back in here. The cloud case leaves the action icon as it
// is.
void ZDrovTabFilePane::setLocalIcon(bool local)
{
    if (local) {
        m_locationIcon->setPixmap(filepane::themedPixmap("Tab_CloudFileLocal", this, m_iconSize));
        m_actionIcon->setPixmap(filepane::themedPixmap("transmit_upload_zd;transmit_upload_zd", this, m_iconSize));
    } else {
        m_locationIcon->setPixmap(filepane::themedPixmap("Tab_CloudFileCloud", this, m_iconSize));
    }
}

void ZDrovTabFilePane::onSkinChanged()
{
    readThemeColors();
    applyThemeColors();
    // A label holds an already rendered pixmap, which does not follow the skin, so the icons are
    // loaded again.
    m_fileIconLabel->setPixmap(filepane::themedPixmap("doc_zd", this, m_iconSize));
    m_shareFileIcon->setPixmap(filepane::themedPixmap("share_to_zd", this, m_iconSize));
    setLocalIcon(m_bLocal);
}

void ZDrovTabFilePane::applyThemeColors()
{
    // The normal, hover and active colours are the same on purpose of the call: on hover the
    // folder line changes by its underline, not by colour.
    applyLabelColors(m_pathLabel, m_dirFileMsgColor, m_dirFileMsgColor, m_dirFileMsgColor, m_disableColor);
    QPalette stackPalette = m_pageStack->palette();
    stackPalette.setColor(QPalette::WindowText, m_stackWidgetColor);
    stackPalette.setColor(QPalette::Window, m_stackWidgetBgColor);
    m_pageStack->setPalette(stackPalette);
    applyLabelColors(m_shareFileLabel, m_actionColor, m_actionHoverColor, m_actionHoverColor, m_disableColor);
    applyLabelColors(m_actionLabel, m_actionColor, m_actionHoverColor, m_actionHoverColor, m_disableColor);
    setWindowText(m_uploadFileSizeLabel, m_actionColor);
    setWindowText(m_checkingFileLabel, m_actionColor);
    setWindowText(m_fileNameLabel, m_dirFileMsgColor);
    m_statusMsgGroup->setOtherHoverColor(m_unsyncHoverColor);
}

void ZDrovTabFilePane::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const QRect r = rect();
    // Only the top and bottom follow the message group; the sides come from the pane, so the frame
    // also encloses the status icon. In a pane 320 wide, with the group at y 100 and 40 high, the
    // frame runs from 16 to 303 across and from 93 to 144 down.
    QRect frame = m_statusMsgGroup->geometry();
    frame.setLeft(r.left() + FrameInset);
    frame.setRight(r.right() - FrameInset);
    frame.setTop(frame.top() - FrameAbove);
    frame.setBottom(frame.bottom() + FrameBelow);

    const bool warning = m_msgFrameLevel == filepane::WarningFrame;
    // A hidden group keeps its last geometry, so without the visibility test a frame could be
    // drawn around nothing.
    if ((warning || m_msgFrameLevel == filepane::ErrorFrame) && m_statusMsgGroup->isVisible()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(warning ? m_warningBorderColor : m_errorBorderColor);
        painter.setBrush(warning ? m_warningBgColor : m_errorBgColor);
        painter.drawRoundedRect(frame, FrameRadius, FrameRadius);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    // An empty page of the band has nothing to set apart.
    if (m_pageStack->isVisible() && m_pageStack->currentIndex() != EmptyPage)
        paintFoot(painter);
}

void ZDrovTabFilePane::paintFoot(QPainter &painter) const
{
    // The pane fills its card, whose border and round corners the hosting pane draws: the band lies inside them.
    const int border =
        ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(m_themeGroup, ZDrawHelper::Prop_BorderWidth, 1));
    // The inner curve is the outer radius less the border: 4 and 1 give 3. A square card would
    // give 0 less 1, which qMax holds at 0.
    const int radius = qMax(
        0, ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(m_themeGroup, ZDrawHelper::Prop_BorderRadius, 0)) - border);
    // Converted to QRectF first, because its right and bottom are the true edges, while those of a
    // QRect lie one pixel short. A 320 by 200 pane with border 1 gives 1 to 319 across and 1 to
    // 199 down.
    const QRectF inside = QRectF(rect()).adjusted(border, border, -border, -border);
    const qreal top = m_pageStack->geometry().top();
    QPainterPath card;
    card.addRoundedRect(inside, radius, radius);
    QPainterPath foot;
    // Runs from the top of the stack to the card's inner bottom: with the top at 160 and the
    // bottom at 199 it is 39 high. It spans the full inner width, past the layout's side margins.
    foot.addRect(QRectF(inside.left(), top, inside.width(), inside.bottom() - top));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Intersecting the two shapes rounds the band's lower corners like the card's and keeps its
    // upper edge straight, as long as that edge lies below the card's upper curves.
    painter.fillPath(card.intersected(foot), m_stackWidgetBgColor);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Drawn after the fill, which would otherwise cover it, and without antialiasing so that the
    // line stays sharp.
    painter.setPen(m_stackWidgetBorderColor);
    painter.drawLine(QPointF(inside.left(), top), QPointF(inside.right(), top));
    painter.restore();
}
