#include "zdrovupgradebtnpoppanel.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/urlutils.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/followedlinks.h"
#include "dozovov/widgets/plainautotext.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zlitecheckbox.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "dozovov/widgets/zlitecontentlabel.h"
#include "dozovov/widgets/zlitelabel.h"
#include "dozovov/widgets/zliteprogressbar.h"
#include "dozovov/widgets/zlitescrollbar.h"
#include "mainwindow/zdrovmainwindow.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "util/account/cloudfolders.h"
#include "util/settings/log.h"
#include "util/widgets/remindertip.h"
#include "zrt/product.h"
#include "zrt/settings.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <algorithm>

namespace {

/// \a text with a word joiner wherever a line could otherwise break inside it.
QString unbreakable(const QString &text)
{
    static const QChar WordJoiner(0x2060);
    QString joined;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    int from = 0;
    for (int at = lines.toNextBoundary(); at > 0 && at < text.size(); at = lines.toNextBoundary()) {
        joined += text.mid(from, at - from) + WordJoiner;
        from = at;
    }
    return joined + text.mid(from);
}

constexpr int PanelWidth = 320;
constexpr int MaximumPanelWidth = 650;
constexpr int PageMargin = 16;
constexpr int TitleHeight = 24;
constexpr int TitleGap = 12;
constexpr int ButtonGap = 10;
constexpr int ButtonHeight = 30;
constexpr int ButtonSpacing = 14;
constexpr int TextWidth = 288;
constexpr int MaximumPageHeight = 300;
constexpr int MinimumScrollHeight = 60;
constexpr int LeftButtonTextWidth = 186;
constexpr int AutoHideMs = 5000;
constexpr int BoldWeight = 63;
constexpr int DefaultFontSize = 13;
constexpr int TextLineSpacing = 4;
constexpr int ScrollBarThickness = 6;
constexpr int ProgressThickness = 6;
constexpr int ProgressColumnRightMargin = 11;
/// The least room between the panel and the edges of its window, where its border would merge with the window's.
constexpr int WindowEdgeMargin = 8;
constexpr char CloseIcon[] =
    "dialogbox_close_s_16;dialogbox_close_s_16;dialogbox_close_s_16;dialogbox_close_s_16_disable;";

// The state that the button takes with each page, and the size that a page asks for.
struct PageTraits
{
    UpgradePageType page;
    UpdateStatus status;
    QSize preferredSize;
};
const PageTraits PageTable[] = {
    {UpgradePageMain, UpdateStatusNormal, {320, 134}},
    {UpgradePageSuccess, UpdateStatusInstalled, {320, 90}},
    {UpgradePageFailed, UpdateStatusFailed, {320, 154}},
    {UpgradePageDownloading, UpdateStatusDownloading, {}},
    {UpgradePageUpdating, UpdateStatusInstalling, {}},
    {UpgradePagePreUpdateSuccess, UpdateStatusPreUpdateInstalled, {}},
};

const PageTraits *traitsOf(int page)
{
    for (const PageTraits &traits : PageTable) {
        if (traits.page == page)
            return &traits;
    }
    return nullptr;
}

// The error details that the updater reports, by the number that the failed page and the statistics use.
struct ErrorDetail
{
    const char *word;
    int number;
};
constexpr ErrorDetail ErrorDetails[] = {
    {"downloadfail", 1}, {"installfail", 2}, {"envlimit", 3}, {"neterror", 4}, {"notenoughspace", 5},
};
// Failures that a retry cannot cure, as fetching and installing again meets the same package or the same
// installation: the page says what is wrong in place of asking for a retry, and offers none. Only "envlimit" has a
// number of its own.
// The headline goes above a reason of the updater's, which says the rest.
struct FinalFailure
{
    const char *word;
    const char *text;
    const char *headline;
};
constexpr FinalFailure FinalFailures[] = {
    // A package that is not signed by a key that this installation trusts.
    {"untrusted", QT_TRANSLATE_NOOP("ZDrovUpgradeBtnPopPanel", "The package is not trusted, so it was not installed."),
     QT_TRANSLATE_NOOP("ZDrovUpgradeBtnPopPanel", "The package is not trusted.")},
    // A signed package that holds what may not be installed: an entry outside its folder, another version, none.
    {"badpackage", QT_TRANSLATE_NOOP("ZDrovUpgradeBtnPopPanel", "The package is faulty, so it was not installed."),
     QT_TRANSLATE_NOOP("ZDrovUpgradeBtnPopPanel", "The package is faulty.")},
    // An installation that is not laid out for updates.
    {"envlimit", QT_TRANSLATE_NOOP("ZDrovUpgradeBtnPopPanel", "This installation cannot be updated."),
     QT_TRANSLATE_NOOP("ZDrovUpgradeBtnPopPanel", "This installation cannot be updated.")},
    // No feed is set: nothing names a place that updates come from.
    {"nofeed", QT_TRANSLATE_NOOP("ZDrovUpgradeBtnPopPanel", "This installation names no place that updates come from."),
     QT_TRANSLATE_NOOP("ZDrovUpgradeBtnPopPanel", "This installation names no place that updates come from.")},
};

const FinalFailure *finalFailure(const QString &detail)
{
    for (const FinalFailure &failure : FinalFailures) {
        if (detail.compare(QLatin1String(failure.word), Qt::CaseInsensitive) == 0)
            return &failure;
    }
    return nullptr;
}

int scaled(int length)
{
    return ZLiteStyle::scaled(length);
}

ZDrovArdoUpdateProxy *proxy()
{
    return ZDrovArdoUpdateProxy::instance();
}

bool isOptimized()
{
    ZDrovArdoUpdateProxy *updates = proxy();
    return updates && updates->isUpgradeOptimize();
}

void setSpyName(QWidget *widget, const char *name)
{
    widget->setProperty(ZLiteUi::Prop_QtSpyName, QLatin1String(name));
}

/// A page's row of buttons, below what the page says and apart from it by the gap that every page keeps there, also
/// where the page has no room to spare.
QHBoxLayout *addButtonRow(QVBoxLayout *column)
{
    column->addSpacing(scaled(ButtonGap));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(scaled(ButtonSpacing));
    column->addLayout(row);
    return row;
}

QWidget *newPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setAttribute(Qt::WA_TranslucentBackground);
    page->setContentsMargins(0, 0, 0, 0);
    return page;
}

} // namespace

