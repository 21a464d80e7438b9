#include "zdrovpluginloadwidget.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/services/izfeedbackservice.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/accessibilitybus.h"
#include "update/helper/openurlasync.h"
#include "util/account/cloudfolders.h"
#include "zprogresswidget.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

namespace {

// The dialog follows the display scale only on displays of twice the base density and more.
constexpr double ScaledFromFactor = 2.0;

double lengthS(double length)
{
    return ZLiteStyle::dpi() >= ScaledFromFactor ? ZLiteStyle::dpiScaled(length) : length;
}

int pixelsS(double length)
{
    return int(lengthS(length));
}

QSize sizeS(int width, int height)
{
    return {pixelsS(width), pixelsS(height)};
}

// The shortest decimal form, as style sheets take it.
QString numberS(double length)
{
    return QString::number(lengthS(length), 'g', 10);
}

constexpr char NoBorder[] = "border:none;";
constexpr int CardWidth = 351;
constexpr int CardHeight = 253;
// What the failure's text keeps clear of the card's sides.
constexpr int CardTextMargin = 16;
constexpr int InfoIconSide = 48;
constexpr char CardGlyphColour[] = "#666666";
// The light skin's link colour, and how much of it shows under the pointer and while pressed.
constexpr char CardLinkColour[] = "#3561dd";
constexpr double CardLinkHovered = 0.8;
constexpr double CardLinkPressed = 0.65;
// The component that handles feedback itself.
constexpr char SelfFeedbackSource[] = "pdfco";

// Asked at each use, not kept: an address on this machine holds only while the user's cloud service does.
QString feedbackBaseAddress()
{
    return domainUrlForKey("feedback");
}

QString feedbackAddress()
{
    QString address =
        QStringLiteral("%1product_name=%2&app_name=crash_dialog&app_version=%3&app_type=%4&app_dist=%5&ardoid=")
            .arg(feedbackBaseAddress(), QStringLiteral("PDF合并"), ZDcInfoCDetail::getVersion(),
                 QCoreApplication::applicationName(), ZDcInfoCDetail::getMC());
    if (const ZDrovCloudSvrProxy *service = drovApp ? drovApp->cloudService() : nullptr)
        address += service->queryLoginInfo("userID").toString();
    return address;
}

// The card keeps its own light colours in every skin, so its glyphs take the card's text colour, not the skin's.
QIcon onCard(const QIcon &icon, const QSize &size)
{
    QPixmap pixmap = icon.pixmap(size);
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), QColor(CardGlyphColour));
    painter.end();
    return QIcon(pixmap);
}

// A dark skin's link colour fades on the card, so the link keeps the light skin's in every skin.
void giveCardLinkColours(ZLiteClickableLabel *link)
{
    QPalette palette = link->palette();
    QColor colour(CardLinkColour);
    palette.setColor(QPalette::WindowText, colour);
    colour.setAlphaF(CardLinkHovered);
    palette.setColor(QPalette::Link, colour);
    colour.setAlphaF(CardLinkPressed);
    palette.setColor(QPalette::LinkVisited, colour);
    link->setPalette(palette);
}

bool feedbackDialogWanted()
{
    return zrt::zcmc::boolValue("CommonFeedbackDlg", "show", nullptr);
}

// The face's text as the dialog's title, without the punctuation that joins it to the link.
QString titleOf(const QString &text)
{
    QString title = text.trimmed();
    while (title.endsWith(',') || title.endsWith(QChar(0xFF0C)))
        title.chop(1);
    return title;
}

void centreAll(QBoxLayout *layout, const QList<QWidget *> &widgets)
{
    for (QWidget *widget : widgets)
        layout->addWidget(widget, 0, Qt::AlignCenter);
}

} // namespace

ZDrovPluginLoadWidget::ZDrovPluginLoadWidget(QWidget *parent, const QString &source)
    : QWidget(parent)
    , m_parent(parent)
    , m_source(source)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    // The dialog takes the keyboard, for Escape and the buttons.
    setFocusPolicy(Qt::StrongFocus);

    m_container = new QWidget(this);
    m_container->setObjectName("container");
    m_titleBar = new QWidget(m_container);
    m_titleBar->setStyleSheet(NoBorder);
    m_closeButton = new QPushButton(m_titleBar);
    m_closeButton->setObjectName("closeButton");
    m_closeButton->setIconSize(sizeS(16, 16));
    m_closeButton->setIcon(onCard(ZDrawHelper::loadIcon("close"), m_closeButton->iconSize()));
    m_closeButton->setStyleSheet(NoBorder);
    ZLiteCloseButton::serveAsTitleClose(m_closeButton);
    connect(m_closeButton, &QPushButton::clicked, this, &ZDrovPluginLoadWidget::onClose);
    auto *titleRow = new QHBoxLayout(m_titleBar);
    titleRow->addStretch();
    titleRow->addWidget(m_closeButton);
    m_titleBar->hide();

    buildLoadingPanel();
    buildFailedPanel();
}

