#include "zaccessiblewidget.h"

#include "dozovov/theme/zliteui.h"

#include <QTextDocument>
#include <QWidget>

namespace {

constexpr int SmallestVisibleExtent = 2;

QString fallbackName(const QWidget *widget)
{
    const auto property = [widget](const char *name) { return widget->property(name).toString(); };
    QStringList candidates{property(ZLiteUi::Prop_TabFocusText), property(ZLiteUi::Prop_Text),
                           property(ZLiteUi::Prop_PlaceHolderText), accToolTipText(widget->toolTip()),
                           property(ZLiteUi::Prop_TooltipText)};
    if (widget->focusPolicy() != Qt::NoFocus)
        candidates << widget->objectName() << property(ZLiteUi::Prop_QtSpyName);
    candidates.removeAll(QString());
    return candidates.value(0);
}

} // namespace

QString accToolTipText(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

ZAccessibleWidget::ZAccessibleWidget(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

QString ZAccessibleWidget::text(QAccessible::Text kind) const
{
    if (!widget())
        return {};
    // The toolkit would describe a widget by its tooltip's markup.
    if (kind == QAccessible::Description && widget()->accessibleDescription().isEmpty())
        return accToolTipText(widget()->toolTip());
    const QString text = QAccessibleWidget::text(kind);
    return text.isEmpty() && kind == QAccessible::Name ? fallbackName(widget()) : text;
}

QAccessible::Role ZAccessibleWidget::role() const
{
    // A widget that declares its role once its children exist has had its interface made before, and the toolkit
    // keeps that one; the role is read when it is asked for. A declared NoRole has hidden the widget already.
    if (widget()) {
        if (const QVariant custom = widget()->property(ZLiteUi::Prop_CustomAccessibleRole); custom.isValid()) {
            if (const auto role = QAccessible::Role(custom.toInt()); role != QAccessible::NoRole)
                return role;
        }
    }
    return QAccessibleWidget::role();
}

QAccessible::State ZAccessibleWidget::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (!state.invisible && qMin(widget()->width(), widget()->height()) < SmallestVisibleExtent)
        state.offscreen = true;
    if (state.focusable && role() == QAccessible::NoRole && text(QAccessible::Name).isEmpty())
        state.focusable = false;
    return state;
}