int ZDrovUpgradeBtnPopPanel::errorDetailNumber(const QString &detail)
{
    const QString word = detail.toLower();
    for (const ErrorDetail &entry : ErrorDetails) {
        if (word == QLatin1String(entry.word))
            return entry.number;
    }
    return 0;
}

QString ZDrovUpgradeBtnPopPanel::failedPageText(const QString &detail)
{
    if (const FinalFailure *failure = finalFailure(detail))
        return tr(failure->text);
    switch (errorDetailNumber(detail)) {
    case 1:
        return tr("Download Failed.Please retry.");
    case 2:
        return tr("Installation Failed. Please retry.");
    case 4:
        return tr("Download Failed.Please check your network and retry.");
    case 5:
        return tr("Installation Failed. Please free up space on your computer and retry.");
    default:
        return tr("Upgrade Failed.Please retry.");
    }
}

bool ZDrovUpgradeBtnPopPanel::retryCanHelp(const QString &detail)
{
    return !finalFailure(detail);
}

bool ZDrovUpgradeBtnPopPanel::packageWasRefused(const QString &detail)
{
    return detail.compare(QLatin1String("untrusted"), Qt::CaseInsensitive) == 0
           || detail.compare(QLatin1String("badpackage"), Qt::CaseInsensitive) == 0;
}

ZDrovUpgradeBtnPopPanel::ZDrovUpgradeBtnPopPanel(QWidget *parent, UpgradePopSource source, Qt::WindowFlags flags)
    : ZLitePopupWidget(parent, flags)
    , m_source(source)
{
    buildPagesOnce();
    applyThemeClass(QStringLiteral("ZDrovUpgradeBtnPopPanel"));
    // A click into the panel must not take the activation from its main window, whose deactivation hides it.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater, Qt::DirectConnection);
    // It stands beside its button, which Tab reaches it from while it is the user's.
    ZReminderTip::offer(this, [this]() -> QWidget * { return anchor(); });
    ZReminderTip::setReachedByTab(this, m_takesKeyboard);
}

ZDrovUpgradeBtnPopPanel::~ZDrovUpgradeBtnPopPanel()
{
    // A panel that goes while it is up lets the keyboard go with it.
    returnKeyboard();
}

void ZDrovUpgradeBtnPopPanel::init()
{
    buildPagesOnce();
}

void ZDrovUpgradeBtnPopPanel::buildPagesOnce()
{
    if (m_pagesBuilt)
        return;
    m_pagesBuilt = true;
    setContentsMargins(0, 0, 0, 0);
    if (ZDrovArdoUpdateProxy *updates = proxy()) {
        m_contents = updates->getPopPanelContentByLantrel();
        setArrowVisible(updates->isUpgradeOptimize());
    }
    fillContents();
    buildPages();
}

