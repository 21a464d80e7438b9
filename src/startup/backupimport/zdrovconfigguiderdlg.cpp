/*
 * Runs the backup guide as a frameless dialog with three stacked pages: files found, files moving,
 * result. init() collects the files and builds the pages, whose signals then either advance the
 * guide by one page or close it. recordResult() stores the outcome that the last title and the
 * click event report. Every close event passes through closeEvent(), where m_closeAllowed tells a
 * guide that may end from one that the user must confirm abandoning.
 */
#include "zdrovconfigguiderdlg.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/widgets/zliteshadowborder.h"
#include "movebackupinfo.h"
#include "os/paths.h"
#include "util/widgets/clearbottomcorners.h"
#include "zdesign/zdesignstyle.h"
#include "zdesign/zdlabel.h"
#include "zfoundbackupfilewidget.h"
#include "zguiderfinishedwidget.h"
#include "zguiderminibutton.h"
#include "zmovebackupfilewidget.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

using namespace backupguide;
using zd::ZDesignStyle;

namespace {

constexpr int Width = 480;
constexpr int CornerRadius = 12;
constexpr int DragStrip = 50;

QColor paletteColor(const char *key)
{
    return ZDrawHelper::getColorFromTheme("CommonThemePalette", key);
}

void forgetOldFolders()
{
    // The application object or its backup manager may be absent; the history is then left alone.
    const ZDrovBackupManager *backups = drovApp ? drovApp->getBackupMgr() : nullptr;
    if (backups && backups->hasOldAutoRecoverPath())
        clearAutoRecoverPathHistory();
}

} // namespace

