#include "zdrovdockpanelpagetitlebar.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "titleactionbutton.h"
#include "titleactionbuttongroup.h"
#include "zdrovdockpanelbasicpage.h"

#include <QHBoxLayout>
#include <QPointer>

namespace {

constexpr char IconColorGroup[] = "ZDrovTabBar";
constexpr char ButtonThemeClass[] = "ZLiteButton_Status";
constexpr char CloseIcon[] = "transcribe_kd";
constexpr char CloseSpyName[] = "dockpanel_title_close_button";
constexpr char UnknownSpyName[] = "dockpanel_title_unknown_button";
constexpr int ButtonIconSide = 20;
constexpr int MarginSide = 12;
constexpr int MarginBottom = 4;
constexpr int StretchIndex = 1;
constexpr int GroupIndex = 2;
constexpr double GroupSpacing = 1.0;

} // namespace

ZDrovDockPanelPageTitleBar::ZDrovDockPanelPageTitleBar(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    ZDrawHelper::regIconColorGroup(this, QString::fromLatin1(IconColorGroup));
}

void ZDrovDockPanelPageTitleBar::addActionButton(int button)
{
    if (m_buttons.contains(button))
        return;
    if (!m_buttonGroup) {
        if (!layout()) {
            auto *box = new QHBoxLayout(this);
            box->setSpacing(0);
            box->setContentsMargins(ZLiteStyle::dpiScaledMargins(MarginSide, MarginSide, MarginSide, MarginBottom));
        }
        auto *box = qobject_cast<QBoxLayout *>(layout());
        if (!box)
            return;
        m_buttonGroup = new TitleActionButtonGroup(this);
        m_buttonGroup->setPanelType(m_panelType);
        box->insertStretch(StretchIndex, 1);
        box->insertWidget(GroupIndex, m_buttonGroup, 0, Qt::AlignRight | Qt::AlignVCenter);
    }

    const bool close = button == ZDrovDockPanelBasicPage::CloseButton;
    auto *action = new TitleActionButton(m_buttonGroup);
    action->setIconSize(ZLiteStyle::dpiScaledSize(ButtonIconSide, ButtonIconSide));
    action->setCapsuleMode(true);
    action->applyThemeClass(QString::fromLatin1(ButtonThemeClass));
    action->setProperty(ZLiteUi::Prop_QtSpyName, QString::fromLatin1(close ? CloseSpyName : UnknownSpyName));
    action->setIcon(close ? ZDrawHelper::loadIcon(CloseIcon, this) : QIcon());

    if (!m_buttonGroup->layout()) {
        auto *groupBox = new QHBoxLayout(m_buttonGroup);
        const int gap = int(ZLiteStyle::dpiScaled(GroupSpacing));
        groupBox->setContentsMargins(gap, gap, gap, gap);
        groupBox->setSpacing(gap);
    }
    if (auto *groupBox = qobject_cast<QBoxLayout *>(m_buttonGroup->layout()))
        groupBox->addWidget(action, 0, Qt::AlignLeft | Qt::AlignVCenter);
    action->installEventFilter(m_buttonGroup);
    m_buttonGroup->updateRoundFlags();

    QPointer<ZDrovDockPanelPageTitleBar> self(this);
    connect(action, &QAbstractButton::clicked, this, [self, button] {
        if (self)
            emit self->buttonClicked(button);
    });
    m_buttons.insert(button, action);
}

TitleActionButton *ZDrovDockPanelPageTitleBar::actionButton(int button) const
{
    return m_buttons.value(button);
}

void ZDrovDockPanelPageTitleBar::setPanelType(ZDrovPanel::eDockPanelType type)
{
    m_panelType = type;
    if (m_buttonGroup)
        m_buttonGroup->setPanelType(type);
}