void ZDrovUpgradeBtnPopPanel::fillContents()
{
    const bool optimized = isOptimized();
    // The notice of the update feed, which names the version on offer.
    ZUpgradeBtnPopContent notice;
    const QString stored = zrt::ZCommonSettings().value(QStringLiteral("updateinfo/Pop/PopContent")).toString();
    if (!stored.isEmpty()) {
        QByteArray bytes = stored.toUtf8();
        bytes.replace('_', '+').replace('-', '/').replace('.', '=');
        const QJsonObject object = JsonHelper::convertStringToQJson(QString::fromUtf8(QByteArray::fromBase64(bytes)));
        notice.title = object.value("title").toString();
        notice.content = object.value("content").toString();
        notice.rightButton = object.value("buttonContent").toString();
    }
    if (!optimized) {
        notice.leftButton = tr("future autoupdate");
        m_contents.insert(UpgradePageMain, notice);
    } else {
        // The optimised panel is the usual one, and its texts come from the remote configuration, which knows nothing
        // of the installation's own update feed. The feed's notice, which names the version on offer (its title is
        // the version when the feed gives none), stands in where those texts are missing, so that this panel too says
        // what it offers.
        ZUpgradeBtnPopContent &main = m_contents[UpgradePageMain];
        for (auto [text, fromFeed] : {std::pair{&main.title, &notice.title},
                                      {&main.content, &notice.content},
                                      {&main.rightButton, &notice.rightButton}}) {
            if (text->isEmpty())
                *text = *fromFeed;
        }
    }

    for (const UpgradePageType page : {UpgradePageMain, UpgradePageDownloading, UpgradePageSuccess, UpgradePageFailed,
                                       UpgradePageUpdating, UpgradePagePreUpdateSuccess}) {
        const ZUpgradeBtnPopContent builtIn = builtInContent(page, optimized);
        auto found = m_contents.find(page);
        if (found == m_contents.end()) {
            m_contents.insert(page, builtIn);
            continue;
        }
        for (auto [text, fallback] : {std::pair{&found->title, &builtIn.title},
                                      {&found->content, &builtIn.content},
                                      {&found->leftButton, &builtIn.leftButton},
                                      {&found->rightButton, &builtIn.rightButton}}) {
            if (text->isEmpty())
                *text = *fallback;
        }
    }
}

ZUpgradeBtnPopContent ZDrovUpgradeBtnPopPanel::builtInContent(UpgradePageType page, bool optimized)
{
    switch (page) {
    case UpgradePageMain:
        if (optimized)
            return {tr("Update Available"),
                    tr("The new version has been launched,update for a fresh office experience!"),
                    tr("Background Update"), tr("Update Now")};
        return {tr("A new version has been released"),
                tr("The new Ardo version is ready. Click to restart the upgrade now."), tr("future autoupdate"),
                tr("Restart using the new version")};
    case UpgradePageSuccess:
    case UpgradePagePreUpdateSuccess:
        if (optimized)
            return {page == UpgradePageSuccess ? tr("New Version Installed") : tr("Update Available"),
                    tr("New version installed,restart to use new Ardo."), tr("Auto Update"), tr("Restart")};
        return {tr("The new version is installed"), tr("Restart Ardo to use the new version"), tr("future autoupdate"),
                tr("Restart Ardo to use the new version")};
    case UpgradePageFailed: {
        if (optimized)
            return {tr("Upgrade Failed"), tr("Download Failed.Please check your network and retry."), {}, tr("Retry")};
        const QString home = domainUrlForKey(QStringLiteral("home"));
        const QString link = QStringLiteral("<a href=\"%1\">%2</a>").arg(home, dozovov::getDomainFromUrl(home));
        return {tr("Failed to install the new version"),
                tr("An exception occurred when installing the new Ardo version, you can click retry or go to") + link
                    + tr("to download it."),
                {},
                tr("Retry")};
    }
    case UpgradePageDownloading:
        return {tr("Ardo Updating"), tr("New version downloading..."), {}, {}};
    case UpgradePageUpdating:
        return {tr("Ardo Updating"), tr("New version installing..."), {}, {}};
    }
    return {};
}

ZUpgradeBtnPopContent ZDrovUpgradeBtnPopPanel::pageContent(UpgradePageType page) const
{
    return m_contents.value(page);
}

QWidget *ZDrovUpgradeBtnPopPanel::pageWidget(UpgradePageType page) const
{
    switch (page) {
    case UpgradePageMain:
        return m_mainPage;
    case UpgradePageSuccess:
        return m_successPage;
    case UpgradePageFailed:
        return m_failedPage;
    case UpgradePageDownloading:
        return m_downloadingPage;
    case UpgradePageUpdating:
        return m_updatingPage;
    case UpgradePagePreUpdateSuccess:
        return m_preUpdateSuccessPage;
    }
    return nullptr;
}

QWidget *ZDrovUpgradeBtnPopPanel::createTitleBar(QWidget *page, UpgradePageType type, const char *closeName,
                                                 const QString &iconName)
{
    auto *bar = new QWidget(page);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *title = new ZLiteContentLabel(m_contents.value(type).title, bar);
    title->textLabel()->setTextFormat(Qt::PlainText);
    title->applyThemeClass(QStringLiteral("ZDrovUpgradeBtnPopPanel_title"));
    title->setFixedHeight(scaled(TitleHeight));
    QFont font = title->textLabel()->font();
    font.setBold(true);
    font.setWeight(BoldWeight);
    title->textLabel()->setFont(font);
    if (!iconName.isEmpty())
        title->setIcon(ZDrawHelper::loadIcon(iconName, title), ZLiteStyle::dpiScaledSize(16, 16));

    auto *close = new ZLiteCloseButton(bar);
    close->setFixedSize(ZLiteStyle::dpiScaledSize(20, 20));
    close->setIcon(ZDrawHelper::loadIcon(QLatin1String(CloseIcon), close));
    close->setIconSize(ZLiteStyle::dpiScaledSize(16, 16));
    setSpyName(close, closeName);
    connect(close, &QAbstractButton::clicked, this, &ZDrovUpgradeBtnPopPanel::onCloseWidget);

    row->addWidget(title);
    row->addStretch();
    row->addWidget(close);
    return bar;
}