ZDrovConfigGuiderDlg::ZDrovConfigGuiderDlg(Mode mode, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_mode(mode)
{
    setWindowTitle(tr("Ardo Rizoze"));
    setObjectName("Config Guider");
    setFixedWidth(ZDesignStyle::scaled(Width));
    // paintEvent() checks this attribute before it clears the corners.
    setAttribute(Qt::WA_TranslucentBackground, ZDesignStyle::supportsTranslucentWindows());

    auto *shadow = new ZLiteShadowBorder(this, this, false, 10);
    shadow->setFundamentalStyle(ZLiteShadowBorder::LargeShadow);
    shadow->setRadius(ZDesignStyle::scaled(CornerRadius));
    shadow->setFundamentalShadowColor(paletteColor("zd-box-shadow-extra-large"));
}

// While the guide is still whole: the move's end is recorded through it.
ZDrovConfigGuiderDlg::~ZDrovConfigGuiderDlg()
{
    abandonMove();
}

void ZDrovConfigGuiderDlg::abandonMove()
{
    // Reached from closeEvent() and again from the destructor, so abandon() is also called when
    // the move is already over. Before the pages are built there is nothing to abandon.
    if (auto *moving = m_pages ? qobject_cast<ZMoveBackupFileWidget *>(m_pages->widget(MovingStep)) : nullptr)
        moving->abandon();
}

void ZDrovConfigGuiderDlg::init(const QStringList &oldFolders)
{
    // Collected first, so m_data is filled by the time the pages are made.
    m_data = collectBackupMoveData(oldFolders);
    ensureBuilt();
    postGuideEvent("configguider_show");
}

void ZDrovConfigGuiderDlg::ensureBuilt()
{
    // Both init() and showEvent() call this; m_pages marks that the work is done.
    if (m_pages)
        return;
    auto *found = new ZFoundBackupFileWidget(this);
    auto *moving = new ZMoveBackupFileWidget(this);
    auto *finished = new ZGuiderFinishedWidget(this);
    connect(found, &ZFoundBackupFileWidget::nextStep, this, &ZDrovConfigGuiderDlg::onNextStep);
    connect(found, &ZFoundBackupFileWidget::closeDlg, this, &ZDrovConfigGuiderDlg::onCloseDlg);
    connect(moving, &ZMoveBackupFileWidget::nextStep, this, &ZDrovConfigGuiderDlg::onNextStep);
    connect(finished, &ZGuiderFinishedWidget::closeDlg, this, &ZDrovConfigGuiderDlg::onCloseDlg);

    m_pages = new QStackedWidget;
    // The steps serve as page indexes, so the pages must be added in the order of the steps.
    m_pages->addWidget(found);
    m_pages->addWidget(moving);
    m_pages->addWidget(finished);
    QBoxLayout *column = spaced(new QVBoxLayout(this), {}, 0);
    column->addWidget(createTitleBar());
    column->addWidget(m_pages);
    // Needs the pages and the title bar's widgets, so it comes after both.
    updateStep(FoundStep);
    fitToPage();
}

QWidget *ZDrovConfigGuiderDlg::createTitleBar()
{
    m_titleLabel = new zd::ZDLabel;
    m_titleLabel->setBold(true);
    setSpyName(m_titleLabel, "configGuiderDlg_title");
    m_miniButton = new ZGuiderMiniButton;
    setSpyName(m_miniButton, "configGuiderDlg_minBtn");
    connect(m_miniButton, &ZGuiderMiniButton::clicked, this, &ZDrovConfigGuiderDlg::onMinButtonClick);

    auto *bar = new QWidget;
    bar->setFixedHeight(ZDesignStyle::scaled(44));
    QBoxLayout *row = spaced(new QHBoxLayout(bar), {16, 10, 12, 10}, 12);
    row->addWidget(m_titleLabel, 1);
    row->addWidget(m_miniButton);
    return bar;
}

void ZDrovConfigGuiderDlg::updateStep(int step)
{
    m_pages->setCurrentIndex(step);
    m_titleLabel->setText(titleOf(step));
    // The page's main button takes the keys before the button that tucks the guide away, which may hold them, turns
    // into the title's close button and gives them on.
    giveKeysToPage();
    if (step == FinishedStep)
        m_miniButton->setLook(ZGuiderMiniButton::CloseLook);
}

// The keys of a page that goes would fall to the guide itself, which has no name: they go to the new page's main
// button, or, on a page that has none, to the one that tucks the guide away.
void ZDrovConfigGuiderDlg::giveKeysToPage()
{
    // The fallback for a page without a visible default button.
    QWidget *keys = m_miniButton;
    const QList<QPushButton *> buttons = m_pages->currentWidget()->findChildren<QPushButton *>();
    const auto main = std::find_if(buttons.begin(), buttons.end(), [](const QPushButton *button) {
        return button->isDefault() && button->isVisible();
    });
    if (main != buttons.end())
        keys = *main;
    if (isVisible())
        dozovov::passFocusOn(keys, Qt::OtherFocusReason);
    else
        keys->setFocus(Qt::OtherFocusReason);
}

QString ZDrovConfigGuiderDlg::titleOf(int step) const
{
    if (step == FoundStep)
        return isImport() ? tr("Import Backup Files") : tr("Migrate backup files");
    if (step == MovingStep)
        return isImport() ? tr("Importing Backup Files") : tr("Migrating Backup Files");
    // The title is set when the page changes, so recordResult() has to run before the step to the
    // last page.
    if (m_succeeded)
        return isImport() ? tr("Import Completed") : tr("Migration Completed");
    return isImport() ? tr("Import Failed") : tr("Migration Failed");
}

void ZDrovConfigGuiderDlg::fitToPage()
{
    ensurePolished();
    // Drops the sizes cached for the previous page, which could otherwise decide the new height.
    layout()->invalidate();
    layout()->activate();
    // The width is fixed and paragraphs wrap, so the height has to be worked out for that width.
    resize(width(), layout()->totalHeightForWidth(width()));
}

void ZDrovConfigGuiderDlg::onNextStep()
{
    // A further signal on the last page is ignored, as there is no page after it.
    if (m_pages->currentIndex() == FinishedStep)
        return;
    const QPoint centre = frameGeometry().center();
    updateStep(m_pages->currentIndex() + 1);
    fitToPage();
    // Resizing keeps the top left corner, so the window is moved to keep its centre. If the height
    // shrinks from 300 to 200, the centre rises by 50 and the window moves down by 50.
    move(pos() + centre - frameGeometry().center());
}

void ZDrovConfigGuiderDlg::recordResult(bool succeeded)
{
    m_succeeded = succeeded;
    // The empty appInfo clears the id of the process that started the move.
    writeMoveBackupInfo({succeeded ? MoveBackupInfo::Done : MoveBackupInfo::Failed, {}});
    if (succeeded)
        forgetOldFolders();
}

void ZDrovConfigGuiderDlg::postGuideEvent(const QString &name, ZDcFields fields) const
{
    // The fields are a copy, so the caller's own are not changed.
    fields.insert("type", QString::number(m_mode));
    dozovov::postEvent(name, fields);
}

void ZDrovConfigGuiderDlg::onDeleteOldBackupFiles()
{
    // The indexes are read at the first deletion, and the list is kept for the rest of the
    // process.
    static const QStringList kept = backupIndexedFiles();
    // Paths keep their case here: a.docx and A.docx are two files, and an index that names one spares only that one.
    for (const QString &file : qAsConst(m_data.files)) {
        // Only files that init() collected are candidates, and one that an index names stays.
        if (std::none_of(kept.begin(), kept.end(), [&file](const QString &path) { return os::isSamePath(path, file); }))
            QFile::remove(file);
    }
    forgetOldFolders();
}

void ZDrovConfigGuiderDlg::onCloseDlg()
{
    // Set before close(), or closeEvent() would ask the user to confirm.
    m_closeAllowed = true;
    close();
}

void ZDrovConfigGuiderDlg::onMinButtonClick()
{
    // Until the last page the button only minimizes the guide; there it becomes the close button.
    if (m_pages->currentIndex() != FinishedStep) {
        setWindowState(Qt::WindowMinimized);
        return;
    }
    postGuideEvent("configguider_backupmigrateresult",
                   {{m_succeeded ? "success_result_click" : "fail_result_click", "close"}});
    onCloseDlg();
}

void ZDrovConfigGuiderDlg::closeEvent(QCloseEvent *event)
{
    // Accepted makes runGuide() return true, even if the move failed; false is kept for a guide
    // that was abandoned.
    if (m_closeAllowed)
        done(Accepted);
    else if (confirmAbandon()) {
        // The moving page is told before done() lets exec() return.
        abandonMove();
        done(Rejected);
    } else
        event->ignore();
}

bool ZDrovConfigGuiderDlg::confirmAbandon() const
{
    QMessageBox box(
        QMessageBox::Information, tr("important tips"),
        tr("you are importing backup files,it may cause backup file loss if exit it now.still continue to close it?"));
    QPushButton *yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(tr("No"), QMessageBox::NoRole);
    setSpyName(yes, "configGuiderDlg_closeTip_yesBtn");
    setSpyName(no, "configGuiderDlg_closeTip_noBtn");
    // Enter picks No by default, so continuing to close takes a deliberate choice.
    box.setDefaultButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void ZDrovConfigGuiderDlg::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Escape without a close event, and so without the question in
    // confirmAbandon().
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

void ZDrovConfigGuiderDlg::mousePressEvent(QMouseEvent *event)
{
    const int strip = ZDesignStyle::scaled(DragStrip);
    // The right end is left out, where the title bar has its button. At 100 % and a width of 480
    // the strip covers x from 1 to 429 and y from 1 to 49.
    if (QRect(1, 1, width() - strip - 1, strip - 1).contains(event->pos()))
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
}

void ZDrovConfigGuiderDlg::mouseMoveEvent(QMouseEvent *event)
{
    // The offset exists only after a press inside the strip, so dragging from elsewhere does not
    // move the window.
    if (m_dragOffset && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - *m_dragOffset);
}

void ZDrovConfigGuiderDlg::mouseReleaseEvent(QMouseEvent *)
{
    m_dragOffset.reset();
}

void ZDrovConfigGuiderDlg::showEvent(QShowEvent *event)
{
    // Builds the pages for a guide that is shown without init(); otherwise it does nothing.
    ensureBuilt();
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void ZDrovConfigGuiderDlg::paintEvent(QPaintEvent *)
{
    const int radius = ZDesignStyle::scaled(CornerRadius);
    QPainter painter(this);
    // Clearing pixels makes sense only where the window can be transparent.
    if (testAttribute(Qt::WA_TranslucentBackground))
        clearBottomCorners(&painter, rect(), radius);
    painter.setRenderHint(QPainter::Antialiasing);
    ZDrawHelper::drawBackGroundPlus(&painter, rect(), paletteColor("zd-color-background-plate"),
                                    paletteColor("zd-color-line-regular"), radius);
}
