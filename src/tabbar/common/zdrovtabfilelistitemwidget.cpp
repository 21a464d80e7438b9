#include "zdrovtabfilelistitemwidget.h"
#include "dozovov/core/spokenname.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitebutton.h"
#include "tablistmenu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace {
constexpr char ThemeClass[] = "ZMenuWidgetItem";
constexpr int LeastWidth = 80;
constexpr int LongestTitle = 360;
constexpr int IconSide = 16;
constexpr int IconGap = 6;
} // namespace

ZDrovTabFileListItemWidget::ZDrovTabFileListItemWidget(QWidget *parent)
    : QWidget(parent)
    , m_iconLabel(new QLabel(this))
    , m_titleLabel(new QLabel(this))
{
    setMinimumWidth(ZLiteStyle::scaled(LeastWidth));

    QPalette colors;
    colors.setColor(QPalette::WindowText, ZDrawHelper::getColorFromTheme(ThemeClass, ZDrawHelper::Prop_Text));
    m_titleLabel->setProperty(ZDrawHelper::ObjectThemeClassName, ThemeClass);
    m_titleLabel->setPalette(colors);
    // A title is the document's or the web page's own, and is shown as it stands, never as markup.
    m_titleLabel->setTextFormat(Qt::PlainText);

    auto *closeButton = new ZLiteButton(this, ZLiteButton::LargeSize);
    closeButton->setIcon(ZDrawHelper::loadIcon("CloseTabButton;CloseTabButton-hover", this));
    dozovov::setSpokenName(closeButton, tr("Close Tab"));
    connect(closeButton, &QAbstractButton::clicked, this, &ZDrovTabFileListItemWidget::onCloseButtonClicked);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 3, 3, 7);
    row->setSpacing(0);
    m_iconLabel->setFixedSize(ZLiteStyle::scaled(IconSide + IconGap), ZLiteStyle::scaled(IconSide));
    m_iconLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_iconLabel->hide();
    row->addWidget(m_iconLabel);
    row->addWidget(m_titleLabel);
    row->addStretch();
    row->addWidget(closeButton);
}

QString ZDrovTabFileListItemWidget::title() const
{
    return m_titleLabel->text();
}

void ZDrovTabFileListItemWidget::setTitle(const QString &text)
{
    m_titleLabel->setText(QFontMetrics(QFont()).elidedText(text, Qt::ElideMiddle, ZLiteStyle::scaled(LongestTitle)));
    dozovov::setSpokenName(this, text);
}

void ZDrovTabFileListItemWidget::setIcon(const QIcon &icon)
{
    m_icon = icon;
    const int side = ZLiteStyle::scaled(IconSide);
    m_iconLabel->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(QSize(side, side)));
    m_iconLabel->setVisible(!icon.isNull());
}

void ZDrovTabFileListItemWidget::setAction(QAction *action)
{
    m_action = action;
}

void ZDrovTabFileListItemWidget::setMenu(QMenu *menu)
{
    m_menu = menu;
}

void ZDrovTabFileListItemWidget::onCloseButtonClicked()
{
    if (m_menu && m_action) {
        m_menu->hide();
        m_menu->removeAction(m_action);
        // Shown again so that it lays itself out without the row; a list with no row left stays closed, as one that
        // has no row to begin with never opens.
        if (!m_menu->isEmpty())
            m_menu->show();
    }
    emit closeButtonClicked();
}

bool ZDrovTabFileListItemWidget::isActive() const
{
    return m_menu && m_action && m_menu->activeAction() == m_action;
}

void ZDrovTabFileListItemWidget::enterEvent(QEvent *event)
{
    m_hovered = true;
    // The pointer takes the menu's active row, so that one row is marked and the arrow keys go on from here.
    if (m_menu && m_action) {
        m_menu->setProperty(TabListMenu::KeyboardProperty, false);
        m_menu->setActiveAction(m_action);
    }
    update();
    QWidget::enterEvent(event);
}

void ZDrovTabFileListItemWidget::leaveEvent(QEvent *event)
{
    m_hovered = false;
    if (isActive() && !m_menu->property(TabListMenu::KeyboardProperty).toBool())
        m_menu->setActiveAction(nullptr);
    update();
    QWidget::leaveEvent(event);
}

void ZDrovTabFileListItemWidget::paintEvent(QPaintEvent *)
{
    const bool active = isActive();
    QStyleOption option;
    option.initFrom(this);
    option.state.setFlag(QStyle::State_Selected, m_current);
    option.state.setFlag(QStyle::State_MouseOver, (m_hovered || active) && !m_current);
    // The row that the keys have reached is ringed, also when it is the current tab's.
    option.state.setFlag(QStyle::State_HasFocus, active && m_menu->property(TabListMenu::KeyboardProperty).toBool());
    QPainter painter(this);
    ZDrawHelper::drawBackGround(&painter, rect(), ThemeClass, &option);
    ZDrawHelper::drawFocusBorder(&painter, rect(), ThemeClass, &option, ZDrawHelper::RoundAll,
                                 ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(ThemeClass, "radius")));
}