ZLiteLabel *ZDrovUpgradeBtnPopPanel::createTextLabel(QWidget *page, UpgradePageType type)
{
    auto *label = new ZLiteLabel(m_contents.value(type).content, page);
    // The notice's text comes with the update; only the failure's own text holds a link.
    label->setTextFormat(type == UpgradePageFailed ? Qt::AutoText : Qt::PlainText);
    label->applyThemeClass(QStringLiteral("ZDrovUpgradeBtnPopPanel"));
    label->setWordWrap(true);
    if (isOptimized()) {
        QFont font = label->font();
        const int size = ZDrawHelper::getHintFromTheme(QStringLiteral("CommonHint"),
                                                       QStringLiteral("kd-font-size-test"), DefaultFontSize);
        font.setPixelSize(int(ZLiteStyle::uiFontDpiScaled(size)));
        label->setFont(font);
        label->setLineSpacing(scaled(TextLineSpacing));
    }
    return label;
}

QScrollArea *ZDrovUpgradeBtnPopPanel::createScrollArea(QWidget *page, ZLiteLabel *label)
{
    auto *area = new QScrollArea(page);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setFrameShape(QFrame::NoFrame);
    area->setContentsMargins(0, 0, 0, 0);
    area->setAttribute(Qt::WA_TranslucentBackground);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    area->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *bar = new ZLiteScrollBar(Qt::Vertical, area);
    bar->setProperty("ScrollBarOverlap", true);
    bar->setStepButtonsVisible(false);
    bar->setBackgroundFill(false);
    bar->setThickness(scaled(ScrollBarThickness));
    area->setVerticalScrollBar(bar);

    label->setFixedWidth(scaled(TextWidth));
    const int natural = label->heightForWidth(scaled(TextWidth));
    const int height = natural > 0 ? natural : label->sizeHint().height();
    label->setMinimumHeight(height);
    area->setWidget(label);
    const int reserved = scaled(32 + TitleHeight + TitleGap + ButtonGap + ButtonHeight);
    const int available = qMax(scaled(MinimumScrollHeight), page->maximumHeight() - reserved);
    area->setFixedHeight(qMin(height, available));
    return area;
}

ZLiteButton *ZDrovUpgradeBtnPopPanel::createMajorButton(QWidget *page, const QString &text, const char *spyName)
{
    auto *button = new ZLiteButton(page);
    button->applyThemeClass(QLatin1String(ZLiteButton::MajorThemeClass));
    button->setFixedHeight(scaled(ButtonHeight));
    button->setText(text);
    setSpyName(button, spyName);
    return button;
}

ZLiteCheckBox *ZDrovUpgradeBtnPopPanel::createCheckBox(QWidget *page, const QString &text)
{
    auto *box = new ZLiteCheckBox(text, page);
    box->setSpacing(scaled(4));
    setSpyName(box, "ZDrovUpgradeBtnPopPanel_main_autoUpdateCheckBox");
    connect(box, &QCheckBox::stateChanged, this, &ZDrovUpgradeBtnPopPanel::onCheckBoxStateChanged);
    return box;
}

