/*
 * Shows how the move ended, with an icon, a text and two buttons chosen by the guide's result. The
 * page is built once, in its first showEvent, so the result has to be recorded before the page is
 * shown; a later change would leave the text and buttons as they are. Opening a folder leaves the
 * page standing, and closeDlg is sent only by the button that ends the guide. Each click is
 * reported before it is acted on.
 */
#include "zguiderfinishedwidget.h"

#include "dozovov/services/zbackupcentermgr.h"
#include "os/accessibilitybus.h"
#include "zconfigguidersuccessicon.h"
#include "zdesign/zdesignstyle.h"
#include "zdesign/zdlabel.h"
#include "zdrovconfigguiderdlg.h"

#include <QBoxLayout>

using namespace backupguide;
using zd::ZDButton;
using zd::ZDesignStyle;
using Self = ZGuiderFinishedWidget;

// Builds nothing yet: the guide's result starts out as true, so a page built before recordResult
// would announce a success.
ZGuiderFinishedWidget::ZGuiderFinishedWidget(ZDrovConfigGuiderDlg *guide)
    : QWidget(guide)
    , m_guide(guide)
{
}

void ZGuiderFinishedWidget::showEvent(QShowEvent *event)
{
    // initUi installs the layout, so its absence marks the first show. Showing the page again
    // neither rebuilds it nor announces the result twice.
    if (!layout())
        initUi();
    QWidget::showEvent(event);
}

void ZGuiderFinishedWidget::initUi()
{
    QWidget *icon = createIcon();
    // Both icons get the same scaled 84 by 84 box, in which the warning, a 64 by 64 picture, is
    // centred.
    icon->setFixedSize(ZDesignStyle::dpiScaledSize(84, 84));
    zd::ZDLabel *text = createParagraph(resultText(), "configGuiderDlg_finishContent");
    text->setAlignment(Qt::AlignCenter);
    text->setMinimumHeight(ZDesignStyle::scaled(40));

    auto *area = new QWidget;
    area->setMinimumHeight(ZDesignStyle::scaled(132));
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QBoxLayout *content = spaced(new QVBoxLayout(area), {64, 0, 64, 0}, 8);
    content->addWidget(icon, 0, Qt::AlignHCenter);
    content->addWidget(text);
    QBoxLayout *column = spaced(new QVBoxLayout(this), {16, 8, 16, 0}, 12);
    column->addWidget(area, 1);
    addButtons(addBottomBar(column, 8));
    // Now and not from the event loop, because the guide is about to measure the page.
    for (QWidget *child : findChildren<QWidget *>())
        child->show();
    // The page follows the wait for the files, and its text takes no keys: a screen reader hears the result.
    os::announce(text, text->text());
}

QWidget *ZGuiderFinishedWidget::createIcon() const
{
    if (m_guide->succeeded())
        return new ZConfigGuiderSuccessIcon;
    auto *warning = new QLabel;
    warning->setAlignment(Qt::AlignCenter);
    warning->setPixmap(ZDrawHelper::loadIcon("tip_warning_tips_zd").pixmap(ZDesignStyle::dpiScaledSize(64, 64)));
    return warning;
}

// The failure texts tell the user that the copies were removed and the originals kept, so a change
// to how a failed move is undone has to be matched here.
QString ZGuiderFinishedWidget::resultText() const
{
    if (m_guide->succeeded() && m_guide->isImport())
        return tr("Previous version backup files have been successfully imported into the Ardo 2019 guest "
                  "account.\nYou can view and restore them later in the Backup Center.");
    if (m_guide->succeeded())
        return tr("The existing backup files have been migrated to the new backup location.\nYou can view and restore "
                  "them later in the Backup Center.");
    if (m_guide->isImport())
        return tr("Some backup files could not be imported. The copied files have been removed, and your original "
                  "backup files remain unchanged. Please try again later.");
    return tr("Some backup files could not be migrated. The copied files have been removed, and your original backup "
              "files remain unchanged. Please try again later.");
}

void ZGuiderFinishedWidget::addButtons(QBoxLayout *row)
{
    const auto add = [&](const QString &text, ZDButton::ButtonType type, const char *spyName, void (Self::*slot)()) {
        ZDButton *button = createButton(text, type, spyName);
        connect(button, &QAbstractButton::clicked, this, slot);
        row->addWidget(button);
    };
    row->addStretch();
    // After a success the primary button ends the guide; after a failure it opens the old folders,
    // and closing is the secondary choice.
    if (m_guide->succeeded()) {
        add(tr("Open new backup location"), ZDButton::Secondary, "configGuiderDlg_finish_viewBtn",
            &Self::onViewBackupBtnClicked);
        add(tr("Done"), ZDButton::Primary, "configGuiderDlg_finish_doneBtn", &Self::onClose);
    } else {
        add(tr("Close"), ZDButton::Secondary, "configGuiderDlg_finish_closeBtn", &Self::onClose);
        add(tr("Open old backup location"), ZDButton::Primary, "configGuiderDlg_finish_openOldPath",
            &Self::onOpenOldBackupPath);
    }
}

void ZGuiderFinishedWidget::onViewBackupBtnClicked()
{
    postClick("open_new_backup");
    ZBackupCenterMgr::instance()->openBackupDir();
}

void ZGuiderFinishedWidget::onOpenOldBackupPath()
{
    postClick("open_old_backup");
    openPathsInExplorer(m_guide->moveData().paths);
}

void ZGuiderFinishedWidget::onClose()
{
    // Done and Close share this slot and both report finish; postClick tells them apart by the
    // field's name, which depends on the result.
    postClick("finish");
    emit closeDlg();
}

void ZGuiderFinishedWidget::postClick(const QString &click) const
{
    // The misspelt key is the one that the statistics know.
    m_guide->postGuideEvent("configguider_backupmigrateresult",
                            {{m_guide->succeeded() ? "suces_sresult_click" : "fail_result_click", click}});
}
