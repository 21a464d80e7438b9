/*
 * Shows the path of a missing file with links to open its folder, to start a recovery and to view
 * backups. The path in m_filePath is what the rest works from: updateFilePath() takes it from the
 * current document only while it is empty, whereas onSubPageActivated() replaces it for each
 * activated document. updateFilePath() then sets the label, the tooltip and whether the folder
 * link shows. Colours and sizes come from onSkinChanged(), which runs once during construction and
 * again at each change of skin.
 */
#include "zdrovnotfoundfilecenterwidget.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/services/zbackupcentermgr.h"
#include "dozovov/theme/gaussianblur.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "failureactions.h"
#include "failurepage.h"
#include "mainwindow/zdrovmainwindow.h"
#include "style/skin/zdrovskin.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QBoxLayout>

using namespace failurepage;

namespace {

// A length at 100 %, scaled where the path is cut to fit.
constexpr int MaxPathWidth = 800;

// Paths here separate with a slash only; a file at the root has the root as its folder.
QString folderOfPath(const QString &path)
{
    const int slash = path.lastIndexOf('/');
    // "/home/a/x.doc" gives "/home/a". For "/x.doc" the slash is at 0, and keeping at least one
    // character gives "/". A bare name gives an empty string, which hides the folder link.
    return slash < 0 ? QString() : path.left(std::max(slash, 1));
}

} // namespace

ZDrovNotFoundFileCenterWidget::ZDrovNotFoundFileCenterWidget(QWidget *parent)
    : QWidget(parent)
    , m_focusChain(new ZTabFocusChain(this))
    , m_blurPainter(gaussianblur::createFakeGaussianBlurSupport(this))
{
    initUi();
}

// Defined here because the unique_ptr needs the complete blur type to delete it, and the header
// only declares that type.
ZDrovNotFoundFileCenterWidget::~ZDrovNotFoundFileCenterWidget() = default;

void ZDrovNotFoundFileCenterWidget::initUi()
{
    m_titleLabel = new QLabel(tr("File not found"), this);
    m_textLabel = new QLabel(
        tr("The following files may have been moved or deleted by another or you don't have permission to access:"),
        this);
    m_pathLabel = new QLabel(this);
    // The path is shown literally, even when a folder is called something like "<b>".
    m_pathLabel->setTextFormat(Qt::PlainText);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, ZLiteStyle::scaled(20), 0, 0);
    texts->setSpacing(0);
    texts->addWidget(m_titleLabel);
    texts->addSpacing(ZLiteStyle::scaled(12));
    texts->addWidget(m_textLabel);
    texts->addSpacing(ZLiteStyle::scaled(8));
    texts->addWidget(m_pathLabel);
    texts->addSpacing(ZLiteStyle::scaled(24));
    texts->addLayout(createLinkRow());
    texts->addStretch();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(ZLiteStyle::scaled(60));
    row->addLayout(pictureColumn("blank_contents_empty_zd", 220));
    row->addLayout(texts);
    row->addStretch();

    connect(drovApp->drovSkin(), &ZDrovSkin::skinChanged, this, &ZDrovNotFoundFileCenterWidget::onSkinChanged);
    // Gives the labels their first style, so all three must exist by now.
    onSkinChanged();
}

QLayout *ZDrovNotFoundFileCenterWidget::createLinkRow()
{
    using Self = ZDrovNotFoundFileCenterWidget;
    auto *row = new QHBoxLayout;
    row->setContentsMargins({});
    row->setSpacing(ZLiteStyle::scaled(20));
    const auto add = [&](const QString &text, const char *spyName, void (Self::*slot)()) {
        ZLiteClickableLabel *link = createLink(this, text, spyName);
        connect(link, &ZLiteClickableLabel::labelClicked, this, slot);
        row->addWidget(link);
        return link;
    };
    m_openPathLink = add(tr("Open File Path"), "notFoundPage_openOther", &Self::onLbOpenPathClicked);
    // Without this feature m_recoverLink stays null, and the focus chain is handed null in its
    // place.
    if (zrt::zcmc::support("Salvoria"))
        m_recoverLink = add(tr("Try Recover File"), "notFoundPage_recover", &Self::onLbRecoverLinkClicked);
    m_viewBackupLink = add(tr("View Backup"), "notFoundPage_viewBackup", &Self::onLbViewBackupClicked);
    row->addStretch();
    // The chain has the links in the order in which they stand in the row.
    m_focusChain->load({m_openPathLink, m_recoverLink, m_viewBackupLink});
    return row;
}

void ZDrovNotFoundFileCenterWidget::onSkinChanged()
{
    // The numbers are the default colours passed along with each theme property.
    styleLabel(m_titleLabel, themeColor(this, ZDrawHelper::Prop_Title, 0x5087E6), 24);
    styleLabel(m_textLabel, themeColor(this, ZDrawHelper::Prop_Text + "-subtitle", 0x999999), 14);
    styleLabel(m_pathLabel, themeColor(this, ZDrawHelper::Prop_Text + "-content", 0x333333), 14);
}

void ZDrovNotFoundFileCenterWidget::updateFilePath()
{
    if (const ZDrovArdoSubPage *document = currentDocument(pageOf(this)); document && m_filePath.isEmpty())
        m_filePath = document->getRecoverFileId();

    // An empty path or a bare name has no folder that could be opened.
    m_openPathLink->setVisible(!folderOfPath(m_filePath).isEmpty());
    // The label must have its final font before the path is measured, or it would be cut for the
    // wrong width.
    m_pathLabel->ensurePolished();
    // Cutting in the middle keeps the start of the path and the file name in view; the tooltip
    // holds the whole path.
    m_pathLabel->setText(
        m_pathLabel->fontMetrics().elidedText(m_filePath, Qt::ElideMiddle, ZLiteStyle::scaled(MaxPathWidth)));
    // A file name may look like markup; the tooltip shows it as it is.
    m_pathLabel->setToolTip(Qt::mightBeRichText(m_filePath) ? Qt::convertFromPlainText(m_filePath) : m_filePath);
}

void ZDrovNotFoundFileCenterWidget::onSubPageActivated(ZDrovSubPage *subPage)
{
    const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
    if (!document)
        return;
    // Stored even when the label is not refreshed below, so a later updateFilePath() shows this
    // document's path.
    m_filePath = document->getRecoverFileId();
    if (document->property("notFoundDocWhenRecover").toBool())
        updateFilePath();
}

void ZDrovNotFoundFileCenterWidget::onLbOpenPathClicked()
{
    // The folder itself is opened: asking to select it would open the folder above, since the file manager is
    // handed a folder to show and selects nothing in it.
    zrt::zsafe::exploreTo(folderOfPath(m_filePath), false);
}

void ZDrovNotFoundFileCenterWidget::onLbRecoverLinkClicked()
{
    startDataRecovery();
}

void ZDrovNotFoundFileCenterWidget::onLbViewBackupClicked()
{
    // Without a backup manager the click does nothing.
    if (ZDrovBackupManager *backups = drovApp->getBackupMgr())
        backups->openBackupCenter(ZBackupCenterMgr::LocalBackupPage, {{"entry", "drov_notfoundpage"}});
}

void ZDrovNotFoundFileCenterWidget::paintEvent(QPaintEvent *)
{
    // The theme class is the widget's own class name, so renaming the class changes which theme
    // entry is looked up.
    paintBackground(this, metaObject()->className(), m_blurPainter.get());
}
