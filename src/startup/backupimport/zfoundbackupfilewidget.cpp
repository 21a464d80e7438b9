/*
 * Asks whether the found backup files should be moved and turns the answer into nextStep or
 * closeDlg. The choice lives in one flag, kept current by the radio button that declines, and OK
 * acts on that flag alone. Declining writes a Done record and ends the guide; accepting first
 * compares the free space on the backup folder's volume with the total size that the guide holds.
 * Clicks on OK and on the link are also reported through the guide.
 */
#include "zfoundbackupfilewidget.h"

#include "movebackupinfo.h"
#include "zdesign/zdlink.h"
#include "zdesign/zdradiobutton.h"
#include "zdesign/zdtag.h"
#include "zdrovconfigguiderdlg.h"
#include "zrt/zbackupcenterhelper.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QStorageInfo>

using namespace backupguide;
using Self = ZFoundBackupFileWidget;

namespace {

// The card takes its plate, border and radius from its theme class, which names the palette's bottom background and
// regular line, so that it follows the skin without a style sheet over the design widgets inside it.
class OptionCard : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The object name serves as the theme class here, so the card needs the name that
        // createOptionCard gives it before it is first painted.
        ZDrawHelper::drawBackGround(&painter, rect(), objectName(), nullptr);
    }
};

// The backup folder may not have been made yet.
QStorageInfo volumeOf(const QString &path)
{
    QFileInfo nearest(QFileInfo(path).absoluteFilePath());
    // A folder that does not exist yet will lie on the volume of its nearest existing ancestor:
    // with only D:/Data present, D:/Data/Backup/New is measured at D:/Data.
    while (!nearest.exists() && !nearest.isRoot())
        nearest.setFile(nearest.path());
    return QStorageInfo(nearest.filePath());
}

} // namespace

// Only the guide's mode is read while the page is built. The paths and the total size are read at
// the click, so they may be filled in after construction.
ZFoundBackupFileWidget::ZFoundBackupFileWidget(ZDrovConfigGuiderDlg *guide)
    : QWidget(guide)
    , m_guide(guide)
{
    QBoxLayout *content = spaced(new QVBoxLayout, {}, 12);
    content->addWidget(createParagraph(description(), "configGuiderDlg_foundBackup_desc"));
    content->addWidget(createOptionCard());
    QBoxLayout *column = spaced(new QVBoxLayout(this), {16, 0, 16, 0}, 0);
    column->addLayout(content, 1);

    QBoxLayout *bar = addBottomBar(column, 16);
    auto *link = new zd::ZDLink(tr("View original backup location"));
    link->setHoverCursorMode(true);
    setSpyName(link, "configGuiderDlg_foundBackup_viewPath");
    connect(link, &zd::ZDLink::labelClicked, this, &Self::onOpenOldBackupFilePaths);
    zd::ZDButton *ok = createButton(tr("OK"), zd::ZDButton::Primary, "configGuiderDlg_foundBackup_ok");
    connect(ok, &QAbstractButton::clicked, this, &Self::onBtnClicked);
    bar->addWidget(link, 0, Qt::AlignVCenter);
    bar->addStretch();
    bar->addWidget(ok);
}

QString ZFoundBackupFileWidget::description() const
{
    if (m_guide->isImport())
        return tr("Previous version backup files have been detected. You can import them into the Ardo 2019 guest "
                  "account.Ardo will be temporarily unavailable until the import is complete. Please wait patiently.");
    // The guide knows three sources of a history; for any other it does not say where the files were.
    const int mode = m_guide->mode();
    if (mode < ZDrovConfigGuiderDlg::FromBackupCenter || mode > ZDrovConfigGuiderDlg::FromOtherSource)
        return {};
    return tr("You previously changed the storage location of local backup files.You can migrate the existing backup "
              "files to the new backup location.Ardo will be temporarily unavailable until the migration is complete. "
              "Please wait patiently.");
}

QWidget *ZFoundBackupFileWidget::createOptionCard()
{
    const bool import = m_guide->isImport();
    auto *card = new OptionCard;
    card->setObjectName("migrationBackupOptionCard");

    auto *now = new zd::ZDRadioButton(
        import ? tr("Import backup files immediately") : tr("Migrate backup files immediately"), card);
    now->setChecked(true);
    setSpyName(now, "configGuiderDlg_foundBackup_radioImport");
    auto *tag = new zd::ZDTag(tr("recommend"), card);
    setSpyName(tag, "configGuiderDlg_foundBackup_recommendTag");
    auto *never =
        new zd::ZDRadioButton(import ? tr("Don't show import reminders again and keep the existing backup files.")
                                     : tr("Don't show migration reminders again and keep the existing backup files."),
                              card);
    never->setWordWrap(true);
    setSpyName(never, "configGuiderDlg_foundBackup_radioNotImport");
    // One connection is enough: choosing the first button unchecks this one, which arrives in the
    // slot as false. The exclusion rests on both buttons having the card as their parent.
    connect(never, &QAbstractButton::toggled, this, &Self::onRadioToggled);

    QBoxLayout *row = spaced(new QHBoxLayout, {}, 8);
    row->addWidget(now);
    row->addWidget(tag, 0, Qt::AlignTop);
    row->addStretch();
    QBoxLayout *column = spaced(new QVBoxLayout(card), {16, 14, 16, 14}, 12);
    column->addLayout(row);
    column->addWidget(never);
    return card;
}

void ZFoundBackupFileWidget::onRadioToggled(bool declined)
{
    m_declined = declined;
}

void ZFoundBackupFileWidget::onBtnClicked()
{
    if (m_declined) {
        writeMoveBackupInfo({MoveBackupInfo::Done, {}});
        postAction("radio_nologer");
        emit closeDlg();
    } else {
        startImport();
        // The report follows whatever startImport did, so an accepted move is counted even when it
        // was refused for lack of room.
        postAction("radio_immediately");
    }
}

void ZFoundBackupFileWidget::startImport()
{
    const QString folder = ZBackupCenterHelper::backupPath();
    // For an empty or one-character path neither signal is sent, and the page stays open.
    if (folder.size() < 2)
        return;
    const QStorageInfo volume = volumeOf(folder);
    // The room must exceed the total: with 500 bytes to move, 500 free are refused and 501 pass.
    // An invalid volume counts as having no room, and the message then names the folder instead of
    // the drive.
    if (volume.isValid() && volume.bytesAvailable() > m_guide->moveData().totalSize) {
        emit nextStep();
        return;
    }

    const QString drive = volume.isValid() ? volume.rootPath() : folder;
    QMessageBox box(QMessageBox::Information, tr("important tips"),
                    tr("drive(%1) has insufficient disk space!please clean up you disk").arg(drive));
    // The message carries a path, and plain text keeps angle brackets or ampersands in it from
    // being read as markup.
    box.setTextFormat(Qt::PlainText);
    setSpyName(box.addButton(tr("Ok"), QMessageBox::YesRole), "configGuiderDlg_startImport_okBtn");
    box.exec();
    emit closeDlg();
}

void ZFoundBackupFileWidget::onOpenOldBackupFilePaths()
{
    postAction("open_old_backup");
    openPathsInExplorer(m_guide->moveData().paths);
}

void ZFoundBackupFileWidget::postAction(const QString &action) const
{
    m_guide->postGuideEvent("configguider_backupmigrate", {{"action", action}});
}
