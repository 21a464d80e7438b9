#include "zdrovstyledialog.h"

#include "dozovov/app/zapplicationevents.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "zdrovshadowborder.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

const QString ThemeClass = QStringLiteral("ZDrovStyleDialog");

const QString PrimaryButtonSheet =
    QStringLiteral("QPushButton{background:rgb(80,135,229); color:#FFFFFF; border-radius:%1px}"
                   "QPushButton:hover{background:rgba(80,135,229,80%); color:#FFFFFF; border-radius:%1px}"
                   "QPushButton:pressed{background:#4779CD; color:#FFFFFF; border-radius:%1px}"
                   "QPushButton:disabled{background:#E5E5E5; color:#B2B2B2; border-radius:%1px}");

const QString SecondaryButtonSheet =
    QStringLiteral("QPushButton{background:#FFFFFF; color:#555555; border-radius:%1px; border:%2px solid #CCCCCC;}"
                   "QPushButton:hover{background:rgba(0,0,0,2%); color:#424242; border-radius:%1px; "
                   "border:%2px solid rgba(0,0,0,30%)}"
                   "QPushButton:pressed{background:rgba(0,0,0,5%); color:#555555; border-radius:%1px; "
                   "border:%2px solid rgba(0,0,0,40%)}"
                   "QPushButton:disabled{background:#FFFFFF; color:rgba(0,0,0,20%); border-radius:%1px; "
                   "border:%2px solid rgba(0,0,0,10%)}");

// Below the central layout lie a spacer and the button row.
constexpr int ItemsBelowCentralLayout = 2;

QLabel *createIconLabel(QWidget *parent, int extent)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(ZLiteStyle::dpiScaledSize(extent, extent));
    label->hide();
    return label;
}

QLabel *createTextLabel(QWidget *parent, const QString &fontProperty, const QString &colorProperty)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ZDrawHelper::getFontFromTheme(ThemeClass, fontProperty));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ZDrawHelper::getColorFromTheme(ThemeClass, colorProperty));
    label->setPalette(palette);
    label->hide();
    return label;
}

QHBoxLayout *createRow(QLabel *icon, QLabel *text)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(ZLiteStyle::scaled(8));
    row->addWidget(icon);
    row->addWidget(text);
    row->addStretch();
    return row;
}

void showPixmap(QLabel *label, const QPixmap &pixmap, const QSize &size)
{
    if (!size.isEmpty())
        label->setFixedSize(size);
    label->setPixmap(pixmap);
    label->show();
}

} // namespace

ZDrovStyleDialog::ZDrovStyleDialog(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    setupUi();
    m_shadowBorder = new ZDrovShadowBorder(this, this, true, 10);
}

void ZDrovStyleDialog::setupUi()
{
    // What the user of the dialog puts into it has to be readable on white as well.
    ZDrawHelper::setWidgetPaletteFromTheme(this);
    ZDrawHelper::regIconColorGroup(this, ThemeClass);

    m_titleLayout = createTitleRow();
    m_centralLayout = new QHBoxLayout;
    m_buttonLayout = new QHBoxLayout;
    m_buttonLayout->setContentsMargins(ZLiteStyle::dpiScaledMargins(0, 0, 16, 0));
    m_buttonLayout->setSpacing(ZLiteStyle::scaled(16));

    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(ZLiteStyle::dpiScaledMargins(32, 16, 16, 32));
    m_mainLayout->addLayout(m_titleLayout);
    m_mainLayout->addLayout(createSubTitleRow());
    m_mainLayout->addStretch();
    m_mainLayout->addLayout(m_centralLayout);
    m_mainLayout->addStretch();
    m_mainLayout->addLayout(m_buttonLayout);
}

QHBoxLayout *ZDrovStyleDialog::createTitleRow()
{
    m_titleIcon = createIconLabel(this, 24);
    m_titleIcon->setProperty(ZLiteUi::Prop_QtSpyName, "qs_drovStyleDlgIcon");
    m_title = createTextLabel(this, "font-title", "text-title");
    m_title->setProperty(ZLiteUi::Prop_QtSpyName, "qs_drovStyleDlgTitle");
    // The hit test goes to the widget under the pointer, and it is the dialog that answers it.
    m_titleIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *closeButton = new ZLiteButton(this, ZLiteButton::LargeSize);
    closeButton->setProperty(ZLiteUi::Prop_QtSpyName, "qs_drovStyleDlgCloseBtn");
    closeButton->applyThemeClass(ThemeClass);
    closeButton->setIcon(
        ZDrawHelper::loadIcon("symbol_cross_two_zd;symbol_cross_two_warn_zd;symbol_cross_two_warn_zd", this));
    closeButton->setIconSize(ZLiteStyle::dpiScaledSize(14, 14));
    closeButton->setFixedSize(closeButton->iconSize());
    ZLiteCloseButton::serveAsTitleClose(closeButton);
    connect(closeButton, &QAbstractButton::clicked, this, &QWidget::close);

    QHBoxLayout *row = createRow(m_titleIcon, m_title);
    row->addWidget(closeButton);
    return row;
}

