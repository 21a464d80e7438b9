#include "zdrovvipconsumetips.h"

#include "zdrovflowlayout.h"

#include "app/zdrovapplication.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/doubleclicktail.h"
#include "dozovov/widgets/zlitelabel.h"
#include "style/skin/zdrovskin.h"
#include "util/widgets/remindertip.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

constexpr char ThemeClass[] = "ZDrovVipTip";
constexpr char ButtonAction[] = "hover_tips_btn";
constexpr int PieceLength = 20;
constexpr int FlowSpacing = 2;
constexpr int PieceLineSpacing = 2;
constexpr int TextLineSpacing = 6;
constexpr int Margin = 13;
constexpr int FontSize = 14;
constexpr int LineHeight = 22;
constexpr int ButtonWidth = 68;
constexpr int ButtonHeight = 24;
constexpr int TipWidth = 320;
// Not scaled: the layout's own spacing.
constexpr int ContentSpacing = 16;
// "btn_type" of a text-only tip with a link button.
constexpr int LinkButtonType = 1;

constexpr char LinkButtonStyle[] =
    "QPushButton{background-color:transparent;border:none;padding:1px;font-size:%1px;font-style:normal;"
    "font-weight:400;line-height:%2px;color:#1F69E0;}"
    "QPushButton:hover{color:#458BFA;text-decoration:underline;}"
    "QPushButton:pressed{color:#1E5FC7;text-decoration:underline;}";
constexpr char FilledButtonStyle[] =
    "QPushButton{background-color:#1F69E0;border:none;border-radius:4px;padding:1px;font-size:%1px;"
    "font-style:normal;font-weight:400;line-height:%2px;color:#FFFFFF;}"
    "QPushButton:hover{background-color:#458BFA;border-radius:4px;}"
    "QPushButton:pressed{background-color:#1E5FC7;border-radius:4px;}";

int scaled(int length)
{
    return int(ZLiteStyle::dpiScaled(length));
}

QString buttonStyle(const char *sheet)
{
    return QString::fromLatin1(sheet).arg(QString::number(ZLiteStyle::dpiScaled(FontSize), 'g'),
                                          QString::number(ZLiteStyle::dpiScaled(LineHeight), 'g'));
}

template <class Tip>
void connectSkin(Tip *tip)
{
    if (ZDrovSkin *skin = drovApp ? drovApp->drovSkin() : nullptr)
        QObject::connect(skin, &ZDrovSkin::skinChanged, tip, &Tip::onSkinChanged);
}

// Posts the click of a tip's button and tells whether it should be forwarded.
bool reportButtonClick(const QJsonObject &remind)
{
    if (remind.isEmpty())
        return false;
    dozovov::postEvent(QStringLiteral("quorvin_click"),
                       {{QStringLiteral("mk_key"), remind.value(QStringLiteral("mk_key")).toString()},
                        {QStringLiteral("button_name"), QString::fromLatin1(ButtonAction)}});
    return true;
}

constexpr char Palette[] = "CommonThemePalette";
constexpr char BackgroundColor[] = "kd-color-background-top";
constexpr char BorderColor[] = "kd-color-line-regular";
constexpr int Radius = 8;
constexpr int BorderWidth = 1;
constexpr int ArrowHeight = 11;
constexpr int ArrowWidth = 20;
constexpr int ArrowInset = 3;
const QColor ArrowRim(13, 13, 13, 51);

// The hover text in pieces of at most PieceLength units, which the flow layout places side by side and wraps. A piece
// that would end inside a word ends at the word's space instead, and none ends inside a character of two units: a
// word cut in two would show apart at the flow's gap, and the space that began a piece would show as an indent where
// the flow wraps. A text without spaces, as Chinese, keeps pieces of the full length.
QStringList textPieces(const QString &text)
{
    if (text.size() <= PieceLength)
        return {text};
    QStringList pieces;
    int start = 0;
    while (start < text.size()) {
        int end = qMin(start + PieceLength, int(text.size()));
        if (end < text.size() && !text.at(end - 1).isSpace() && !text.at(end).isSpace()) {
            int space = end - 1;
            while (space > start && !text.at(space).isSpace())
                --space;
            if (space > start)
                end = space;
            else if (text.at(end - 1).isHighSurrogate())
                --end;
        }
        pieces << text.mid(start, end - start);
        start = end;
        while (start < text.size() && text.at(start).isSpace())
            ++start;
    }
    return pieces;
}

} // namespace