QWidget *ZDrovUpgradeBtnPopPanel::buildMainPage()
{
    const bool optimized = isOptimized();
    const ZUpgradeBtnPopContent content = m_contents.value(UpgradePageMain);
    QWidget *page = newPage(m_pageStack);
    page->setMinimumSize(ZLiteStyle::dpiScaledSize(PanelWidth, 136));
    page->setMaximumHeight(scaled(MaximumPageHeight));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(ZLiteStyle::dpiScaledMargins(PageMargin, PageMargin, PageMargin, PageMargin));
    column->setSpacing(0);
    column->addWidget(createTitleBar(page, UpgradePageMain, "ZDrovUpgradeBtnPopPanel_main_closeBtn", {}));
    column->addSpacing(scaled(TitleGap));
    ZLiteLabel *label = createTextLabel(page, UpgradePageMain);
    if (optimized) {
        column->addWidget(createScrollArea(page, label));
    } else {
        label->setMinimumSize(ZLiteStyle::dpiScaledSize(TextWidth, 20));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        column->addWidget(label);
    }
    QHBoxLayout *row = addButtonRow(column);
    ZLiteButton *restart = createMajorButton(page, content.rightButton, "ZDrovUpgradeBtnPopPanel_main_restartBtn");
    connect(restart, &QAbstractButton::clicked, this, &ZDrovUpgradeBtnPopPanel::onRestartBtn);
    if (optimized) {
        row->addStretch();
        ZDrovArdoUpdateProxy *updates = proxy();
        if (!zrt::product::isAppStore() && updates && updates->getPageLeftButtonShow(UpgradePageMain)) {
            m_nextTimeButton = new ZLiteButton(page);
            m_nextTimeButton->applyThemeClass(QLatin1String(ZLiteButton::AssistThemeClass));
            m_nextTimeButton->setFixedHeight(scaled(ButtonHeight));
            const QString elided = m_nextTimeButton->fontMetrics().elidedText(content.leftButton, Qt::ElideRight,
                                                                              scaled(LeftButtonTextWidth));
            m_nextTimeButton->setText(elided);
            // The remote configuration's text is told in full as it reads, even where it looks like markup.
            if (elided != content.leftButton)
                m_nextTimeButton->setToolTip(dozovov::plainAutoText(content.leftButton));
            setSpyName(m_nextTimeButton, "ZDrovUpgradeBtnPopPanel_main_nextTimeBtn");
            connect(m_nextTimeButton, &QAbstractButton::clicked, this, &ZDrovUpgradeBtnPopPanel::onNextOpenAutoUpdate);
            row->addWidget(m_nextTimeButton);
        }
        row->addWidget(restart);
    } else {
        row->addWidget(createCheckBox(page, content.leftButton));
        row->addStretch();
        row->addWidget(restart);
    }
    return page;
}

QWidget *ZDrovUpgradeBtnPopPanel::buildSuccessPage(UpgradePageType type)
{
    const bool optimized = isOptimized();
    const ZUpgradeBtnPopContent content = m_contents.value(type);
    QWidget *page = newPage(m_pageStack);
    page->setMinimumSize(optimized ? ZLiteStyle::dpiScaledSize(PanelWidth, 136)
                                   : ZLiteStyle::dpiScaledSize(PanelWidth, 90));
    page->setMaximumHeight(scaled(MaximumPageHeight));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(ZLiteStyle::dpiScaledMargins(PageMargin, PageMargin, PageMargin, PageMargin));
    column->setSpacing(0);
    column->addWidget(createTitleBar(page, type, "ZDrovUpgradeBtnPopPanel_success_closeBtn",
                                     optimized ? QStringLiteral("Upgrade_Succeed") : QString()));
    column->addSpacing(scaled(TitleGap));
    ZLiteLabel *label = createTextLabel(page, type);
    if (!optimized) {
        column->addWidget(label);
        return page;
    }
    column->addWidget(createScrollArea(page, label));
    QHBoxLayout *row = addButtonRow(column);
    ZDrovArdoUpdateProxy *updates = proxy();
    if (updates && updates->getPageLeftButtonShow(type)) {
        ZLiteCheckBox *box = createCheckBox(page, content.leftButton);
        box->setMinimumSize(ZLiteStyle::dpiScaledSize(100, 20));
        row->addWidget(box);
    }
    row->addStretch();
    ZLiteButton *restart = createMajorButton(page, content.rightButton, "ZDrovUpgradeBtnPopPanel_main_restartBtn");
    connect(restart, &QAbstractButton::clicked, this, &ZDrovUpgradeBtnPopPanel::onRestartByUpdate);
    row->addWidget(restart);
    return page;
}

QWidget *ZDrovUpgradeBtnPopPanel::buildFailedPage()
{
    const bool optimized = isOptimized();
    const ZUpgradeBtnPopContent content = m_contents.value(UpgradePageFailed);
    QWidget *page = newPage(m_pageStack);
    page->setMinimumSize(ZLiteStyle::dpiScaledSize(PanelWidth, optimized ? 136 : 154));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(ZLiteStyle::dpiScaledMargins(PageMargin, PageMargin, PageMargin, PageMargin));
    column->setSpacing(0);
    column->addWidget(createTitleBar(page, UpgradePageFailed, "ZDrovUpgradeBtnPopPanel_failed_closeBtn",
                                     QStringLiteral("Upgrade_Failed")));
    column->addSpacing(scaled(TitleGap));
    ZLiteLabel *label = createTextLabel(page, UpgradePageFailed);
    label->setFixedWidth(scaled(TextWidth));
    label->setMinimumHeight(scaled(20));
    dozovov::openLinksThroughSuite(label);
    column->addWidget(label);
    // Beside the page's text, what the updater said went wrong and what the user can do.
    m_failedReason = new ZLiteLabel(page);
    m_failedReason->applyThemeClass(QStringLiteral("ZDrovUpgradeBtnPopPanel"));
    m_failedReason->setWordWrap(true);
    m_failedReason->setTextFormat(Qt::PlainText);
    m_failedReason->setFixedWidth(scaled(TextWidth));
    m_failedReason->setContentsMargins(0, scaled(TitleGap), 0, 0);
    m_failedReason->setObjectName(QStringLiteral("ZDrovUpgradeBtnPopPanel_failed_reason"));
    m_failedReason->hide();
    column->addWidget(m_failedReason);
    // A page taller than what it says keeps its button at the bottom.
    column->addStretch();
    QHBoxLayout *row = addButtonRow(column);
    row->addStretch();
    m_retryButton = createMajorButton(page, content.rightButton, "ZDrovUpgradeBtnPopPanel_failed_restartBtn");
    connect(m_retryButton, &QAbstractButton::clicked, this, &ZDrovUpgradeBtnPopPanel::onRetryBtn);
    row->addWidget(m_retryButton);
    return page;
}

