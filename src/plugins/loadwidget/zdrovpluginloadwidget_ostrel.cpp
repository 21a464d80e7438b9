/*
 * Shows the state of one app load as a frameless, window-modal card with a header and two panels,
 * of which one is visible at a time. Each progress report goes through the loading face, a failure
 * through the failed face, and both end in one method that centres and shows the window if it is
 * not visible yet. Colours and texts that depend on the theme are set in one place, run once after
 * the panels exist and again when the skin changes. Success, cancelling and the feedback link all
 * close the window, and closing deletes it.
 */
#include "zdrovpluginloadwidget_ostrel.h"

#include "zdrovpluginloadwidget.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "dozovov/widgets/zlitelabel.h"
#include "os/accessibilitybus.h"
#include "style/skin/zdrovskin.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocumentFragment>

using Self = ZDrovPluginLoadWidget_ostrel;

namespace {

int pixelsD(double length)
{
    return ZLiteStyle::scaled(length);
}

// Style sheets take lengths as text, so a scaled fraction can stay here, where the whole pixels of
// pixelsD would lose it. The 'g' format adds no trailing zeros: 16 gives "16".
QString numberD(double length)
{
    return QString::number(ZLiteStyle::dpiScaled(length), 'g', 10);
}

// The alpha comes first, as style sheets read it: 0x140d0d0d becomes "#140d0d0d". The plain colour
// name would lose the alpha and turn a faint border solid.
QString argb(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

// The type selector reaches the panel's descendants too. Those that need a background, such as the
// bar and the Retry button, get it from their own style sheet, which wins over an ancestor's.
constexpr char PlainPanel[] = "QWidget {background: none; border: none}";
// The room around the card for its shadow, on each side.
constexpr int ShadowRoom = 32;
// The card's corners, which are round only where the window around them can be clear.
constexpr int CardRadius = 12;

} // namespace

ZDrovPluginLoadWidget_ostrel::ZDrovPluginLoadWidget_ostrel(QWidget *parent)
    : QWidget(parent)
    , m_themeClass(QStringLiteral("ZDrovPluginLoadWidget_ostrel"))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    // Without a compositing manager the window's clear parts would show black around the card: the window is then the
    // card alone, without a shadow.
    const bool translucent = ZLiteStyle::supportsTranslucentWindows();
    setAttribute(Qt::WA_TranslucentBackground, translucent);
    // Must be set before the first call of windowLength, which subtracts whatever room is missing.
    m_shadowRoom = translucent ? ShadowRoom : 0;
    // Every close() leads to deletion, so a holder of this widget must not use its pointer after a
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    // The dialog takes the keyboard, for Escape and the buttons.
    setFocusPolicy(Qt::StrongFocus);

    // 504 is the card's 440 plus 32 of shadow room on both sides. Without the shadow, windowLength
    // takes 64 off and the window is exactly as wide as the card.
    setFixedWidth(windowLength(504));
    setContentsMargins(0, 0, 0, 0);
    m_card = new QWidget(this);
    // The style sheet selects the card by this name, which keeps its background, border and radius
    // off the widgets inside it.
    m_card->setObjectName("card");
    m_card->setFixedWidth(pixelsD(440));
    m_card->setContentsMargins(ZLiteStyle::dpiScaledMargins(24, 24, 24, 24));
    m_shadow = new QGraphicsDropShadowEffect(this);
    m_shadow->setBlurRadius(ZLiteStyle::dpiScaled(32));
    m_shadow->setOffset(0, 0);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(ZLiteStyle::dpiScaledMargins(m_shadowRoom, m_shadowRoom, m_shadowRoom, m_shadowRoom));
    outer->addWidget(m_card);
    m_mainLayout = new QVBoxLayout(m_card);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);

    // Each builder appends to the card's layout, so the order of calls is the order from top to
    // bottom. updateStyle uses widgets from all three and has to come last.
    buildHeader();
    buildLoadingPanel();
    buildFailedPanel();
    updateStyle();

    // Without the application object or a skin, the colours stay as the call above set them.
    if (ZDrovSkin *skin = drovApp ? drovApp->drovSkin() : nullptr)
        connect(skin, &ZDrovSkin::skinChanged, this, &Self::updateStyle);
}

