#include "zmessageboxdialog.h"

#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteclosebutton.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr char SpyName[] = "qtspyName";
constexpr int PanelWidth = 438;
constexpr int PanelMinimumHeight = 188;

constexpr char ConfirmStyle[] =
    "#m_confirmButton{border-radius:%1px;padding-left:%2px;padding-top:%3px;padding-right:%2px;padding-bottom:%1px;"
    "background:#0A6CFF;color:#ffffff;font-size:%4px;}"
    "#m_confirmButton:hover{background:#3B89FF;}#m_confirmButton:pressed{background:#0063F4;}";
constexpr char TitleStyle[] = "#mainTitle{color:rgba(13, 13, 13, 0.9);font-weight: 600;font-size:%1px;}";
constexpr char MessageStyle[] = "#subTitleLabel{color:rgba(13, 13, 13, 0.9);font-weight: 400;font-size:%1px;}";
constexpr char CancelStyle[] =
    "#m_cancelButton{border-radius:%1px;padding-left:%2px;padding-top:%3px;padding-right:%2px;padding-bottom:%1px;"
    "background:#FFFFFF;color:rgba(13, 13, 13, 0.9);font-size:%4px;border:%5px solid rgba(13, 13, 13, 0.1)} "
    "#m_cancelButton:hover{background:#F2F2F2;}#m_cancelButton:pressed{background:#E6E6E6;}";

int px(int length)
{
    return ZLiteStyle::scaled(length);
}

QString withLengths(QString styleSheet, std::initializer_list<double> lengths)
{
    for (const double length : lengths)
        styleSheet = styleSheet.arg(ZLiteStyle::dpiScaled(length));
    return styleSheet;
}

// A layout on a new widget of that name.
QBoxLayout *createBox(const char *spyName, QBoxLayout::Direction direction, const QMargins &margins = {},
                      int spacing = 0)
{
    auto *widget = new QWidget;
    widget->setProperty(SpyName, spyName);
    auto *layout = new QBoxLayout(direction, widget);
    layout->setContentsMargins(px(margins.left()), px(margins.top()), px(margins.right()), px(margins.bottom()));
    layout->setSpacing(px(spacing));
    return layout;
}

QLabel *createLabel(const QString &name, const QString &text, const char *styleSheet, int fontSize)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(withLengths(styleSheet, {double(fontSize)}));
    return label;
}

/// A button whose style sheet draws its plate, with a ring inside its edge while the keys are on it: the style sheet
/// cannot tell the keyboard's focus from a click's, and a ring for both would stand on the button that a message opens
/// with.
class RingedButton : public QPushButton
{
public:
    RingedButton(const QString &text, const QColor &ring)
        : QPushButton(text)
        , m_ring(ring)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPushButton::paintEvent(event);
        if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal width = ZLiteStyle::dpiScaled(2);
        painter.setPen(QPen(m_ring, width));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = width / 2 + ZLiteStyle::dpiScaled(1);
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), px(4), px(4));
    }

private:
    const QColor m_ring;
};

QPushButton *createButton(const QString &name, const QString &text, const QString &styleSheet, const QColor &ring)
{
    auto *button = new RingedButton(text, ring);
    button->setObjectName(name);
    button->setMinimumSize(px(72), px(32));
    button->setAutoDefault(true);
    button->setStyleSheet(styleSheet);
    return button;
}

} // namespace

ZMessageBoxDialog::ZMessageBoxDialog(QWidget *parent, const QString &title, const QString &message)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput)
{
    initUi(title, message);
}

void ZMessageBoxDialog::initUi(const QString &title, const QString &message)
{
    setProperty(SpyName, "ZPacketMessageBoxDialog");
    setAttribute(Qt::WA_TranslucentBackground);
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(px(12), px(12), px(12), px(24));
    mainLayout->addWidget(createShadow());

    m_panel = new ZMessageBoxMainWindowWidget(this);
    m_panel->setProperty(SpyName, "messageBoxMainWindowWidget");
    m_panel->setWindowTitle(title);
    auto *innerLayout = new QVBoxLayout(m_panel);
    innerLayout->setContentsMargins({});
    innerLayout->setSpacing(0);
    innerLayout->addWidget(createTexts(title, message));
    innerLayout->addStretch(1);
    innerLayout->addWidget(createButtonRow());
    m_cancelButton->hide();
    m_confirmButton->setFocus();

    m_panel->ensurePolished();
    m_panel->setFixedSize(px(PanelWidth), qMax(px(PanelMinimumHeight), m_panel->heightForWidth(px(PanelWidth))));
    centreOnScreen();
}

