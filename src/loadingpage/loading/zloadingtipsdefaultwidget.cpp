/*
 * Shows a lamp icon above one line of help text, both centred in the space the parent gives. The
 * constructor sets the icon size before the button reads it back as its own, and ends with
 * updateUiColor, the one place that loads the icon. The skin's change signal runs that same slot,
 * so the lamp is loaded again for a new skin.
 */
#include "zloadingtipsdefaultwidget.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "style/skin/zdrovskin.h"

#include <QVBoxLayout>

ZLoadingtipsDefaultWidget::ZLoadingtipsDefaultWidget(QWidget *parent)
    : QWidget(parent)
    , m_lamp(new ZLiteButton(this, ZLiteButton::LargeSize))
{
    ZPerfScope perf("ZLoadingtipsDefaultWidget::initUi");
    m_lamp->setIconSize(ZLiteStyle::dpiScaledSize(40, 40));
    m_lamp->setFixedSize(m_lamp->iconSize());
    // The button serves as a picture: it takes no focus, and mouse events pass through it to the
    // widget beneath.
    m_lamp->setFocusPolicy(Qt::NoFocus);
    m_lamp->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *tip =
        new ZLiteClickableLabel(tr("Press F1 in the doucument,can quickly find and solve office problems."), this);
    tip->applyThemeClass(staticMetaObject.className());
    tip->setCustomTextPropName("tipsTextColor");
    tip->setStateActive(false);
    tip->setHoverCursorMode(false);
    tip->setFixedHeight(ZLiteStyle::scaled(20));
    QFont font = tip->font();
    font.setPixelSize(ZLiteStyle::scaled(14));
    tip->setFont(font);

    auto *column = new QVBoxLayout(this);
    ZDrawHelper::resetLayout(column);
    // This stretch and the equal one at the end share the spare height, so 100 spare pixels become
    // 50 above and 50 below.
    column->addStretch(1);
    column->addWidget(m_lamp, 0, Qt::AlignHCenter);
    column->addSpacing(ZLiteStyle::scaled(10));
    column->addWidget(tip, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(drovApp->drovSkin(), &ZDrovSkin::skinChanged, this, &ZLoadingtipsDefaultWidget::updateUiColor);
    updateUiColor();
}

void ZLoadingtipsDefaultWidget::updateUiColor()
{
    ZPerfScope perf("ZLoadingtipsDefaultWidget::updateUiColor");
    m_lamp->setIcon(ZDrawHelper::loadIcon("loadingtips_lamp"));
}
