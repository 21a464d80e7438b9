#include "zaccessiblefactory.h"

#include "diagnostics/trace/zperfscope.h"
#include "dozovov/theme/zliteui.h"
#include "zaccessiblebutton.h"
#include "zaccessiblelabel.h"
#include "zrt/settings.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QWidget>
#include <private/qwidget_p.h>

namespace {

// Every dialog goes by the same word; its title is read from its own label.
class ZAccessibleDialog : public QAccessibleWidget
{
    Q_DECLARE_TR_FUNCTIONS(ZAccessibleDialog)

public:
    explicit ZAccessibleDialog(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Dialog)
    {
    }

    QString text(QAccessible::Text) const override { return tr("dialog"); }
};

// Stands for a widget that assistive clients are not to see.
class ZAccessibleDummy : public QAccessibleWidget
{
public:
    explicit ZAccessibleDummy(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::NoRole)
    {
    }

    bool isValid() const override { return false; }
};

} // namespace

void ZAccessibleFactory::install()
{
    ZPerfScope perf("ZAccessibleFactory::install");
    zrt::ZCommonSettings settings;
    settings.beginGroup(QStringLiteral("Application Settings"));
    if (settings.value(QStringLiteral("AccessibilityEnable"), true).toBool())
        QAccessible::installFactory(&ZAccessibleFactory::create);
}

QAccessibleInterface *ZAccessibleFactory::create(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (QWidgetPrivate::get(widget)->data.in_destructor)
        return nullptr;

    if (const QVariant custom = widget->property(ZLiteUi::Prop_CustomAccessibleRole); custom.isValid()) {
        const auto role = QAccessible::Role(custom.toInt());
        if (role == QAccessible::NoRole)
            return new ZAccessibleDummy(widget);
        // A label or a button is named as its kind is, whenever it declared its role.
        if (qobject_cast<QLabel *>(widget))
            return new ZAccessibleLabel(widget);
        if (qobject_cast<QAbstractButton *>(widget))
            return new ZAccessibleButton(widget);
        return new ZAccessibleWidget(widget, role);
    }

    if (className == QLatin1String("QDialog"))
        return new ZAccessibleDialog(widget);
    if (className == QLatin1String("QLabel"))
        return new ZAccessibleLabel(widget);
    if (className == QLatin1String("QPushButton") || className == QLatin1String("QAbstractButton"))
        return new ZAccessibleButton(widget);
    if (className == QLatin1String("QWidget"))
        return new ZAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}
