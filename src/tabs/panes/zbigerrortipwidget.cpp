/*
 * Builds a framed message with a warning icon and a button below it, and colours them from the
 * theme. The constructor makes no widgets: initUi creates them and ends with onSkinChanged, which
 * gives them their colours, icon and style sheet. onSkinChanged skips widgets that are still null,
 * so it may also run before initUi. A click on the button is passed on as this widget's own
 * signal.
 */
#include "zbigerrortipwidget.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "zerrortipwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString ThemeGroup = QStringLiteral("ZDrovDocTabStatusPane");
constexpr int FrameHeight = 56;
// The height is the icon's 16 plus the top margin of 5, so the icon fits exactly below that
// margin.
constexpr QSize IconBox(16, 21);
constexpr int IconTopMargin = 5;
constexpr QSize IconSize(16, 16);
// The height is the frame's 56 less its margins of 6 above and below, so a change to one of these
// values affects the others. The label has this fixed size however long its message is.
constexpr QSize TextSize(282, 44);
constexpr QMargins FrameMargins(8, 6, 8, 6);
constexpr QSize ButtonSize(80, 30);
constexpr int ButtonGap = 20;
const QColor DefaultMessage(79, 93, 121);

// The markers stand for the normal, hovered, pressed and disabled backgrounds, in the order of the
// rows of ButtonColors; reordering one without the other would swap the states.
const char ButtonStyle[] = "QPushButton{background-color:%1; color:#FFFFFF;border:1px; border-radius: 3px;}\n"
                           "QPushButton:hover{background-color:%2;}\n"
                           "QPushButton:pressed{background-color:%3;}\n"
                           "QPushButton:disabled{background-color:%4;}";

/// The button's colours by state: the theme's key and its default.
const std::pair<const char *, const char *> ButtonColors[] = {
    {"ok_blackground_normal", "#417FF9"},
    {"ok_blackground_hover", "#608DFA"},
    {"ok_blackground_down", "#1F72F1"},
    {"ok_blackground_disable", "#B3CCFD"},
};

QPixmap warningPixmap(const QObject *owner)
{
    return ZDrawHelper::loadIcon("warn_normal_zd", owner).pixmap(ZLiteStyle::dpiScaledSize(IconSize));
}

} // namespace

ZBigErrorTipWidget::ZBigErrorTipWidget(QWidget *parent)
    : ZLiteUiDelayInit<QWidget>(parent)
{
}

void ZBigErrorTipWidget::initUi()
{
    const QFont buttonFont = ZDrawHelper::getFontFromThemeWithDpi(ThemeGroup, "font14", QFont(), false);

    m_frame = new ZErrorTipWidget(this);
    m_frame->setFixedHeight(ZLiteStyle::scaled(FrameHeight));

    // Outside the frame's layout, it stays at the frame's top-left corner.
    m_iconLabel = new QLabel(m_frame);
    m_iconLabel->setFixedSize(ZLiteStyle::dpiScaledSize(IconBox));
    m_iconLabel->setContentsMargins(0, ZLiteStyle::scaled(IconTopMargin), 0, 0);

    m_textLabel = new QLabel(m_frame);
    m_textLabel->setWordWrap(true);
    m_textLabel->setTextFormat(Qt::RichText);
    m_textLabel->setFixedSize(ZLiteStyle::dpiScaledSize(TextSize));

    auto *frameLayout = new QHBoxLayout(m_frame);
    frameLayout->setContentsMargins(ZLiteStyle::dpiScaledMargins(FrameMargins));
    frameLayout->setSpacing(0);
    frameLayout->addWidget(m_textLabel, 0, Qt::AlignTop);

    m_button = new QPushButton(this);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setFixedSize(ZLiteStyle::dpiScaledSize(ButtonSize));
    m_button->setFont(buttonFont);
    connect(m_button, &QPushButton::clicked, this, &ZBigErrorTipWidget::buttonClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_frame);
    layout->addSpacing(ZLiteStyle::scaled(ButtonGap));
    layout->addWidget(m_button, 0, Qt::AlignRight | Qt::AlignVCenter);

    // Comes last because it styles only the widgets that exist by then; called earlier, it would
    // leave the later ones without their theme colours.
    onSkinChanged();
}

void ZBigErrorTipWidget::onSkinChanged()
{
    if (m_textLabel) {
        // Starts from the label's current palette, so only the text colour changes.
        QPalette palette = m_textLabel->palette();
        palette.setColor(QPalette::WindowText,
                         ZDrawHelper::getColorFromTheme(ThemeGroup, "dir_file_msg", DefaultMessage));
        m_textLabel->setPalette(palette);
    }
    if (m_iconLabel)
        m_iconLabel->setPixmap(warningPixmap(this));
    if (m_button) {
        QString style = QString::fromLatin1(ButtonStyle);
        // Each arg call fills the lowest-numbered marker left, so the first row goes to %1 and the
        // fourth to %4. A colour's name has the form #417ff9, with no percent sign, so an inserted
        // value is not taken for a marker.
        for (const auto &[key, fallback] : ButtonColors)
            style = style.arg(ZDrawHelper::getColorFromTheme(ThemeGroup, key, QColor(fallback)).name());
        m_button->setStyleSheet(style);
    }
}
