/*
 * Tells the user that an application did not start and offers ways out of it. The constructor
 * takes the page type from the document page around it and builds title, message and links once,
 * so a later change of the process's stage does not alter them. Two answers shape the content:
 * whether a reinstallation may be offered, and whether the process ever reported a stage. Clicks
 * on the links are counted while the widget lives, and the destructor posts the counts.
 */
#include "zdrovlaunchfailcrashcontentwidget.h"

#include "app/zdrovapplication.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zthemeloader.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "failureactions.h"
#include "failurepage.h"
#include "loadingpage/failurepages.h"
#include "os/programs.h"
#include "update/frontend/zx64upgrademanager.h"
#include "zrt/dirs.h"
#include "zrt/info.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QBoxLayout>

using namespace failurepage;
using Self = ZDrovLaunchFailCrashContentWidget;

namespace {

constexpr char ThemeClass[] = "ZDrovCrashWidget";
constexpr char SecondaryText[] = "text-secondary";
constexpr char SpreadsheetUsageEvent[] = "calq_performance_normalops_info";

// The hint is a size at 100 % and is scaled here: 14 becomes 21 pixels at 150 %.
QFont hintedFont(const char *hint, int defaultSize, bool bold = false)
{
    QFont font;
    font.setPixelSize(ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme("CommonHint", hint, defaultSize)));
    font.setBold(bold);
    return font;
}

QString programOf(int pageType)
{
    // The PDF program takes its file name from the table of programs, the others from their
    // application name. For a type that has no name, only the folder with a trailing slash comes
    // back.
    const QString name =
        pageType == ZDrovPage::pageMarrel ? os::programName(os::Program::Pdf) : applicationName(pageType);
    return zrt::dirs::launchPath() + '/' + name;
}

} // namespace

ZDrovLaunchFailCrashContentWidget::ZDrovLaunchFailCrashContentWidget(QWidget *parent)
    : QWidget(parent)
{
    // The parent is already set by the base class, so the search for the page works here. Without
    // a page the type stays -1.
    if (const ZDrovArdoPage *page = pageOf(this))
        m_pageType = page->type();
    initUi();
}

ZDrovLaunchFailCrashContentWidget::~ZDrovLaunchFailCrashContentWidget()
{
    // The counts are final only now. Both events draw on the stored page type and counters and not
    // on the document page, which may itself be going.
    postUsage();
    postPageEvent("zdrovane_startfailed_show");
}

void ZDrovLaunchFailCrashContentWidget::initUi()
{
    setFixedSize(ZLiteStyle::dpiScaledSize(650, 300));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(ZLiteStyle::scaled(16));
    row->addLayout(pictureColumn("placeholder_errorpage", 100));

    auto *column = new QVBoxLayout;
    // The stretch gives the texts all the width that the picture leaves, and the wrapped labels
    // break their lines to it.
    row->addLayout(column, 1);
    initTitle(column);
    initMessage(column);
    initLinks(column);
    column->addStretch();
}

ZLiteLabel *ZDrovLaunchFailCrashContentWidget::createText(const QString &text, const QString &property,
                                                          const QFont &font)
{
    auto *label = new ZLiteLabel(text, this);
    label->applyThemeClass(ThemeClass);
    label->setCustomTextPropName(property);
    label->setFont(font);
    // Only the title stays on one line, and initTitle() fixes its height to that one line.
    label->setWordWrap(property != ZDrawHelper::Prop_Title);
    return label;
}

void ZDrovLaunchFailCrashContentWidget::initTitle(QBoxLayout *column)
{
    ZLiteLabel *title = createText(tr("Program startup encountered a problem"), ZDrawHelper::Prop_Title,
                                   hintedFont("zd-font-size-xx-large", 24, true));
    title->setFixedHeight(title->fontMetrics().height());
    title->setObjectName(ZDrovFailurePageHeading);
    column->addWidget(title);
}

void ZDrovLaunchFailCrashContentWidget::initMessage(QBoxLayout *column)
{
    // The answer decides the wording, the weight and the colour together: above a reinstall button
    // the message is plain secondary text, while on its own it is bold and in the main text
    // colour.
    const bool reinstall = isShowReinstallEnabled(m_pageType);
    column->addWidget(createText(launchFailMessage(reinstall), reinstall ? SecondaryText : ZDrawHelper::Prop_Text,
                                 hintedFont("zd-font-size-base", 14, !reinstall)));
    if (reinstall)
        initReinstallOffer(column);
}

