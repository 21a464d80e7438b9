#include "zcolumnpage.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zthemeloader.h"
#include "mainwindow/commands/zdrovfocusnavigation.h"
#include "mainwindow/zdrovmainwindow.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int ColumnWidth = 920;

QBrush background()
{
    return ZDrawHelper::getBrushFromTheme("ZColumnPage", "background");
}

bool canTakeFocus(const QWidget *widget)
{
    while (widget && widget->focusProxy())
        widget = widget->focusProxy();
    return widget && widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}
} // namespace

ZColumnPage::ZColumnPage(QWidget *parent)
    : ZDrovPage(parent)
{
    auto *content = new QWidget(this);
    content->setMaximumWidth(ZLiteStyle::scaled(ColumnWidth));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins({});
    m_column->setSpacing(ZLiteStyle::scaled(16));

    // The column takes all the width that it may; the stretches share what is left.
    auto *centring = new QHBoxLayout(this);
    centring->setSizeConstraint(QLayout::SetNoConstraint);
    centring->setContentsMargins(ZLiteStyle::dpiScaledMargins(32, 48, 32, 32));
    centring->addStretch();
    centring->addWidget(content, 1);
    centring->addStretch();

    markOpaque();
    connect(ZThemeLoader::instance(), &ZThemeLoader::themeChanged, this, &ZColumnPage::markOpaque);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { followFocus(now); });
}

// The page covers every pixel of its rectangle. With an opaque background the toolkit then leaves out the parts of
// the window's, the dock's and the central area's backgrounds that lie under it, which no one would see.
void ZColumnPage::markOpaque()
{
    setAttribute(Qt::WA_OpaquePaintEvent, background().isOpaque());
}

QWidget *ZColumnPage::createLabel(const QString &text, const QString &themeClass)
{
    auto *label = new QLabel(text, this);
    label->setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
    label->setFont(ZDrawHelper::getFontFromTheme(themeClass, "text"));
    ZDrawHelper::setWidgetPaletteFromTheme(label);
    return label;
}

void ZColumnPage::setFirstFocus(QWidget *widget)
{
    m_firstFocus = widget;
}

void ZColumnPage::followFocus(QWidget *now)
{
    if (now && now != this && isAncestorOf(now))
        m_lastFocus = now;
}

// The shell gives the page the focus as it shows it and as its window comes back, from a dialog for one: a screen
// reader would announce a nameless pane, the next Tab would start over, and the keys would reach nothing.
void ZColumnPage::focusInEvent(QFocusEvent *event)
{
    ZDrovPage::focusInEvent(event);
    if (QWidget *target = focusTarget())
        dozovov::passFocusOn(target, event->reason());
}

// The page's window comes back, or the page is shown: the control that is to have the keys gets them at once, rather
// than through the page, which a screen reader would name after it.
void ZColumnPage::notifyFocusIn()
{
    if (isAncestorOf(QApplication::focusWidget()))
        return;
    if (QWidget *target = focusTarget())
        target->setFocus(Qt::OtherFocusReason);
    else
        ZDrovPage::notifyFocusIn();
}

void ZColumnPage::notifyClientFocusNavigate(int)
{
    if (QWidget *target = focusTarget())
        target->setFocus(Qt::TabFocusReason);
    else
        setFocus(Qt::TabFocusReason);
}

QWidget *ZColumnPage::focusTarget() const
{
    // A control that has gone since, as a sign-in button once the account is in, leaves the keys to the control of
    // the page that held it; one that now only holds controls, as the account entry once the account is out, to the
    // first of them.
    QWidget *target = m_lastFocus;
    if (target && target != this && !canTakeFocus(target))
        if (QWidget *inner = ZDrovFocusNavigation::pageEdgeControl(target, true))
            target = inner;
    while (target && target != this && !canTakeFocus(target))
        target = target->parentWidget();
    if (target == this)
        target = nullptr;
    if (!target && dozovov::isAccessibilityKeyboardEnabled() && canTakeFocus(m_firstFocus))
        target = m_firstFocus;
    return target;
}

// Past the page's last control, or before its first, the keys go to the header, whose own edge hands them back to the
// page: the two make one cycle for Tab. Without the keyboard aid the header takes no keys, and the page's controls make
// the cycle alone. The toolkit's own wrap would reach a control whose focus goes to a part of it that the tab order
// has moved, as the search box's field, from where that control was made and not from where it is read.
bool ZColumnPage::focusNextPrevChild(bool next)
{
    QWidget *focused = QApplication::focusWidget();
    if (!isVisible() || !focused || !isAncestorOf(focused)
        || focused != ZDrovFocusNavigation::pageEdgeControl(this, !next))
        return ZDrovPage::focusNextPrevChild(next);
    ZDrovMainWindow *window =
        dozovov::isAccessibilityKeyboardEnabled() ? ZDrovApplication::findRelativeDrovMainWindow(this) : nullptr;
    if (auto *navigation =
            window ? window->findChild<ZDrovFocusNavigation *>(QString(), Qt::FindDirectChildrenOnly) : nullptr) {
        navigation->setFocusNavigateEnabled(true);
        navigation->focusHeaderBarEdge(next);
        return true;
    }
    QWidget *other = ZDrovFocusNavigation::pageEdgeControl(this, next);
    if (!other)
        return ZDrovPage::focusNextPrevChild(next);
    other->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ZColumnPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), background());
}
