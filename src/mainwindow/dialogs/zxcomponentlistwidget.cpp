#include "zxcomponentlistwidget.h"

#include "dialogparts.h"
#include "zdesign/zdesignstyle.h"

using zd::ZDesignStyle;

namespace {
constexpr char ArrowDownProperty[] = "ComponentListItem_ArrowDown";
}

ZxComponentListItemWidget::ZxComponentListItemWidget(QWidget *parent)
    : QWidget(parent)
    , iconLabel(dialogparts::label())
    , textLabel(dialogparts::label())
    , arrowButton(dialogparts::iconButton("arrow_down", 28))
{
    // A row is 40 high and the arrow 28, so a margin of 8 above and below would squeeze the arrow.
    auto *layout = dialogparts::boxLayout(this, QBoxLayout::LeftToRight, {8, 6, 8, 6}, 8);
    layout->addWidget(iconLabel);
    layout->addWidget(textLabel);
    layout->addStretch();
    layout->addWidget(arrowButton);
    layout->addSpacing(ZDesignStyle::scaled(8));
    arrowButton->hide();
    connect(arrowButton, &QAbstractButton::clicked, this, &ZxComponentListItemWidget::onMoreComponentClicked);
}

void ZxComponentListItemWidget::makeExpander()
{
    iconLabel->hide();
    textLabel->setText(tr("Choose other way"));
    arrowButton->setAccessibleName(textLabel->text());
    arrowButton->setProperty(ArrowDownProperty, true);
    // The row is no choice of its own, which the list's arrow keys pass over: Tab reaches its arrow.
    arrowButton->setFocusPolicy(Qt::TabFocus);
    arrowButton->show();
}

void ZxComponentListItemWidget::onMoreComponentClicked()
{
    const bool expand = arrowButton->property(ArrowDownProperty).toBool();
    arrowButton->setProperty(ArrowDownProperty, !expand);
    arrowButton->setIcon(ZDrawHelper::loadIcon(expand ? "arrow_up" : "arrow_down", this));
    emit sigMoreComponentClicked(expand);
}

ZxComponentListItem::ZxComponentListItem(QListWidget *list, int component)
    : QListWidgetItem(list, ItemType)
    , itemWidget(new ZxComponentListItemWidget(list))
    , componentType(component)
{
    setSizeHint(ZDesignStyle::dpiScaledSize(350, 40));
    itemWidget->setFixedSize(sizeHint());
    list->setItemWidget(this, itemWidget);
}