void ZDrovPluginLoadWidget_ostrel::buildHeader()
{
    m_header = new QWidget(m_card);
    m_iconLabel = new QLabel(m_header);
    m_iconLabel->setFixedSize(pixelsD(16), pixelsD(16));
    m_iconLabel->setPixmap(ZDrawHelper::loadIcon("info_kd").pixmap(m_iconLabel->size()));
    m_titleLabel = new QLabel(m_header);
    m_titleLabel->setObjectName("titleLabel");
    m_titleLabel->setFixedWidth(pixelsD(356));
    m_titleLabel->setWordWrap(true);
    auto *inner = new QHBoxLayout;
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(pixelsD(8));
    inner->addWidget(m_iconLabel, 0, Qt::AlignVCenter);
    inner->addWidget(m_titleLabel);
    // Adding the button to the row below moves it from the dialog to the header, as that layout
    // belongs to the header.
    auto *close = new ZLiteCloseButton(this);
    close->setObjectName("closeButton");
    close->setFixedSize(pixelsD(24), pixelsD(24));
    close->setIconSize(QSize(pixelsD(16), pixelsD(16)));
    connect(close, &QAbstractButton::clicked, this, &Self::onClose);
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(pixelsD(12));
    row->addLayout(inner);
    row->addWidget(close, 0, Qt::AlignTop);
    m_header->setStyleSheet(PlainPanel);
    m_header->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->addWidget(m_header);
    m_mainLayout->addSpacing(pixelsD(20));
}