QWidget *ZDrovUpgradeBtnPopPanel::buildProgressPage(UpgradePageType type, ZLiteProgressBar *&bar)
{
    QWidget *page = newPage(m_pageStack);
    page->setMinimumSize(ZLiteStyle::dpiScaledSize(PanelWidth, 110));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(ZLiteStyle::dpiScaledMargins(PageMargin, PageMargin, 0, PageMargin));
    column->setSpacing(0);
    QWidget *title = createTitleBar(page, type,
                                    type == UpgradePageDownloading ? "ZDrovUpgradeBtnPopPanel_downloading_closeBtn"
                                                                   : "ZDrovUpgradeBtnPopPanel_updating_closeBtn",
                                    {});
    title->layout()->setContentsMargins(0, 0, scaled(PageMargin), 0);
    column->addWidget(title);
    column->addSpacing(scaled(TitleGap));
    auto *progressColumn = new QVBoxLayout;
    progressColumn->setContentsMargins(0, 0, scaled(ProgressColumnRightMargin), 0);
    progressColumn->setSpacing(0);
    ZLiteLabel *label = createTextLabel(page, type);
    label->setMinimumHeight(scaled(20));
    progressColumn->addWidget(label);
    bar = new ZLiteProgressBar(page);
    bar->applyThemeClass(QStringLiteral("ZLiteProgressWidget"));
    bar->setTextVisible(true);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->setThickness(scaled(ProgressThickness));
    bar->setValue(type == UpgradePageDownloading ? 0 : 50);
    progressColumn->addWidget(bar);
    column->addLayout(progressColumn);
    column->addStretch();
    return page;
}

void ZDrovUpgradeBtnPopPanel::buildPages()
{
    m_pageStack = new QStackedWidget(this);
    m_mainPage = buildMainPage();
    m_pageStack->addWidget(m_mainPage);
    if (m_contents.contains(UpgradePageSuccess)) {
        m_successPage = buildSuccessPage(UpgradePageSuccess);
        m_pageStack->addWidget(m_successPage);
    }
    m_failedPage = buildFailedPage();
    m_pageStack->addWidget(m_failedPage);
    if (m_contents.contains(UpgradePagePreUpdateSuccess)) {
        m_preUpdateSuccessPage = buildSuccessPage(UpgradePagePreUpdateSuccess);
        m_pageStack->addWidget(m_preUpdateSuccessPage);
    }
    if (isOptimized()) {
        m_downloadingPage = buildProgressPage(UpgradePageDownloading, m_downloadProgress);
        m_pageStack->addWidget(m_downloadingPage);
        m_updatingPage = buildProgressPage(UpgradePageUpdating, m_installProgress);
        m_pageStack->addWidget(m_updatingPage);
    }
    for (int index = 0; index < m_pageStack->count(); ++index)
        m_pageStack->widget(index)->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_pageStack->setMinimumSize(ZLiteStyle::dpiScaledSize(PanelWidth, 110));
    m_pageStack->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setCurrentUpgradePage(UpgradePageMain);
    setContentWidget(m_pageStack);
}

void ZDrovUpgradeBtnPopPanel::setCurrentUpgradePage(UpgradePageType page)
{
    if (!m_pageStack)
        return;
    if (zrt::product::isAppStore() && page != UpgradePageMain)
        return;
    m_currentPage = page;
    const PageTraits *traits = traitsOf(page);
    QWidget *widget = pageWidget(page);
    if (traits && widget) {
        if (page == UpgradePageFailed && proxy()) {
            const QString detail = proxy()->getUpdateInfo().updateErrorDetail;
            const QString reason = proxy()->getUpdateErrorReasonFromReg();
            if (ZLiteLabel *label = failedPageLabel())
                label->setText(reason.isEmpty() ? failedPageText(detail) : failedPageHeadline(detail, reason));
            if (m_retryButton)
                m_retryButton->setVisible(retryCanHelp(detail));
            if (m_failedReason) {
                m_failedReason->setText(
                    withFolderNames(reason, m_failedReason->fontMetrics(), m_failedReason->contentsRect().width()));
                m_failedReason->setToolTip(dozovov::plainAutoText(reason));
                m_failedReason->setVisible(!reason.isEmpty());
            }
        }
        m_pageStack->setCurrentWidget(widget);
        emit signalUpdateIcon(traits->status);
    }
    sizeCurrentPage(traits ? traits->preferredSize : QSize());
    // A screen reader hears what became of the update, as a mouse user sees it.
    ZReminderTip::retell(this);

    if (page == UpgradePageSuccess || page == UpgradePageFailed) {
        if (ZDrovArdoUpdateProxy *updates = proxy())
            updates->setPreUpdateFlag(false);
        if (!isOptimized())
            hideLater(page);
    }
}

