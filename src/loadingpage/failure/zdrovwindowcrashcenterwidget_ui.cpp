/*
 * Lays out the crash page, words it and paints it. initUi() builds the widgets once, and the other
 * methods only change what it made, so it must run before them. updateTexts() reads the current
 * document and the crash category, picks the message through message() and fileMessage(), and
 * shows or hides the switch, the backup link and the help button to match. Colours and sizes are
 * set apart from the texts, in onSkinChanged(), which initUi() calls last and each change of skin
 * calls again.
 */
#include "zdrovwindowcrashcenterwidget.h"

#include "app/zdrovapplication.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "failureactions.h"
#include "failurepage.h"
#include "loadingpage/failurepages.h"
#include "style/skin/zdrovskin.h"
#include "zdrovcrashpagebutton.h"
#include "zrt/zbackupcenterhelper.h"
#include "zrt/zcmc.h"
#include "zrt/zentrycontrol.h"

#include <QBoxLayout>
#include <QCheckBox>

using namespace failurepage;
using Self = ZDrovWindowCrashCenterWidget;

namespace {

/// The user can switch it on, but not off again.
class OneWaySwitch : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    // A click or key press goes through here, but setChecked() does not, so updateBackupSwitch()
    // can still set either state from code.
    void nextCheckState() override
    {
        if (!isChecked())
            QCheckBox::nextCheckState();
    }
};

// The row has no parent yet; it gets its owner when the caller adds it to another layout or sets
// it on the widget.
QHBoxLayout *createRow(int spacing)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins({});
    row->setSpacing(ZLiteStyle::scaled(spacing));
    return row;
}

} // namespace

// The order matters: the rows fill the members that the focus chain takes, and the closing
// onSkinChanged() uses both labels and the switch without a null check.
void ZDrovWindowCrashCenterWidget::initUi()
{
    // Reload File below recovers the document, so the problem is not called unrecoverable.
    m_titleLabel = new QLabel(tr("We have encountered a problem"), this);
    m_titleLabel->setObjectName(ZDrovFailurePageHeading);
    m_messageLabel = new QLabel(this);
    m_messageLabel->setWordWrap(true);
    // Made before the switch below them, so that Tab reaches the buttons first, as they are seen.
    QLayout *buttons = createButtonRow();
    backupSwitch = new OneWaySwitch(this);
    backupSwitch->setProperty(ZLiteUi::Prop_QtSpyName, "crashPage_checkBox");
    // ClickFocus takes the switch out of the Tab order; it is not in the focus chain loaded below
    // either.
    if (dozovov::isAccessibilityKeyboardEnabled())
        backupSwitch->setFocusPolicy(Qt::ClickFocus);
    // stateChanged also fires when code changes the state, which is why updateBackupSwitch()
    // blocks signals.
    connect(backupSwitch, &QCheckBox::stateChanged, this, &Self::on_backupSwitch_stateChanged);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, ZLiteStyle::scaled(20), 0, 0);
    texts->setSpacing(0);
    texts->addWidget(m_titleLabel);
    texts->addSpacing(ZLiteStyle::scaled(12));
    texts->addWidget(m_messageLabel);
    texts->addSpacing(ZLiteStyle::scaled(24));
    texts->addLayout(buttons);
    texts->addSpacing(ZLiteStyle::scaled(8));
    texts->addWidget(backupSwitch);
    texts->addSpacing(ZLiteStyle::scaled(24));
    texts->addLayout(createLinkRow());
    texts->addStretch();

    QHBoxLayout *row = createRow(60);
    row->addLayout(pictureColumn("placeholder_errorpage", 100));
    row->addLayout(texts);
    row->addStretch();
    setLayout(row);

    // The link members are null until createLinkRow() has run, so the chain can only be loaded
    // after the layout is filled.
    m_focusChain->load({btnOpenFile, lbViewBackup, lbSendReport, lbHelper});
    connect(drovApp->drovSkin(), &ZDrovSkin::skinChanged, this, &Self::onSkinChanged);
    // Gives the labels their first style and the switch its first text; a new check box is
    // unchecked, so it starts with the wording for backup turned off.
    onSkinChanged();
}

