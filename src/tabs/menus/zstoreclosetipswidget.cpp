/*
 * Lays out a tick label and a wrapped text label side by side, and lets an accessible press act on
 * the menu item that shows them. Subclasses pass the look to the constructor, while the tick, the
 * text and the size hint are handled here. The row keeps no pointer to its item: it searches the
 * actions of its parent menu for the one whose default widget it is, so this works only while that
 * menu is its parent.
 */
#include "zstoreclosetipswidget.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "style/metrics/zdrovstyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QWidgetAction>

namespace {
constexpr int TickSide = 16;
constexpr int GapAfterText = 28;
} // namespace

ZStoreCloseTipsWidget::ZStoreCloseTipsWidget(QWidget *parent, const Look &look)
    : QWidget(parent)
    , m_tickIcon(look.tickIcon)
{
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(ZLiteStyle::dpiScaledMargins(look.margins));

    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, ZDrawHelper::getColorFromTheme(look.colorClass, ZDrawHelper::Prop_Text));
    // Comes after the call without a colour group, which sets WindowText for all groups and would
    // overwrite the disabled colour.
    colors.setColor(QPalette::Disabled, QPalette::WindowText,
                    ZDrawHelper::getColorFromTheme(look.colorClass, QStringLiteral("text-disable")));

    m_textLabel = new QLabel(this);
    m_textLabel->setPalette(colors);
    m_textLabel->setWordWrap(true);
    m_textLabel->setProperty(ZLiteUi::Prop_QtSpyName, look.labelSpyName);

    const int iconWidth = ZLiteStyle::uiFontDpiScaledSize(TickSide, TickSide).width();
    const QMargins iconMargins = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovLiteCustom15);
    const int width = iconWidth + iconMargins.left() + iconMargins.right();
    m_tickLabel = new QLabel(this);
    m_tickLabel->setFixedWidth(width);
    // Equal side margins centre the tick even where the icon margins differ: an icon of 16 with
    // margins of 6 and 10 gives a width of 32, and so 8 on each side.
    m_tickLabel->setContentsMargins((width - iconWidth) / 2, 0, (width - iconWidth) / 2, 0);

    row->addWidget(m_tickLabel);
    row->addWidget(m_textLabel);
    row->addSpacing(ZLiteStyle::scaled(GapAfterText));
    setProperty(ZDrawHelper::ObjectThemeClassName, QStringLiteral("ZDrovMenuWidget"));
}

void ZStoreCloseTipsWidget::setChecked(bool checked)
{
    if (!checked) {
        // The label keeps its fixed width when cleared, so the text does not shift as the tick
        // comes and goes.
        m_tickLabel->clear();
        return;
    }
    const QSize side = ZLiteStyle::uiFontDpiScaledSize(TickSide, TickSide);
    const QIcon tick = ZDrawHelper::loadIcon(m_tickIcon, this);
    m_tickLabel->setPixmap(tick.pixmap(tick.actualSize(side)));
}

void ZStoreCloseTipsWidget::setText(const QString &text)
{
    m_textLabel->setText(text);
}

void ZStoreCloseTipsWidget::nameMenuItem(QAction *item) const
{
    // An ampersand of the text would mark a mnemonic.
    if (item)
        item->setText(QString(m_textLabel->text()).replace('&', QLatin1String("&&")));
}

QLabel *ZStoreCloseTipsWidget::textLabel() const
{
    return m_textLabel;
}

QSize ZStoreCloseTipsWidget::sizeHint() const
{
    // The width is bounded first because the wrapped height depends on it: a hint 400 wide under a
    // maximum of 230 gets the height that the text needs at 230.
    QSize hint = QWidget::sizeHint().boundedTo(maximumSize());
    if (hasHeightForWidth())
        hint.setHeight(qMax(hint.height(), heightForWidth(hint.width())));
    return hint;
}

QWidgetAction *ZStoreCloseTipsWidget::menuAction() const
{
    const auto *menu = qobject_cast<const QMenu *>(parentWidget());
    // A hidden menu counts as having no item, so the row can be pressed only while its menu is
    // open.
    if (!menu || !menu->isVisible())
        return nullptr;
    for (QAction *action : menu->actions()) {
        auto *item = qobject_cast<QWidgetAction *>(action);
        if (item && item->defaultWidget() == this)
            return item;
    }
    return nullptr;
}

bool ZStoreCloseTipsWidget::canAccessiblePress() const
{
    const QWidgetAction *item = menuAction();
    return item && item->isEnabled();
}

void ZStoreCloseTipsWidget::accessiblePress()
{
    // Looked up before the pop-ups close, since menuAction finds nothing once the menu is hidden.
    // The guarded pointer turns null if closing deletes the item.
    const QPointer<QWidgetAction> item = menuAction();
    // Closes nested menus too, the innermost first. A pop-up that refuses to close ends the loop,
    // which would otherwise never finish, and the item is still triggered.
    while (QWidget *popup = QApplication::activePopupWidget()) {
        if (!popup->close())
            break;
    }
    if (item)
        item->trigger();
}

void ZStoreCloseTipsWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    emit hover();
}