QString ZDrovUpgradeBtnPopPanel::withFolderNames(const QString &text, const QFontMetrics &metrics, int width)
{
    // A path takes lines of its own in a panel this narrow: it shows by its last name, and the tooltip holds it
    // whole. What closes the sentence around it stays.
    static const QString Closing = QStringLiteral(".,:;)");
    const auto closingAt = [](const QString &word) {
        int end = word.size();
        while (end > 1 && Closing.contains(word.at(end - 1)))
            --end;
        return end;
    };
    const QStringList words = text.split(QLatin1Char(' '));
    QStringList shown;
    for (int first = 0; first < words.size(); ++first) {
        const QString &word = words.at(first);
        const int start = word.startsWith(QLatin1Char('(')) ? 1 : 0;
        if (word.mid(start, 1) != QLatin1String("/")) {
            shown << word;
            continue;
        }
        // A name in the path may hold a space: the path goes on over a word that carries on its folders, or with
        // which it names what is there.
        QString path = word.mid(start);
        int last = first;
        while (last + 1 < words.size()) {
            const QString &next = words.at(last + 1);
            if (next.isEmpty() || next.startsWith(QLatin1Char('/')) || next.startsWith(QLatin1String("(/")))
                break;
            const QString longer = path + QLatin1Char(' ') + next;
            const bool carriesOn = next.indexOf(QLatin1Char('/')) > 0 && closingAt(path) == path.size();
            if (!carriesOn && !QFileInfo::exists(longer.left(closingAt(longer))))
                break;
            path = longer;
            ++last;
        }
        const QString after = path.mid(closingAt(path));
        path.truncate(closingAt(path));
        QString name = path.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
        if (name.isEmpty()) {
            shown << words.mid(first, last - first + 1);
            first = last;
            continue;
        }
        // The name stays whole where a line holds it, and on one line with the ellipsis before it.
        static const QString Folders = QStringLiteral("\u2026/");
        const QString before = word.left(start);
        const int room = width - metrics.horizontalAdvance(before + Folders + after);
        if (metrics.horizontalAdvance(name) > room)
            name = metrics.elidedText(name, Qt::ElideMiddle, qMax(room, 0));
        shown << before + unbreakable(Folders + name) + after;
        first = last;
    }
    return shown.join(QLatin1Char(' '));
}

QString ZDrovUpgradeBtnPopPanel::failedPageHeadline(const QString &detail, const QString &reason)
{
    // The reason beside it says what the user can do, and for a refused package that it was not installed, so the
    // headline says only what failed.
    if (const FinalFailure *failure = finalFailure(detail))
        return tr(failure->headline);
    switch (errorDetailNumber(detail)) {
    case 1:
    case 4:
        // The updater gives the same details to a feed that it could not read or reach as to a package, and its
        // reason names the feed: nothing was downloaded then.
        if (reason.startsWith(QLatin1String("The update feed ")))
            return tr("The update feed could not be used.");
        return tr("Download Failed.");
    case 2:
    case 5:
        return tr("Installation Failed.");
    default:
        return tr("Upgrade Failed.");
    }
}

ZLiteLabel *ZDrovUpgradeBtnPopPanel::failedPageLabel() const
{
    if (!m_failedPage)
        return nullptr;
    // The title's own label lies inside the title bar; the page's text is the label directly on the page.
    for (ZLiteLabel *label : m_failedPage->findChildren<ZLiteLabel *>()) {
        if (label->parentWidget() == m_failedPage && label != m_failedReason)
            return label;
    }
    return nullptr;
}

void ZDrovUpgradeBtnPopPanel::hideLater(UpgradePageType page)
{
    QTimer::singleShot(AutoHideMs, this, [this, page] {
        hide();
        writeLogInfo(QStringLiteral("timeout, close page:%1").arg(int(page)),
                     QStringLiteral("ZDrovUpgradeBtnPopPanel::setCurrentUpgradePage"));
    });
}

void ZDrovUpgradeBtnPopPanel::switchPage(UpgradePageType page, const QSize &size)
{
    if (!m_pageStack || zrt::product::isAppStore())
        return;
    m_currentPage = page;
    if (QWidget *widget = pageWidget(page)) {
        m_pageStack->setCurrentWidget(widget);
        if (const PageTraits *traits = traitsOf(page))
            emit signalUpdateIcon(traits->status);
    }
    sizeCurrentPage(size);
    ZReminderTip::retell(this);
}

