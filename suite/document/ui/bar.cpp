#include "bar.h"

#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zliteiconwidget.h"
#include "dozovov/widgets/zlitelabel.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int IconSize = 16;

// A button's name is set apart from its text, which the bar hides when it is narrow. The toolkit tells assistive
// clients of a new name at every new text, even while the name stays: a screen reader would hear the button named
// again.
void setTextUnspoken(QAbstractButton *button, const QString &text)
{
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
    button->setText(text);
    QAccessible::installUpdateHandler(previous);
}

} // namespace

Bar::Bar(const QString &themeClass, Qt::Edge lineAt, QWidget *parent)
    : QWidget(parent)
    , m_themeClass(themeClass)
    , m_lineAt(lineAt)
    , m_row(new QHBoxLayout(this))
{
    setObjectName(themeClass);
    const auto length = [&](const char *name) {
        return ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(themeClass, name));
    };
    setFont(ZDrawHelper::getFontFromTheme(themeClass, "text"));
    setFixedHeight(length("height"));
    m_row->setContentsMargins(length("padding"), 0, length("padding"), 0);
    m_row->setSpacing(length("spacing"));
}

ZLiteButton *Bar::addButton(const QString &icon, const QString &text, const QString &toolTip)
{
    auto *button = new ZLiteButton(this, ZLiteButton::LargeSize);
    button->applyThemeClass(m_themeClass + "_Button");
    if (!icon.isEmpty())
        button->setIcon(ZDrawHelper::loadIcon(icon));
    button->setIconSize(ZLiteStyle::dpiScaledSize(IconSize, IconSize));
    dozovov::setSpokenName(button, text.isEmpty() ? toolTip : text);
    setTextUnspoken(button, text);
    button->setToolTip(toolTip);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(button->sizeHint().height());
    m_row->addWidget(button);
    if (!icon.isEmpty() && !text.isEmpty())
        m_labelled.append({button, text, toolTip});
    return button;
}

// A notice is read whole, so its bar takes the lines that its text needs; one line keeps the bar's own height.
ZLiteLabel *Bar::addWrappingLabel()
{
    ZLiteLabel *label = addLabel();
    label->setWordWrap(true);
    m_row->setStretchFactor(label, 1);

    const int height = minimumHeight();
    const int lineGap = qMax(0, (height - label->fontMetrics().height()) / 2);
    setMinimumHeight(height);
    setMaximumHeight(QWIDGETSIZE_MAX);
    const QMargins margins = m_row->contentsMargins();
    m_row->setContentsMargins(margins.left(), lineGap, margins.right(), lineGap);
    return label;
}

ZLiteLabel *Bar::addLabel(int stretch)
{
    auto *label = new ZLiteLabel(this);
    label->applyThemeClass(m_themeClass + "_Label");
    label->setTextFormat(Qt::PlainText);
    if (stretch)
        label->setElideMode(Qt::ElideMiddle);
    m_row->addWidget(label, stretch);
    return label;
}

void Bar::addIcon(const QString &icon)
{
    auto *picture = new ZLiteIconWidget(this);
    picture->setIcon(ZDrawHelper::loadIcon(icon));
    picture->setFixedSize(ZLiteStyle::dpiScaledSize(IconSize, IconSize));
    m_row->addWidget(picture);
}

void Bar::addSeparator()
{
    auto *room = new QWidget(this);
    room->setFixedSize(ZLiteStyle::dpiScaledSize(13, IconSize));
    m_separators << room;
    m_row->addWidget(room);
}

void Bar::addStretch()
{
    m_row->addStretch();
}

void Bar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitTexts();
}

// A text cut short tells nothing, so a bar too narrow for its buttons' texts shows their icons alone; they all change
// together, so that the bar does not look half one way and half the other.
void Bar::fitTexts()
{
    if (m_labelled.isEmpty())
        return;
    if (!m_iconsOnly)
        m_widthWithTexts = m_row->sizeHint().width();
    const bool iconsOnly = width() < m_widthWithTexts;
    if (iconsOnly == m_iconsOnly)
        return;
    m_iconsOnly = iconsOnly;
    for (const Labelled &labelled : qAsConst(m_labelled)) {
        setTextUnspoken(labelled.button, iconsOnly ? QString() : labelled.text);
        const QString named =
            labelled.toolTip.isEmpty() ? labelled.text : QString("%1 (%2)").arg(labelled.text, labelled.toolTip);
        labelled.button->setToolTip(iconsOnly ? named : labelled.toolTip);
    }
}

void Bar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor line = ZDrawHelper::getColorFromTheme(m_themeClass, "separator");
    painter.fillRect(rect(), ZDrawHelper::getColorFromTheme(m_themeClass, "background"));
    painter.fillRect(rect(), ZDrawHelper::getColorFromTheme(m_themeClass, "tint", Qt::transparent));
    painter.fillRect(0, m_lineAt == Qt::TopEdge ? 0 : height() - 1, width(), 1, line);
    for (const QWidget *room : qAsConst(m_separators))
        painter.fillRect(room->geometry().center().x(), room->y(), 1, room->height(), line);
}
