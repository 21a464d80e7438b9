/*
 * Asks whether an HTML file may go to the system browser and reports what the user does with the
 * question. Callers come in through the static confirmOpenWithBrowser, which answers true at once
 * when the prompt is switched off and otherwise runs the dialog modally over a window. The
 * constructor stores the file's details first and then builds title bar, content and buttons from
 * them. The handlers end the dialog or note the checkbox, and their events carry the checkbox
 * state as it is at that moment.
 */
#include "zxhtmlbrowsertipdlg.h"

#include "app/zdrovapplication.h"
#include "dialogparts.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "htmlbrowsertip.h"
#include "mainwindow/open/startpageaccess.h"
#include "mainwindow/zdrovmainwindow.h"
#include "scopeddialog.h"
#include "zdesign/zdcheckbox.h"
#include "zdesign/zdesignstyle.h"

using namespace dialogparts;
using zd::ZDesignStyle;

namespace {
// The dialog is 400 wide and the content has side margins of 16: 400 - 2 * 16 = 368.
constexpr int ContentWidth = 368;
}

ZxHtmlBrowserTipDlg::ZxHtmlBrowserTipDlg(QWidget *parent, const QString &fileName, bool isCloud, const QString &fileId)
    : ZDrovBaseDialog(parent)
    , m_fileName(fileName)
    , m_fileId(fileId)
    , m_isCloudFile(isCloud)
{
    layOutDialog(this, 400, {initTitleBar(), initContent(), initButtons()});
}

bool ZxHtmlBrowserTipDlg::confirmOpenWithBrowser(QObject *context, const QString &fileName, bool isCloud,
                                                 const QString &fileId)
{
    // Stands before the check, so the line is logged with the prompt switched off as well.
    ZxLoggerLite::writeInfo("ZxHtmlBrowserTipDlg::confirmOpenWithBrowser", fileName);
    if (isSkipHtmlBrowserDialogPrompt())
        return true;
    // The cast gives null for a null context as for one of another type; the application's current
    // window then steps in.
    auto *window = qobject_cast<ZDrovMainWindow *>(context);
    if (!window && drovApp)
        window = drovApp->currentDrovMainWindow();
    switchToStartPage(window);
    if (window && !window->isActiveWindow())
        window->showToFront();
    // True comes from the Open button alone; Cancel and the close button both end in reject() and
    // give false.
    return ScopedDialog(new ZxHtmlBrowserTipDlg(window, fileName, isCloud, fileId))->exec() == Accepted;
}

QWidget *ZxHtmlBrowserTipDlg::initTitleBar()
{
    setWindowTitle(tr("Open HTML File"));
    zd::ZDButton *close = iconButton("symbol_cross_two_zd", 24);
    close->setAccessibleName(tr("Close"));
    ZLiteCloseButton::serveAsTitleClose(close);
    connect(close, &QAbstractButton::clicked, this, &ZxHtmlBrowserTipDlg::onClose);
    return titleBar(this, close);
}

QWidget *ZxHtmlBrowserTipDlg::initContent()
{
    zd::ZDLabel *name = paragraph(ContentWidth);
    name->setCustomTextPropName(SecondaryText);
    name->setWrapAnywhere(true);
    name->setText(m_fileName);
    zd::ZDLabel *tip = paragraph(ContentWidth);
    tip->setText(tr("For the best viewing experience, open this file in your system browser."));

    zd::ZDLabel *picture = label();
    picture->setFixedSize(ZDesignStyle::dpiScaledSize(ContentWidth, 150));
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap(QStringLiteral(":pixmap/%1")
                             .arg(ZDrawHelper::isDarkSkin() ? "html_tips_dialog_dark.png" : "html_tips_dialog.png"));
    // Scales to the label's size, already in scaled pixels, so setFixedSize has to come first. A
    // picture of 736 x 200 in a box of 368 x 150 becomes 368 x 100 and is centred.
    picture->setPixmap(pixmap.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    auto *content = new QWidget(this);
    auto *layout = boxLayout(content, QBoxLayout::TopToBottom, {16, 0, 16, 0}, 0);
    layout->addWidget(name);
    layout->addSpacing(ZDesignStyle::scaled(4));
    layout->addWidget(tip);
    layout->addSpacing(ZDesignStyle::scaled(12));
    layout->addWidget(picture);
    fitHeight(name);
    fitHeight(tip);
    return content;
}

QWidget *ZxHtmlBrowserTipDlg::initButtons()
{
    auto *noRemind = new zd::ZDCheckBox(tr("Don't show again"));
    noRemind->setFixedHeight(ZDesignStyle::scaled(28));
    connect(noRemind, &QAbstractButton::toggled, this, &ZxHtmlBrowserTipDlg::onPromptChecked);
    zd::ZDButton *cancel = textButton(tr("Cancel"), zd::ZDButton::Secondary, 70);
    connect(cancel, &QAbstractButton::clicked, this, &ZxHtmlBrowserTipDlg::onCancel);
    zd::ZDButton *open = textButton(tr("Open in Browser"), zd::ZDButton::Primary);
    connect(open, &QAbstractButton::clicked, this, &ZxHtmlBrowserTipDlg::onOpenWithBrowser);

    auto *row = new QWidget(this);
    auto *layout = boxLayout(row, QBoxLayout::LeftToRight, {16, 0, 16, 0}, 8, 60);
    layout->addWidget(noRemind);
    layout->addStretch();
    layout->addWidget(cancel);
    layout->addWidget(open);
    open->setFocus();
    return row;
}

void ZxHtmlBrowserTipDlg::showEvent(QShowEvent *event)
{
    ZDrovBaseDialog::showEvent(event);
    post("show");
}

void ZxHtmlBrowserTipDlg::onCancel()
{
    // Rejecting does not destroy the dialog here: exec() returns after this handler has ended, so
    // the members that post() reads are still there.
    reject();
    post("cancel");
}

void ZxHtmlBrowserTipDlg::onClose()
{
    reject();
    post("close");
}

void ZxHtmlBrowserTipDlg::onPromptChecked(bool checked)
{
    // Stored before posting, so that the event carries the new state: ticking sends "1", unticking
    // "0".
    m_noRemind = checked;
    post("no_remind");
}

void ZxHtmlBrowserTipDlg::onOpenWithBrowser()
{
    // The choice is saved on opening only. Ticking the box and then cancelling leaves the prompt
    // on for the next file.
    if (m_noRemind)
        setSkipHtmlBrowserDialogPrompt();
    accept();
}

void ZxHtmlBrowserTipDlg::post(const QString &operation) const
{
    postHtmlBrowserEvent(operation, m_fileName, m_isCloudFile, m_fileId, {{"no_remind", m_noRemind ? "1" : "0"}});
}