void ZDrovUpgradeBtnPopPanel::sizeCurrentPage(const QSize &preferred)
{
    QWidget *page = m_pageStack ? m_pageStack->currentWidget() : nullptr;
    if (!page)
        return;
    page->adjustSize();
    const QSize natural = page->size();
    const int preferredWidth = preferred.width() > 0 ? scaled(preferred.width()) : scaled(PanelWidth);
    const int preferredHeight = preferred.height() > 0 ? scaled(preferred.height()) : natural.height();
    if (page->layout())
        page->layout()->activate();
    const int hint = qBound(scaled(PanelWidth), qMax(page->sizeHint().width(), page->minimumSizeHint().width()),
                            scaled(MaximumPanelWidth));
    const int width = std::max({natural.width(), preferredWidth, hint});
    int height = qMax(natural.height(), preferredHeight);

    const int minimumWidth = page->minimumWidth();
    const int maximumWidth = page->maximumWidth();
    page->setFixedWidth(width);
    page->adjustSize();
    height = qMax(height, page->height());
    page->setMinimumWidth(minimumWidth);
    page->setMaximumWidth(maximumWidth);

    m_pageStack->setFixedSize(width, height);
    if (layout())
        layout()->activate();
    adjustSize();
}

void ZDrovUpgradeBtnPopPanel::popup(QWidget *anchor)
{
    m_mouseMovedInside = false;
    ZLitePopupWidget::popup(anchor);
    // A panel that was up already may have come to another window.
    if (isVisible())
        holdKeyboard();
    takeKeysFromAnchor();
    if (m_currentPage == UpgradePageMain && m_nextTimeButton) {
        ZDrovArdoUpdateProxy *updates = proxy();
        m_nextTimeButton->setVisible(updates && updates->isSupportBackgroundUpdate());
    }
    ZDrovApplication *application = drovApp;
    ZDrovMainWindow *window = application ? application->currentDrovMainWindow() : nullptr;
    if (window == m_activeMainWindow)
        return;
    if (m_activeMainWindow)
        disconnect(m_activeMainWindow, &ZDrovMainWindow::sigWindowDeactivate, this, &QWidget::hide);
    if (window)
        connect(window, &ZDrovMainWindow::sigWindowDeactivate, this, &QWidget::hide);
    m_activeMainWindow = window;
}

QPoint ZDrovUpgradeBtnPopPanel::platePosition(const QRect &anchorRect, const QSize &plateSize)
{
    if (m_direction == BelowAnchor) {
        QPoint position = ZLitePopupWidget::platePosition(anchorRect, plateSize);
        const QScreen *screen = QGuiApplication::screenAt(position);
        QRect area = screen ? screen->availableGeometry() : QRect();
        // The panel belongs to the window that it drops from, and is kept inside it as well as on the screen.
        QWidget *window = anchor() ? anchor()->window() : nullptr;
        const QRect windowArea = window ? QRect(window->mapToGlobal(QPoint()), window->size()) : QRect();
        if (window)
            area = area.isValid() ? area.intersected(windowArea) : windowArea;
        const int margin = ZLiteStyle::scaled(WindowEdgeMargin);
        if (area.width() > plateSize.width() + 2 * margin)
            area.adjust(margin, 0, -margin, 0);
        // The panel's right edge then meets the anchor's.
        if (area.isValid() && position.x() + plateSize.width() > area.right() + 1)
            position.setX(anchorRect.right() + 1 - plateSize.width());
        if (area.isValid() && position.x() < area.left())
            position.setX(area.left());
        // The button narrows to a spinner when an update starts, and a panel placed for each width in turn would jump
        // from one side of it to the other between two pages. While its window stands where it stood, the panel
        // keeps the place that it was given as long as it still lies inside and over the whole button.
        if (window && m_placed.window == window && m_placed.windowArea == windowArea) {
            const QRect kept(QPoint(windowArea.left() + m_placed.left, position.y()), plateSize);
            const bool inside = !area.isValid() || (kept.left() >= area.left() && kept.right() <= area.right());
            if (inside && kept.left() <= anchorRect.left() && kept.right() >= anchorRect.right())
                position.setX(kept.left());
        }
        m_placed = {window, windowArea, position.x() - windowArea.left()};
        aimArrow(anchorRect, QRect(position, plateSize));
        return position;
    }
    // Beside the anchor, beginning at its top.
    const QPoint offset = anchorOffset();
    QPoint position(anchorRect.right() + 1 + offset.x(), anchorRect.top() + offset.y());
    if (isRightToLeft())
        position.setX(anchorRect.left() - offset.x() - plateSize.width());
    return position;
}

void ZDrovUpgradeBtnPopPanel::setPopupDirection(PopupDirection direction)
{
    m_direction = direction;
}

UpgradePageType ZDrovUpgradeBtnPopPanel::currentUpgradePage() const
{
    return m_currentPage;
}

void ZDrovUpgradeBtnPopPanel::setSource(UpgradePopSource source)
{
    m_source = source;
}