// The look that both tips share.
namespace viptip {

/// The arrow points up from the plate's top, near the plate's right end, with a dark rim; from a plate that opens above
/// its anchor it points down from the bottom, and from one moved along the screen's edge it stays over the anchor.
struct Arrow
{
    QPolygon outer;
    QPolygon inner;
};

Arrow arrowOf(const ZLitePopupWidget *tip, const QRect &window, const QRect &plate)
{
    const int height = scaled(ArrowHeight);
    const int halfWidth = scaled(ArrowWidth) / 3;
    const int one = scaled(1);
    const int preferred = window.center().x() + 2 * plate.width() / 5;
    const int x = plate.left() + tip->arrowXOverAnchor(preferred - plate.left(), halfWidth, scaled(Radius));
    if (tip->opensAbove()) {
        const int bottom = plate.bottom() + 1;
        const int apex = bottom + height - scaled(ArrowInset);
        return {QPolygon({{x - halfWidth, bottom}, {x, apex}, {x + halfWidth, bottom}}),
                QPolygon({{x - halfWidth + one, bottom - one}, {x, apex - one}, {x + halfWidth - one, bottom - one}})};
    }
    const int top = plate.top();
    const int apex = top - height + scaled(ArrowInset);
    return {QPolygon({{x - halfWidth, top}, {x, apex}, {x + halfWidth, top}}),
            QPolygon({{x - halfWidth + one, top + one}, {x, apex + one}, {x + halfWidth - one, top + one}})};
}

QPainterPath outlineWithArrow(const ZLitePopupWidget *tip, const QPainterPath &plate, const QRect &window,
                              const QRect &plateRect)
{
    // The arrow belongs to the window's shape, or an opaque window would cut it off.
    QPainterPath arrow;
    arrow.addPolygon(arrowOf(tip, window, plateRect).outer);
    arrow.closeSubpath();
    return plate.united(arrow);
}

void drawArrow(const ZLitePopupWidget *tip, QPainter *painter, const QRect &window, const QRect &plate)
{
    if (!painter)
        return;
    const Arrow arrow = arrowOf(tip, window, plate);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ArrowRim);
    painter->drawPolygon(arrow.outer);
    painter->setClipping(false);
    painter->setBrush(ZDrawHelper::getColorFromTheme(Palette, BackgroundColor));
    painter->drawPolygon(arrow.inner);
    painter->restore();
}

void prepareBackground(ZLiteWidgetContainerWindow::BackgroundArgs &args)
{
    if (args.themeClass.isEmpty())
        args.themeClass = QString::fromLatin1(ThemeClass);
    args.background = ZDrawHelper::getColorFromTheme(Palette, BackgroundColor);
    args.border = ZDrawHelper::getColorFromTheme(Palette, BorderColor);
    args.radius = scaled(Radius);
    args.borderWidth = scaled(BorderWidth);
}

} // namespace viptip

ZDrovVipConsumeNoneBtnTip::ZDrovVipConsumeNoneBtnTip(QWidget *parent, const QJsonObject &remind)
    : ZLitePopupWidget(parent, Qt::ToolTip)
    , m_remindJson(remind)
{
    applyThemeClass(QString::fromLatin1(ThemeClass), false);
    auto *content = new QWidget;
    auto *flow = new ZDrovFlowLayout(scaled(FlowSpacing), scaled(FlowSpacing));
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString &piece : textPieces(remind.value(QStringLiteral("hover_text")).toString())) {
        auto *label = new ZLiteLabel(content);
        label->setTextFormat(Qt::PlainText);
        label->setText(piece);
        label->setLineSpacing(scaled(PieceLineSpacing));
        flow->addWidget(label);
    }
    if (remind.value(QStringLiteral("btn_type")).toInt() == LinkButtonType) {
        auto *button = new QPushButton(content);
        button->setStyleSheet(buttonStyle(LinkButtonStyle));
        button->setText(remind.value(QStringLiteral("btn_text")).toString());
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, &ZDrovVipConsumeNoneBtnTip::operationButtonClicked);
        flow->addWidget(button);
    }
    content->setLayout(flow);
    content->setContentsMargins(scaled(Margin), scaled(Margin), scaled(Margin), scaled(Margin));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    policy.setHeightForWidth(true);
    content->setSizePolicy(policy);
    setContentWidget(content);
    setArrowVisible(true);
    connectSkin(this);
    ZReminderTip::offer(this);
}

