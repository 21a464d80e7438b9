#include "dialogparts.h"

#include "dozovov/theme/zdrawhelper.h"
#include "util/widgets/zdrovbasedialog.h"
#include "util/widgets/zdrovshadowborder.h"
#include "zdesign/zdesignstyle.h"

using zd::ZDesignStyle;

namespace dialogparts {

QColor designColor(const char *token)
{
    return ZDrawHelper::getColorFromTheme("CommonThemePalette", token);
}

void layOutDialog(ZDrovBaseDialog *dialog, int width, const QList<QWidget *> &rows)
{
    delete dialog->findChild<ZLiteShadowBorder *>(QString(), Qt::FindDirectChildrenOnly);
    auto *shadow = new ZDrovShadowBorder(dialog, dialog, false, 10);
    shadow->setFundamentalStyle(ZLiteShadowBorder::LargeShadow);
    shadow->setRadius(ZDesignStyle::scaled(8));
    shadow->setFundamentalShadowColor(designColor("zd-box-shadow-extra-large"));

    zd::ZDBoxLayout *layout = boxLayout(dialog, QBoxLayout::TopToBottom, {}, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget *row : rows) {
        row->setFixedWidth(ZDesignStyle::scaled(width));
        layout->addWidget(row);
    }
}

zd::ZDBoxLayout *boxLayout(QWidget *owner, QBoxLayout::Direction direction, const QMargins &margins, int spacing,
                           int height)
{
    if (height > 0)
        owner->setFixedHeight(ZDesignStyle::scaled(height));
    auto *layout = new zd::ZDBoxLayout(direction, owner);
    layout->setContentsMargins(ZDesignStyle::dpiScaledMargins(margins));
    layout->setSpacing(ZDesignStyle::scaled(spacing));
    return layout;
}

zd::ZDLabel *label(const QString &text, const char *colorToken)
{
    auto *label = new zd::ZDLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->applyThemeClass("CommonThemePalette");
    label->setCustomTextPropName(colorToken);
    return label;
}

zd::ZDLabel *titleLabel(const QString &text, int height)
{
    zd::ZDLabel *title = label(text);
    title->setFixedHeight(ZDesignStyle::scaled(height));
    title->setBold(true);
    title->setPixelSize(ZDrawHelper::getHintFromTheme("CommonHint", "zd-font-size-sub-base", 13));
    return title;
}

QWidget *titleBar(QWidget *dialog, QWidget *closeButton)
{
    auto *bar = new QWidget(dialog);
    auto *layout = boxLayout(bar, QBoxLayout::LeftToRight, {16, 10, 12, 10}, 0, 44);
    layout->addWidget(titleLabel(dialog->windowTitle(), 24));
    layout->addStretch();
    layout->addWidget(closeButton);
    return bar;
}

zd::ZDLabel *paragraph(int width)
{
    zd::ZDLabel *text = label();
    text->setWordWrap(true);
    text->setFixedWidth(ZDesignStyle::scaled(width));
    text->setFixedLineHeight(ZDrawHelper::getHintFromTheme("CommonHint", "zd-font-size-extra-large", 20));
    return text;
}

void fitHeight(zd::ZDLabel *label)
{
    label->ensurePolished();
    label->setFixedHeight(label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height());
}

void showIcon(zd::ZDLabel *label, const QIcon &icon, int size)
{
    label->setFixedSize(ZDesignStyle::dpiScaledSize(size, size));
    label->setPixmap(icon.pixmap(label->size()));
}

zd::ZDButton *iconButton(const char *icon, int size)
{
    auto *button = new zd::ZDButton;
    button->setButtonType(zd::ZDButton::Light);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(ZDrawHelper::loadIcon(icon, button));
    button->setFixedSize(ZDesignStyle::dpiScaledSize(size, size));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

zd::ZDButton *textButton(const QString &text, zd::ZDButton::ButtonType type, int minimumWidth)
{
    auto *button = new zd::ZDButton(text);
    button->setButtonType(type);
    button->setDefault(type == zd::ZDButton::Primary);
    button->setFixedHeight(ZDesignStyle::scaled(28));
    button->setMinimumWidth(qMax(ZDesignStyle::scaled(minimumWidth), button->sizeHint().width()));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace dialogparts