void ZDrovPluginLoadWidget_ostrel::buildLoadingPanel()
{
    m_loadingPanel = new QWidget(m_card);
    m_loadingPanel->setObjectName("loadingPanel");
    // Widens the range so that even one percent draws a chunk with room for both round ends.
    // Unscaled, 12 / 353 * 100 gives 3, so the range is 0 to 103, and one percent is set as 4:
    // about 13.7 of the 353 pixels, more than the bar's height of 12.
    m_chunkOffset = int(double(pixelsD(12)) / double(pixelsD(353)) * 100);
    m_progressBar = new QProgressBar(m_loadingPanel);
    m_progressBar->setRange(0, 100 + m_chunkOffset);
    // Bar, gap and percent label, 353 + 8 + 31, make 392: the card's 440 less its margins of 24 on
    // each side.
    m_progressBar->setFixedSize(pixelsD(353), pixelsD(12));
    m_progressBar->setTextVisible(false);
    m_percentLabel = new QLabel(m_loadingPanel);
    m_percentLabel->setObjectName("percentLabel");
    m_percentLabel->setFixedSize(pixelsD(31), pixelsD(22));
    auto *row = new QHBoxLayout(m_loadingPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(pixelsD(8));
    row->addWidget(m_progressBar, 0, Qt::AlignVCenter);
    row->addWidget(m_percentLabel);
    m_loadingPanel->setContentsMargins(0, 0, 0, pixelsD(14));
    m_loadingPanel->setStyleSheet(PlainPanel);
    m_mainLayout->addWidget(m_loadingPanel);
    m_loadingPanel->hide();
}

void ZDrovPluginLoadWidget_ostrel::buildFailedPanel()
{
    m_failedPanel = new QWidget(m_card);
    m_failedPanel->setObjectName("failedPanel");
    m_messageLabel = new ZLiteLabel(m_failedPanel);
    m_messageLabel->setFixedWidth(pixelsD(392));
    m_messageLabel->setWordWrap(true);
    // Whatever is set on this label is parsed as HTML, so updateStyle escapes the message that has
    // no link, and the announcement strips the markup again.
    m_messageLabel->setTextFormat(Qt::RichText);
    connect(m_messageLabel, &QLabel::linkActivated, this, &Self::onFeedbackLinkClicked);
    m_retryButton = new QPushButton(tr("Retry"), m_failedPanel);
    m_retryButton->setFixedHeight(pixelsD(32));
    // The click is passed straight on as a signal. The failed face stays until the next progress
    // report brings the loading face back.
    connect(m_retryButton, &QPushButton::clicked, this, &Self::onLoadAgain);
    auto *column = new QVBoxLayout(m_failedPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(pixelsD(20));
    column->addWidget(m_messageLabel);
    column->addWidget(m_retryButton, 0, Qt::AlignRight);
    m_failedPanel->setContentsMargins(0, 0, 0, 0);
    m_failedPanel->setStyleSheet(PlainPanel);
    m_mainLayout->addWidget(m_failedPanel);
    m_failedPanel->hide();
}

// Takes a length that includes the shadow room on both sides and removes the part not in use: 200
// stays 200 with the shadow and becomes 200 - 2 * 32 = 136 without it, before scaling.
int ZDrovPluginLoadWidget_ostrel::windowLength(int length) const
{
    return pixelsD(length - 2 * (ShadowRoom - m_shadowRoom));
}

QColor ZDrovPluginLoadWidget_ostrel::themeColor(const char *key, QRgb defaultColor) const
{
    // fromRgba keeps the alpha byte of the default, which QColor's constructor from a QRgb would
    // drop.
    return ZDrawHelper::getColorFromTheme(m_themeClass, key, QColor::fromRgba(defaultColor), true);
}

// Runs again on each skin change, so it may only set state, not create widgets. Whether the
// message carries the link is decided anew each time as well.
void ZDrovPluginLoadWidget_ostrel::updateStyle()
{
    const QString text = argb(themeColor("text", 0xe50d0d0d));
    m_card->setStyleSheet(QStringLiteral("QWidget#card {background: %1; border: %2px solid %3; border-radius: %4px}")
                              .arg(argb(themeColor("background", 0xffffffff)), numberD(1),
                                   argb(themeColor("border", 0x140d0d0d)), numberD(m_shadowRoom ? CardRadius : 0)));
    m_titleLabel->setStyleSheet(
        QStringLiteral("QLabel {color: %1; font-size: %2px; font-weight: bold}").arg(text, numberD(16)));
    // The radius of 6 is half the bar's height of 12, and the one value fills both places, so
    // groove and chunk have the same round ends.
    m_progressBar->setStyleSheet(
        QStringLiteral("QProgressBar {background: %1; border: none; border-radius: %2px} QProgressBar::chunk "
                       "{background: %3; border: none; border-radius: %2px}")
            .arg(argb(themeColor("progress", 0x140d0d0d)), numberD(6), argb(themeColor("progress-chunk", 0xff1f69e0))));
    const QString textStyle = QStringLiteral("QLabel {color: %1; font-size: %2px}").arg(text, numberD(14));
    m_percentLabel->setStyleSheet(textStyle);
    m_messageLabel->setStyleSheet(textStyle);
    // The card's own text colour, not the one of the label's theme class.
    QPalette messagePalette = m_messageLabel->palette();
    messagePalette.setColor(QPalette::WindowText, themeColor("text", 0xe50d0d0d));
    m_messageLabel->setPalette(messagePalette);
    // Without a feedback service the link would lead nowhere, and the message stands alone.
    const bool hasLink = drovApp && drovApp->feedbackMgr();
    // Tab reaches the link, and Enter follows it; a message without one is no stop of Tab.
    m_messageLabel->setTextInteractionFlags(hasLink ? Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard
                                                    : Qt::NoTextInteraction);
    if (hasLink)
        m_messageLabel->setText(QStringLiteral("%1<a href=\"#\" style=\"text-decoration:none;color:%2\">%3</a>%4")
                                    .arg(tr("Load Plugin Failed,"),
                                         themeColor("text-link", 0xff1e5fc7).name(QColor::HexRgb),
                                         tr("Contact Customer Service"), tr(" to tell us the details.")));
    else
        m_messageLabel->setText(tr("Load Plugin Failed,").toHtmlEscaped());
    m_retryButton->setStyleSheet(
        QStringLiteral("QPushButton {background: %1; border: none; border-radius: %2px; padding-top: %3px; "
                       "padding-bottom: %3px; padding-left: %4px; padding-right: %4px; color: %5} QPushButton:hover "
                       "{background: %6} QPushButton:pressed {background: %7}")
            .arg(argb(themeColor("background-btn", 0xff1f69e0)), numberD(5), numberD(4), numberD(18),
                 argb(themeColor("text-btn", 0xffffffff)), argb(themeColor("background-btn-hover", 0xff458bfa)),
                 argb(themeColor("background-btn-press", 0xff1e5fc7))));
    m_shadow->setColor(themeColor("shadow", 0x140d0d0d));
    // The card takes ownership of the effect. Later runs pass the same object, and only its colour
    // changes.
    m_card->setGraphicsEffect(m_shadow);
}

void ZDrovPluginLoadWidget_ostrel::centreOverParent()
{
    // The position is worked out from the window's own size, so the size has to be settled first.
    adjustSize();
    if (const QWidget *parent = parentWidget()) {
        // A window's geometry is in screen coordinates already, a child's is relative to its
        // parent and must be mapped. With a parent at x 100 that is 1000 wide, a dialog of 504
        // lands at 100 + 500 - 252 = 348.
        const QRect area =
            parent->isWindow() ? parent->geometry() : QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
        move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
    }
}

void ZDrovPluginLoadWidget_ostrel::showOverParent()
{
    // Every progress report comes through here. Returning early keeps the window where the user
    // moved it and does not take the focus again.
    if (isVisible())
        return;
    centreOverParent();
    show();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void ZDrovPluginLoadWidget_ostrel::showLoadingUi()
{
    m_loadingPanel->show();
    m_failedPanel->hide();
    m_iconLabel->hide();
    m_titleLabel->setText(tr("loading plugin..."));
    setWindowTitle(m_titleLabel->text());
    // Also replaces the range of heights that an earlier failure set, when a retry brings this
    // face back.
    setFixedHeight(windowLength(200));
    adjustSize();
    showOverParent();
}

void ZDrovPluginLoadWidget_ostrel::showLoadFailedUi()
{
    m_loadingPanel->hide();
    m_failedPanel->show();
    m_iconLabel->show();
    m_titleLabel->setText(tr("Load Failed"));
    setWindowTitle(m_titleLabel->text());
    // A range, since the wrapped message varies in height with its text and the link; adjustSize
    // picks a height within it.
    setMinimumHeight(windowLength(223));
    setMaximumHeight(windowLength(245));
    adjustSize();
    showOverParent();
    // The failure takes the place of the wait in a window that has the keys already: they go to Retry, which Space
    // presses and a screen reader names, and the reader hears what went wrong.
    dozovov::passFocusOn(m_retryButton, Qt::OtherFocusReason);
    os::announce(m_messageLabel,
                 m_titleLabel->text() + ". " + QTextDocumentFragment::fromHtml(m_messageLabel->text()).toPlainText());
}

void ZDrovPluginLoadWidget_ostrel::onLoadProgress(double progress)
{
    showLoadingUi();
    // The fraction is cut, not rounded: 0.999 shows 99, and 100 appears only at 1.
    const int percent = int(progress * 100);
    // Zero leaves the bar empty; from one percent on the offset is added, so 50 is set as 53 with
    // an offset of 3, and 100 fills the range.
    m_progressBar->setValue(percent > 0 ? m_chunkOffset + percent : 0);
    // Paints at once instead of waiting for the event loop, which a load may keep busy.
    m_progressBar->repaint();
    m_percentLabel->setText(QStringLiteral("%1%").arg(percent));
}

void ZDrovPluginLoadWidget_ostrel::onLoadFailed()
{
    showLoadFailedUi();
}

void ZDrovPluginLoadWidget_ostrel::onLoadSuccess()
{
    close();
}

void ZDrovPluginLoadWidget_ostrel::keyPressEvent(QKeyEvent *event)
{
    // A plain QWidget, unlike QDialog, does nothing on Escape by itself.
    if (event->key() == Qt::Key_Escape) {
        onClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZDrovPluginLoadWidget_ostrel::onClose()
{
    // Emitted while the dialog still exists, before close() schedules its deletion. It is sent
    // from the failed face too, when there may be no load left to cancel.
    emit onCancelLoad();
    close();
}

void ZDrovPluginLoadWidget_ostrel::onFeedbackLinkClicked()
{
    emit feedback();
    emit onCancelLoad();
    close();
    // Static, so it needs nothing of this dialog, which is already closed by now.
    ZDrovPluginLoadWidget::showFeedbackDialog();
}