ZDrovVipConsumeNoneBtnTip::~ZDrovVipConsumeNoneBtnTip() = default;

void ZDrovVipConsumeNoneBtnTip::operationButtonClicked()
{
    if (!reportButtonClick(m_remindJson))
        return;
    // The tip goes with its reminder at this click, and the rest of a double click is its own.
    zlite::takeDoubleClickTail(this);
    emit notifyCloseRemindWidget(m_remindJson, QString::fromLatin1(ButtonAction));
}

void ZDrovVipConsumeNoneBtnTip::onSkinChanged()
{
    update();
}

bool ZDrovVipConsumeNoneBtnTip::event(QEvent *event)
{
    if (event->type() == QEvent::Leave)
        hidePopup();
    return ZLitePopupWidget::event(event);
}

QPainterPath ZDrovVipConsumeNoneBtnTip::outline() const
{
    return viptip::outlineWithArrow(this, ZLiteWidgetContainerWindow::outline(), rect(), plateRect());
}

void ZDrovVipConsumeNoneBtnTip::drawArrow(QPainter *painter, const QStyleOption *, const QRect &rect)
{
    viptip::drawArrow(this, painter, this->rect(), rect);
}

void ZDrovVipConsumeNoneBtnTip::prepareDrawBackGroundArgs(const QStyleOption *option, BackgroundArgs &args) const
{
    ZLitePopupWidget::prepareDrawBackGroundArgs(option, args);
    viptip::prepareBackground(args);
}

ZDrovVipConsumeTip::ZDrovVipConsumeTip(QWidget *parent, const QJsonObject &remind)
    : ZLitePopover(parent, Qt::ToolTip)
    , m_remindJson(remind)
{
    applyThemeClass(QString::fromLatin1(ThemeClass), false);
    m_button = new QPushButton(this);
    m_button->setStyleSheet(buttonStyle(FilledButtonStyle));
    m_button->setFixedSize(scaled(ButtonWidth), scaled(ButtonHeight));
    m_button->setText(remind.value(QStringLiteral("btn_text")).toString());
    m_button->setCursor(Qt::PointingHandCursor);
    connect(m_button, &QPushButton::clicked, this, &ZDrovVipConsumeTip::operationButtonClicked);
    const QString text = remind.value(QStringLiteral("hover_text")).toString();
    setDefaultText(text);
    const QList<ZLiteLabel *> labels = findChildren<ZLiteLabel *>();
    for (ZLiteLabel *label : labels) {
        if (label->text() == text)
            label->setLineSpacing(scaled(TextLineSpacing));
    }
    setButtons({m_button});
    QWidget *content = contentWidget();
    content->setContentsMargins(scaled(Margin), scaled(Margin), scaled(Margin), scaled(Margin));
    content->setFixedWidth(scaled(TipWidth));
    if (QLayout *layout = content->layout())
        layout->setSpacing(ContentSpacing);
    setArrowVisible(true);
    connectSkin(this);
    ZReminderTip::offer(this);
}

ZDrovVipConsumeTip::~ZDrovVipConsumeTip() = default;

void ZDrovVipConsumeTip::operationButtonClicked()
{
    if (!reportButtonClick(m_remindJson))
        return;
    // The tip goes with its reminder at this click, and the rest of a double click is its own.
    zlite::takeDoubleClickTail(this);
    emit notifyCloseRemindWidget(m_remindJson, QString::fromLatin1(ButtonAction));
}

void ZDrovVipConsumeTip::onSkinChanged()
{
    update();
}

bool ZDrovVipConsumeTip::event(QEvent *event)
{
    if (event->type() == QEvent::Leave)
        hidePopup();
    return ZLitePopover::event(event);
}

QPainterPath ZDrovVipConsumeTip::outline() const
{
    return viptip::outlineWithArrow(this, ZLiteWidgetContainerWindow::outline(), rect(), plateRect());
}

void ZDrovVipConsumeTip::drawArrow(QPainter *painter, const QStyleOption *, const QRect &rect)
{
    viptip::drawArrow(this, painter, this->rect(), rect);
}

void ZDrovVipConsumeTip::prepareDrawBackGroundArgs(const QStyleOption *option, BackgroundArgs &args) const
{
    ZLitePopover::prepareDrawBackGroundArgs(option, args);
    viptip::prepareBackground(args);
}