void ZDrovPluginLoadWidget::buildLoadingPanel()
{
    m_loadingPanel = new QWidget(m_container);
    m_loadingPanel->setObjectName("loadingPanel");
    m_loadingPanel->setStyleSheet(NoBorder);
    const QString textStyle = QStringLiteral("font-size: %1px;color: #666666;text-align: left;line-height: %2px;")
                                  .arg(numberS(16), numberS(22));
    m_loadingText = tr("loading plugin...");
    auto *title = new QLabel(m_loadingText, m_loadingPanel);
    title->setStyleSheet(textStyle);
    m_progress = new ZProgressWidget(m_loadingPanel);
    m_progress->setAttribute(Qt::WA_TranslucentBackground);
    m_percentLabel = new QLabel(m_loadingPanel);
    m_percentLabel->setObjectName("percentLabel");
    m_percentLabel->setStyleSheet(textStyle);

    auto *column = new QVBoxLayout(m_loadingPanel);
    column->addStretch();
    column->addSpacing(pixelsS(22));
    centreAll(column, {title, m_progress, m_percentLabel});
    column->addStretch();
    m_loadingPanel->hide();
}

void ZDrovPluginLoadWidget::buildFailedPanel()
{
    ZDrawHelper::regCleanSurface(this, {});
    m_failedPanel = new QWidget(m_container);
    m_failedPanel->setObjectName("failedPanel");
    m_failedPanel->setMinimumSize(sizeS(210, 200));
    m_failedPanel->setStyleSheet(NoBorder);

    auto *icon = new QLabel(m_failedPanel);
    icon->setFixedSize(sizeS(190, 110));
    // The themed icon is a glyph, not a picture of the label's shape: it is drawn at a glyph's size in the middle.
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(ZDrawHelper::loadIcon("info_kd").pixmap(sizeS(InfoIconSide, InfoIconSide)));

    auto *textRow = new QWidget(m_failedPanel);
    auto *row = new QBoxLayout(QBoxLayout::LeftToRight, textRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_failedText = tr("Load Plugin Failed,");
    auto *message = new QLabel(m_failedText, textRow);
    message->setStyleSheet(
        QStringLiteral("font-size: %1px;color: #4D4D4D;line-height: %2px;").arg(numberS(14), numberS(24)));
    auto *contact = new ZLiteClickableLabel(tr("Contact Customer Service"), textRow);
    contact->setUnderlineMode(ZLiteClickableLabel::StyleNever);
    contact->applyThemeClass("ZLiteClickableLabel_Protrude", false);
    giveCardLinkColours(contact);
    QFont font = contact->font();
    font.setPixelSize(pixelsS(14));
    contact->setFont(font);
    connect(contact, &ZLiteClickableLabel::labelClicked, this, &ZDrovPluginLoadWidget::on_lbFeedback_linkActivated);
    // A link with nobody behind it is left out; the message then stands alone.
    contact->setVisible(feedbackReachable());
    row->addStretch();
    row->addWidget(message);
    row->addWidget(contact);
    row->addStretch();
    // A translation may need more than the row's width, and then more than the card's: the link goes under the message.
    const int widest = pixelsS(CardWidth - 2 * CardTextMargin);
    if (row->sizeHint().width() > widest) {
        row->setDirection(QBoxLayout::TopToBottom);
        row->setAlignment(message, Qt::AlignHCenter);
        row->setAlignment(contact, Qt::AlignHCenter);
    }
    textRow->setFixedWidth(qBound(pixelsS(190), row->sizeHint().width(), widest));

    m_retryButton = new QPushButton(tr("Retry"), m_failedPanel);
    m_retryButton->setCursor(Qt::PointingHandCursor);
    m_retryButton->setFixedSize(sizeS(90, 30));
    m_retryButton->setStyleSheet(
        QStringLiteral("QPushButton:hover{background-color:#739FEA;border-radius:%1px;}QPushButton:pressed{background-"
                       "color:#4779CD;border-radius:%1px;}QPushButton{font-size:%2px;color:#ffffff;background-color:#"
                       "5087E5; border:none; border-radius:%1px;}")
            .arg(numberS(4), numberS(14)));
    connect(m_retryButton, &QPushButton::clicked, this, &ZDrovPluginLoadWidget::on_retryBtn_click);

    auto *column = new QVBoxLayout(m_failedPanel);
    column->setSpacing(pixelsS(16));
    centreAll(column, {icon, textRow, m_retryButton});
    column->addStretch();
    m_failedPanel->hide();
}

void ZDrovPluginLoadWidget::setVisible(bool visible)
{
    if (!visible) {
        // A dialog serves one load: once hidden it is gone.
        deleteLater();
        QWidget::setVisible(false);
        return;
    }
    if (m_parent) {
        // The dialog is a window of its own, so a page inside a window is taken where it is on the screen.
        const QRect area =
            m_parent->isWindow() ? m_parent->geometry() : QRect(m_parent->mapToGlobal(QPoint(0, 0)), m_parent->size());
        move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
    }
    const bool wasVisible = isVisible();
    QWidget::setVisible(true);
    if (!wasVisible) {
        activateWindow();
        if (!m_failedPanel->isHidden())
            m_retryButton->setFocus(Qt::ActiveWindowFocusReason);
        else
            setFocus(Qt::ActiveWindowFocusReason);
    }
}

void ZDrovPluginLoadWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        onClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ZDrovPluginLoadWidget::feedbackReachable() const
{
    if (feedbackDialogWanted())
        return drovApp && drovApp->feedbackMgr();
    if (m_source == SelfFeedbackSource)
        return true;
    return !feedbackBaseAddress().isEmpty() && zrt::zsafe::ZProcess::checkUrl(feedbackAddress());
}

QSize ZDrovPluginLoadWidget::sizeHint() const
{
    return m_container ? m_container->sizeHint() : QSize(0, 0);
}

void ZDrovPluginLoadWidget::onLoadSuccess()
{
    setVisible(false);
}

void ZDrovPluginLoadWidget::onLoadFailed()
{
    m_loadingShown = false;
    m_failedPanel->show();
    m_loadingPanel->hide();
    m_titleBar->show();
    setWindowTitle(titleOf(m_failedText));
    showPanel(m_failedPanel);
    // The failure takes the place of the wait in a window that may have the keys already: they go to Retry, which
    // Space presses and a screen reader names, and the reader hears what went wrong.
    if (isVisible())
        dozovov::passFocusOn(m_retryButton, Qt::OtherFocusReason);
    os::announce(this, windowTitle());
}

void ZDrovPluginLoadWidget::onLoadProgress(double progress)
{
    if (!m_loadingShown) {
        m_failedPanel->hide();
        m_loadingPanel->show();
        m_titleBar->show();
        setWindowTitle(titleOf(m_loadingText));
        showPanel(m_loadingPanel);
        m_loadingShown = true;
    }
    m_progress->show();
    const int percent = int(progress * 100);
    m_progress->setValue(percent);
    m_percentLabel->setText(QStringLiteral("%1 %").arg(percent));
}

void ZDrovPluginLoadWidget::onClose()
{
    setVisible(false);
    emit onCancelLoad();
}

void ZDrovPluginLoadWidget::showFeedbackDialog()
{
    if (IZFeedbackService *service = drovApp ? drovApp->feedbackMgr() : nullptr) {
        ZFeedbackRequest request;
        request.source = "zdrovane";
        request.kind = 1;
        request.category = 0;
        request.modal = true;
        request.owner = drovApp->currentDrovMainWindow();
        service->show(request);
    }
}

void ZDrovPluginLoadWidget::on_lbFeedback_linkActivated()
{
    if (feedbackDialogWanted()) {
        hide();
        showFeedbackDialog();
        return;
    }
    if (m_source == SelfFeedbackSource) {
        emit feedBack();
        hide();
        return;
    }
    const QString address = feedbackAddress();
    if (!zrt::zsafe::ZProcess::checkUrl(address))
        return;
    if (ZDrovCloudSvrProxy *service = drovApp ? drovApp->cloudService() : nullptr)
        service->asyncCall("openVipAutoLoginUrl", {address}, nullptr, {});
    else
        openUrlAsync(QUrl(address));
    hide();
}

void ZDrovPluginLoadWidget::on_retryBtn_click()
{
    emit onLoadAgain();
}

void ZDrovPluginLoadWidget::showPanel(QWidget *panel)
{
    setFixedSize(sizeS(CardWidth, CardHeight));
    m_container->setMinimumSize(sizeS(CardWidth, CardHeight));
    m_container->setStyleSheet(
        QStringLiteral("QWidget#container{background: #FFFFFF;border: %1px solid rgba(0,0,0,51);border-radius:%2px}")
            .arg(numberS(1), numberS(4)));

    delete m_container->layout();
    auto *column = new QVBoxLayout(m_container);
    column->setContentsMargins(0, 0, 0, 0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, pixelsS(1), 0, 0);
    titleRow->addStretch();
    // The title bar spans the row, so that its close button sits in the top right corner.
    titleRow->addWidget(m_titleBar, 1);
    titleRow->addStretch();
    column->addLayout(titleRow);
    column->addStretch();
    auto *panelRow = new QHBoxLayout;
    panelRow->addStretch();
    panelRow->addWidget(panel);
    panelRow->addStretch();
    column->addLayout(panelRow);
    column->addStretch();
    m_container->resize(size());
    setVisible(true);
}