QWidget *ZMessageBoxDialog::createShadow()
{
    auto *shadow = new ZShadowWidget;
    shadow->setProperty(SpyName, "messageBoxShadowWidget");
    shadow->setMinimumSize(px(PanelWidth), px(PanelMinimumHeight));
    shadow->setRadius(px(ZMessageBoxMainWindowWidget::Radius));

    auto *effect = new QGraphicsDropShadowEffect(shadow);
    effect->setOffset(0, px(12));
    effect->setColor(QColor(13, 13, 13, 21));
    effect->setBlurRadius(px(32));
    shadow->setGraphicsEffect(effect);
    return shadow;
}

QWidget *ZMessageBoxDialog::createTexts(const QString &title, const QString &message)
{
    QLabel *messageLabel = createLabel("subTitleLabel", message, MessageStyle, 14);
    messageLabel->setWordWrap(true);
    QBoxLayout *messageRow = createBox("subTitleWidget", QBoxLayout::LeftToRight);
    messageRow->addWidget(messageLabel);

    QBoxLayout *texts = createBox("titleWidget", QBoxLayout::TopToBottom, {24, 0, 24, 0});
    texts->addWidget(createTitleRow(title));
    texts->addWidget(messageRow->parentWidget());

    QBoxLayout *outer = createBox("closeButtonAndTitleWidget", QBoxLayout::TopToBottom);
    outer->addWidget(texts->parentWidget());
    return outer->parentWidget();
}

QWidget *ZMessageBoxDialog::createTitleRow(const QString &title)
{
    auto *icon = new QLabel;
    icon->setProperty(SpyName, "mainIcoon");
    icon->setFixedSize(px(16), px(16));
    icon->setPixmap(QIcon(":/zmessagebox/reminder_surface_abnormal_l_24.svg").pixmap(icon->size()));

    QLabel *titleLabel = createLabel("mainTitle", title, TitleStyle, 16);
    titleLabel->setFixedHeight(px(24));

    // The button paints its face and icon itself, so a style sheet with images of its states would draw nothing.
    m_closeButton = new ZClearPushButton(QIcon(":/zmessagebox/pushbutton_close_normal.svg"), {});
    m_closeButton->setObjectName("m_closeButton");
    m_closeButton->setFixedSize(px(24), px(24));
    ZLiteCloseButton::serveAsTitleClose(m_closeButton);
    m_closeButton->setCursor(Qt::PointingHandCursor);

    QBoxLayout *row = createBox("mainTitleWidget", QBoxLayout::LeftToRight, {0, 24, 0, 20}, 8);
    row->addWidget(icon);
    row->addWidget(titleLabel);
    row->addStretch(1);
    row->addWidget(m_closeButton);
    return row->parentWidget();
}

QWidget *ZMessageBoxDialog::createButtonRow()
{
    m_confirmButton =
        createButton("m_confirmButton", tr("confirm"), withLengths(ConfirmStyle, {5, 22, 3, 14}), Qt::white);
    m_cancelButton = createButton("m_cancelButton", tr("cancel"), withLengths(CancelStyle, {5, 22, 3, 14, 1}),
                                  QColor(0x0A, 0x6C, 0xFF));

    QBoxLayout *row = createBox("confirmAndCancelbuttonWidget", QBoxLayout::LeftToRight, {24, 0, 24, 24}, 12);
    row->addStretch(1);
    row->addWidget(m_confirmButton);
    row->addWidget(m_cancelButton);
    return row->parentWidget();
}

void ZMessageBoxDialog::centreOnScreen()
{
    const QMargins margins = layout()->contentsMargins();
    setFixedSize(m_panel->size().grownBy(margins));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.topLeft() + QPoint((screen.width() - width()) / 2, (screen.height() - height()) / 2));
    m_panel->move(pos() + QPoint(margins.left(), margins.top()));
}

void ZMessageBoxDialog::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    m_panel->setVisible(visible);
    if (visible)
        m_panel->activateWindow();
}