QHBoxLayout *ZDrovStyleDialog::createSubTitleRow()
{
    m_subTitleIcon = createIconLabel(this, 32);
    m_subTitle = createTextLabel(this, "font-subtitle", "text-subtitle");
    return createRow(m_subTitleIcon, m_subTitle);
}

void ZDrovStyleDialog::setTitle(const QString &text)
{
    // The dialog goes by its title, as a screen reader names it and the window manager lists it. It is named first: the
    // label that then shows the same words is passed over, where one that showed other words than the dialog's name
    // would be heard as renamed, and the dialog after it.
    setWindowTitle(text);
    m_title->setText(text);
    m_title->show();
}

QString ZDrovStyleDialog::title() const
{
    return m_title->text();
}

void ZDrovStyleDialog::setSubTitle(const QString &text)
{
    m_subTitle->setText(text);
    m_subTitle->setProperty(ZLiteUi::Prop_QtSpyName, "qt_subTitle");
    m_subTitle->show();
}

QString ZDrovStyleDialog::subTitle() const
{
    return m_subTitle->text();
}

void ZDrovStyleDialog::setTitleIcon(const QPixmap &pixmap, const QSize &size)
{
    showPixmap(m_titleIcon, pixmap, size);
}

void ZDrovStyleDialog::setSubTitleIcon(const QPixmap &pixmap, const QSize &size)
{
    showPixmap(m_subTitleIcon, pixmap, size);
}

void ZDrovStyleDialog::setCentralLayout(QLayout *layout)
{
    if (!layout || layout == m_centralLayout)
        return;
    m_mainLayout->removeItem(m_centralLayout);
    delete m_centralLayout;
    m_centralLayout = layout;
    m_mainLayout->insertLayout(m_mainLayout->count() - ItemsBelowCentralLayout, layout);
}

QAbstractButton *ZDrovStyleDialog::addButton(const QString &text, bool secondary, Qt::Alignment alignment)
{
    auto *button = new QPushButton(text, this);
    const int radius = ZLiteStyle::scaled(4);
    button->setStyleSheet(secondary ? SecondaryButtonSheet.arg(radius).arg(ZLiteStyle::scaled(1))
                                    : PrimaryButtonSheet.arg(radius));
    button->setMinimumSize(ZLiteStyle::dpiScaledSize(96, 32));
    button->setFont(ZDrawHelper::getFontFromTheme(ThemeClass, "font-button"));
    addButton(button, alignment);
    return button;
}

void ZDrovStyleDialog::addButton(QAbstractButton *button, Qt::Alignment alignment)
{
    m_buttonLayout->addWidget(button, 0, alignment);
}

QSize ZDrovStyleDialog::sizeHint() const
{
    return ZLiteStyle::dpiScaledSize(456, 314);
}

bool ZDrovStyleDialog::event(QEvent *event)
{
    if (event->type() == ZNcHitTestEvent::EventType) {
        auto *hitTest = static_cast<ZNcHitTestEvent *>(event);
        if (QRect(QPoint(0, 0), m_titleLayout->contentsRect().bottomRight()).contains(hitTest->pos)) {
            hitTest->result = ZNcHitTestEvent::Caption;
            return true;
        }
    }
    return QDialog::event(event);
}

void ZDrovStyleDialog::paintEvent(QPaintEvent *)
{
    // Where there is no shadow window, only an outline sets the dialog off from a white page.
    const QColor outline =
        ZLiteStyle::supportsTranslucentWindows() ? QColor() : ZDrawHelper::getColorFromTheme(ThemeClass, "outline");
    QPainter painter(this);
    ZDrawHelper::drawBackGroundPlus(&painter, rect(), Qt::white, outline, 0);
}