void ZDrovLaunchFailCrashContentWidget::initReinstallOffer(QBoxLayout *column)
{
    auto *button = new ZLiteButton(this, ZLiteButton::LargeSize);
    button->setText(tr("Reinstall Ardo"));
    button->applyThemeClass(ZLiteButton::MajorThemeClass);
    connect(button, &QAbstractButton::clicked, this, &Self::onReinstallBtnClink);
    // The alignment keeps the button at its own width; without it, the button could be stretched
    // over the column.
    column->addWidget(button, 0, Qt::AlignLeading);

    ZLiteLabel *hint = createText({}, SecondaryText, hintedFont("zd-font-size-sub-base", 13));
    // The link's colour is written into the HTML, so a change of theme has to set the whole text
    // anew. The label is the context of the connection, which therefore ends with it.
    const auto setHint = [hint] {
        // The name is written with its alpha: an opaque 5087E6 becomes "#ff5087e6".
        const QColor link = ZDrawHelper::getColorFromTheme("CommonThemePalette", "zd-color-text-public");
        hint->setText(tr("If you need to process documents urgently, we recommend temporarily using <a href='#' "
                         "style='color:%1; text-decoration:underline;'>Tolvane Docs</a> for online editing.")
                          .arg(link.name(QColor::HexArgb)));
    };
    setHint();
    connect(ZThemeLoader::instance(), &ZThemeLoader::themeChanged, hint, setHint);
    // Tab reaches the link as it reaches the page's buttons, and Enter follows it.
    hint->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(hint, &QLabel::linkActivated, this, &Self::onSuggestionLinkClink);
    column->addWidget(hint);
}

void ZDrovLaunchFailCrashContentWidget::initLinks(QBoxLayout *column)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, ZLiteStyle::scaled(8), 0, 0);
    row->setSpacing(ZLiteStyle::scaled(24));
    // The property selects the link's colour from the theme class; the height is fixed to one line
    // of the link's font.
    const auto add = [&](const QString &text, const char *property, void (Self::*slot)()) {
        ZLiteClickableLabel *link = createLink(this, text, nullptr);
        link->applyThemeClass(ThemeClass);
        link->setCustomTextPropName(property);
        link->setFixedHeight(link->fontMetrics().height());
        connect(link, &ZLiteClickableLabel::labelClicked, this, slot);
        row->addWidget(link);
    };
    // neverStarted() is also true without a page, so the page is asked for separately: the
    // solution link needs both.
    if (pageOf(this) && neverStarted())
        add(tr("View Solution"), "link-primary", &Self::onSolutionLinkClink);
    add(tr("Feedback"), "text-link", &Self::onFeedbackLinkClink);
    row->addStretch();
    column->addLayout(row);
}

bool ZDrovLaunchFailCrashContentWidget::isShowReinstallEnabled(int pageType)
{
    // The option counts as true unless it is set, so on a 64-bit system the offer stands until the
    // configuration turns it off.
    return is64BitSystem() && applicationOption(pageType, "launch_failed_crash_ui/enable_show_reinstall");
}

bool ZDrovLaunchFailCrashContentWidget::neverStarted() const
{
    const ZDrovArdoPage *page = pageOf(this);
    // Without a page nothing is known of the process, and it counts as never started.
    return !page || page->getClientProcessKeyStage() == ClientProcessKeyStage::AppInvalid;
}

QString ZDrovLaunchFailCrashContentWidget::appDisplayName(int pageType)
{
    // The names end in a space because the messages put them right before the next word: "The
    // %1Launcher" becomes "The Writer Launcher", and "The Launcher" for a type without a name. A
    // translation has to keep the space if its message is built that way.
    const QMap<int, QString> names{{ZDrovPage::pageArdo, tr("Writer ")},
                                   {ZDrovPage::pageCalq, tr("Spreadsheet ")},
                                   {ZDrovPage::pageSlyd, tr("Presentation ")},
                                   {ZDrovPage::pageMarrel, tr("PDF ")}};
    return names.value(pageType);
}