QLayout *ZDrovWindowCrashCenterWidget::createButtonRow()
{
    QHBoxLayout *row = createRow(12);
    // The button's parent is the page, not the row, as a layout does not own the widgets in it.
    const auto add = [&](const QString &text, const char *spyName, void (Self::*slot)()) {
        auto *button = new ZDrovCrashPageButton(text, this);
        button->setProperty(ZLiteUi::Prop_QtSpyName, spyName);
        connect(button, &QAbstractButton::clicked, this, slot);
        row->addWidget(button);
        return button;
    };
    btnOpenFile = add(tr("Reload File"), "crashPage_reload", &Self::on_btnOpenFile_Clicked);
    btnHowResolve = add(tr("How Resolve"), "crashPage_resolve", &Self::on_btnHowResolve_Clicked);
    row->addStretch();
    return row;
}

QLayout *ZDrovWindowCrashCenterWidget::createLinkRow()
{
    QHBoxLayout *row = createRow(20);
    const auto add = [&](const QString &text, const char *spyName, void (Self::*slot)()) {
        ZLiteClickableLabel *link = createLink(this, text, spyName);
        // A null slot makes a link that only shows its text, as the email address below does.
        if (slot)
            connect(link, &ZLiteClickableLabel::labelClicked, this, slot);
        row->addWidget(link);
        return link;
    };
    lbViewBackup = add(tr("View Backup"), "crashPage_viewBackup", &Self::on_lbViewBackup_linkActivated);
    lbSendReport = add(tr("Send Error Report"), "crashPage_sendReport", &Self::on_lbSendReport_linkActivated);
    // Without its tool the link would do nothing.
    if (!canSendErrorReport())
        lbSendReport->hide();

    // A configured address replaces the feedback form: the last link then shows the address as
    // plain text, without slot or underline, and the report link is hidden even where its tool is
    // installed.
    if (const QString mail = zrt::zcmc::value("FeedbackMail", "MailAddress"); mail.isEmpty()) {
        lbHelper = add(tr("Feedback"), "crashPage_feedback", &Self::on_lbHelper_linkActivated);
    } else {
        lbSendReport->hide();
        lbHelper = add(tr("Problem Feedback Email: %1").arg(mail), "crashPage_feedback", nullptr);
        lbHelper->setUnderlineMode(ZLiteClickableLabel::StyleNever);
        lbHelper->setHoverCursorMode(false);
    }
    // Either condition hides whichever form of the link was made above. It is hidden and not left
    // out, because initUi() puts lbHelper into the focus chain.
    if (!zrt::zcmc::support("CrashCenterWidgetFeedback")
        || zrt::zentrycontrol::isEntryNeedHide("zdrovane/crashPage/feedbackEntry"))
        lbHelper->hide();

    // Decided once, while the row is built, so m_suggestReinstall must be set before initUi()
    // runs. Where both offers apply the reinstall wins, as it does in message(); both lead to the
    // same slot.
    if (shouldOfferX64Upgrade() || m_suggestReinstall) {
        add(m_suggestReinstall ? QObject::tr("Reinstall Ardo") : tr("Upgrade to 64-bit Version"),
            "crashPage_downloadPacket", &Self::onUpgradeX64Ardo);
        postUpgradeEvent("show", "upgradeX64_show");
    }
    row->addStretch();
    return row;
}

void ZDrovWindowCrashCenterWidget::updateTexts()
{
    // May be null. Then notLanded is false and the backup empty, so the switch shows, the backup
    // link hides and fileMessage() ends at its last text.
    const ZDrovArdoSubPage *document = currentArdoSubPage();
    // A missing noLand reads as 0 and counts as landed; 1 or any other number but 0 means that it
    // is not.
    const bool notLanded = document && document->getClouldFileInfo().value("noLand").toInt() != 0;
    const QString backup = document ? document->recordedBackup() : QString();
    m_messageLabel->setText(message(document, notLanded, backup));
    // The switch depends on notLanded alone, so it shows even when there is no backup to offer
    // yet.
    backupSwitch->setVisible(!notLanded);
    // The backups are offered when they hold this document, as the message then says; an empty folder would be all
    // that the link showed otherwise.
    lbViewBackup->setVisible(!notLanded && !backup.isEmpty());
    // Without a help address for the cause the button would do nothing.
    btnHowResolve->setVisible(m_category.isResolvable() && !m_suggestReinstall && !m_category.helpUrl().isEmpty());
}