QString ZDrovLaunchFailCrashContentWidget::launchFailMessage(bool reinstallOffered) const
{
    // A process that reported a stage gets a text on the runtime environment, which names no
    // application. One that never did gets a text on its launcher, with the name filled in.
    if (!neverStarted()) {
        if (reinstallOffered)
            return tr("The program runtime environment is abnormal and the program cannot start properly. Please click "
                      "the button below to Reinstall Ardo.");
        return tr("The program runtime environment is abnormal and the program cannot start properly. Please visit our "
                  "official website to reinstall Ardo.");
    }

    const QString name = appDisplayName(m_pageType);
    // The <b> tags take effect because a label recognises rich text by itself, as long as its text
    // format is left on automatic.
    if (reinstallOffered)
        return tr("The %1Launcher is damaged, possibly due to a malware infection. <b>Please use antivirus software to "
                  "perform a full system scan first</b>, then click the button below to reinstall Ardo.")
            .arg(name);
    // Reached only when no reinstallation is offered, so the program file is checked just where
    // the result can change the wording.
    if (!zrt::zsafe::ZProcess::checkApplicationSafe(programOf(m_pageType)))
        return tr("The signature of the %1Launcher has expired or been tampered with, causing the program to fail to "
                  "start. Please click 'View Solution' below for assistance.")
            .arg(name);
    return tr("The %1Launcher is damaged and failed to start.Please click the 'View Solution' button below for "
              "assistance.")
        .arg(name);
}

void ZDrovLaunchFailCrashContentWidget::onSolutionLinkClink()
{
    ++m_solutionClicks;
    // For a page type without an application name nothing is opened, yet the click is still
    // counted and posted.
    if (!applicationName(m_pageType).isEmpty())
        openUrlWithAutoLogin(zrt::zcmc::value("AllLaunchFailHelpLink", "url"));
    postPageEvent("zdrovane_startfailed_buttonclick", {{"click", "solution"}});
}

void ZDrovLaunchFailCrashContentWidget::onFeedbackLinkClink()
{
    ++m_feedbackClicks;
    postPageEvent("zdrovane_startfailed_buttonclick", {{"click", "feedback"}});
    openFailureFeedback(this, pageOf(this));
}

void ZDrovLaunchFailCrashContentWidget::onReinstallBtnClink()
{
    // Made at the first click and then kept, so the install signal is connected once however often
    // the button is pressed.
    if (!m_upgradeManager) {
        m_upgradeManager = new ZX64UpgradeManager(this);
        connect(m_upgradeManager, &ZX64UpgradeManager::sigClickedInstall, this, &Self::onConfirmInstallClink);
    }
    m_upgradeManager->popup();
}

void ZDrovLaunchFailCrashContentWidget::onSuggestionLinkClink()
{
    ++m_onlineEditClicks;
    openUrlWithAutoLogin(zrt::zcmc::value("NimbraUrl", "url"));
}

void ZDrovLaunchFailCrashContentWidget::onConfirmInstallClink()
{
    // Runs on the confirmation in the upgrade dialog, not on the page's own button, and posts for
    // the spreadsheet alone.
    if (m_pageType == ZDrovPage::pageCalq)
        dozovov::postEvent(SpreadsheetUsageEvent,
                           {{"string1", "launch_failed_crash_restall"}, {"string2", "reinstall"}});
}

void ZDrovLaunchFailCrashContentWidget::postPageEvent(const QString &name, ZDcFields fields) const
{
    // The fields come by value, so the caller's own are not touched. Entries named "version" or
    // "component" would be replaced here.
    fields.insert("version", zrt::info::version());
    fields.insert("component", applicationName(m_pageType));
    dozovov::postEvent(name, fields);
}

void ZDrovLaunchFailCrashContentWidget::postUsage() const
{
    if (m_pageType != ZDrovPage::pageCalq && m_pageType != ZDrovPage::pageSlyd)
        return;
    // This runs from the destructor, so drovApp is tested before use; without it the preview mode
    // is reported as "false".
    dozovov::postEvent(m_pageType == ZDrovPage::pageCalq ? SpreadsheetUsageEvent : "pcslyd_performance_normalops_info",
                       {{"string1", "launch_failed_crash_ui"},
                        {"number1", QString::number(m_solutionClicks)},
                        {"number2", "0"},
                        {"number3", QString::number(m_feedbackClicks)},
                        {"number4", QString::number(m_onlineEditClicks)},
                        {"isinpreviewmode", drovApp && drovApp->isInPreviewMode() ? "true" : "false"}});
}