// The first cause that applies wins: a suggested reinstall, then the category's own text, then the
// 64-bit upgrade. Only when none of them applies does the message tell what became of the file.
QString ZDrovWindowCrashCenterWidget::message(const ZDrovArdoSubPage *document, bool notLanded, const QString &backup)
{
    // Asked ahead of the early returns, so it runs for every message, even when another text wins.
    // It is not const, so moving it down could change more than the wording.
    const bool upgrade = shouldOfferX64Upgrade();
    if (m_suggestReinstall)
        return QObject::tr("The document was unexpectedly interrupted multiple times while opening. You can try to "
                           "reload for a quick recovery, or reinstall Ardo to fix this issue.");
    if (QString text = m_category.message(); !text.isEmpty())
        return text;
    if (upgrade)
        return tr("Insufficient system memory causes file anomalies. You can solve this by upgrading to a 64-bit "
                  "version or try reloading.");
    return fileMessage(document, notLanded, backup);
}

// What became of the file. The backup folder is named only when it holds the backup that Reload File loads, and then
// with the time of that backup: the document process backs up a moment after the typing, so what was typed in the
// last moment before the crash may not be in it. The user is asked for an error report only where the tool that
// sends one is installed.
QString ZDrovWindowCrashCenterWidget::fileMessage(const ZDrovArdoSubPage *document, bool notLanded,
                                                  const QString &backup) const
{
    // The order of the cases matters: a recorded backup is named even if the document is still
    // dirty, and the loss of changes is told only when there is no backup.
    QString text;
    if (notLanded)
        text = tr("Your files in the cloud will not be lost, don't worry.");
    else if (!backup.isEmpty())
        text = tr("Your file was automatically saved to the backup folder at %1. Reload File brings back this backup; "
                  "changes made after it are not in it.")
                   .arg(ZBackupCenterHelper::backupTimeText(ZBackupCenterHelper::backupTime(backup)));
    else if (document && (document->isDirty() || document->lostUnsavedChanges()))
        text = tr("Your unsaved changes had not been backed up yet and could not be recovered.");
    else
        text = tr("Your file had no unsaved changes, don't worry.");
    // Added as a second line to whichever text was chosen above.
    if (canSendErrorReport())
        text += '\n' + tr("If this error occurs repeatedly, please send us an error report.");
    return text;
}

// Sets picture, colour, wording, state and cursor together, so that they cannot disagree; calling
// it again with the same value only renews the style.
void ZDrovWindowCrashCenterWidget::updateBackupSwitch(bool enabled)
{
    // Without this, setChecked() below would run on_backupSwitch_stateChanged() as if the user had
    // clicked.
    const QSignalBlocker blocker(backupSwitch);
    // arg() fills the lowest number left, not the first in the text: the four sizes become %1 to
    // %4, then the last call sets %5 to the picture and %6 to the colour, although %6 stands near
    // the front.
    backupSwitch->setStyleSheet(
        QStringLiteral("QCheckBox {font-size:%1px;color:%6;font-weight:bold;spacing:%2px;}"
                       "QCheckBox::indicator{width:%3px;height:%4px;image:url(%5);}")
            .arg(ZLiteStyle::scaled(12))
            .arg(ZLiteStyle::scaled(6))
            .arg(ZLiteStyle::scaled(26))
            .arg(ZLiteStyle::scaled(16))
            .arg(enabled ? ":/icons_svg/other/switch_check.svg" : ":/icons_svg/other/switch_uncheck.svg",
                 themeColor(this, ZDrawHelper::Prop_Text + "-content", 0x989898).name()));
    if (enabled)
        backupSwitch->setText(
            tr("Auto Backup enabled; If there is a backup file of this document, the last backup file will be loaded"));
    else
        backupSwitch->setText(tr("It is recommended to turn on automatic backup and retrieve backup documents when "
                                 "Ardo is unexpectedly closed"));
    backupSwitch->setChecked(enabled);
    // Once on, a click does nothing more, so the hand cursor is shown only while it is off.
    backupSwitch->setCursor(enabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// The colours are written into the styles as fixed values, so a new skin shows only once they are
// set again. The switch keeps its state, which is passed back in.
void ZDrovWindowCrashCenterWidget::onSkinChanged()
{
    styleLabel(m_titleLabel, themeColor(this, ZDrawHelper::Prop_Title, 0x5087E6), 24);
    styleLabel(m_messageLabel, themeColor(this, ZDrawHelper::Prop_Text + "-subtitle", 0x9A9A9A), 14);
    updateBackupSwitch(backupSwitch->isChecked());
}

void ZDrovWindowCrashCenterWidget::paintEvent(QPaintEvent *)
{
    // metaObject() is virtual, so a subclass with its own Q_OBJECT would be painted under its own
    // class name.
    paintBackground(this, metaObject()->className(), m_blurPainter.get());
}
