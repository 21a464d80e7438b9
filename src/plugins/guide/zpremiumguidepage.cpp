#include "zpremiumguidepage.h"

#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "dozovov/widgets/zliteshadowborder.h"
#include "zrt/dirs.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResource>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalMapper>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr char ResourceFile[] = "/mui/default/common_premiumguide_res.rcc";
constexpr char NameProperty[] = "name";

struct Category
{
    const char *name;
    const char *style;
    const char *heading;
};

const Category Categories[ZPremiumGuidePage::CategoryCount] = {
    {"star", ".QWidget{background : rgba(97,106,251,100%);}", QT_TRANSLATE_NOOP("ZPremiumGuidePage", "Key Feature")},
    {"pdf", ".QWidget{background : rgba(250,86,83,100%);}", QT_TRANSLATE_NOOP("ZPremiumGuidePage", "PDF")},
    {"ardo", ".QWidget{background : rgba(50,137,255,100%);}", QT_TRANSLATE_NOOP("ZPremiumGuidePage", "Document")},
    {"calq", ".QWidget{background : rgba(64,195,126,100%);}", QT_TRANSLATE_NOOP("ZPremiumGuidePage", "Spreadsheets")},
    {"slyd", ".QWidget{background : rgba(255,124,48,100%);}", QT_TRANSLATE_NOOP("ZPremiumGuidePage", "Presentation")},
};

constexpr int ShadowThickness = 10;
constexpr int PageWidth = 830;
constexpr int HeaderOverlap = -16;
constexpr int TopHeight = 192;
constexpr int TopMargin = 11;
constexpr int CloseSize = 16;
constexpr int SmallIcon = 12;
constexpr int TitlePixels = 24;
constexpr int SubtitlePixels = 12;
constexpr int TabSpacing = 18;
constexpr int ArrowSize = 24;
constexpr int ArrowRadius = 12;
constexpr QSize TabSize(72, 62);
constexpr int TabIcon = 28;
constexpr int TabRadius = 8;
constexpr int TabMargin = 4;
constexpr int ListHeight = 328;
constexpr int ListRadius = 16;
constexpr QMargins ListMargins(12, 10, 7, 0);
constexpr int HeaderWidth = 792;
constexpr int HeaderLeftMargin = 16;
constexpr QSize HeadingSize(510, 20);
constexpr int HeaderSpacing = -7;
constexpr int HeaderPixels = 14;
constexpr int BottomHeight = 84;
constexpr QMargins BottomMargins(25, 24, 20, 26);
constexpr int PremiumIcon = 24;
constexpr QSize DescriptionSize(434, 36);
constexpr int DescriptionPixels = 12;
constexpr int ButtonHeight = 36;
constexpr int ButtonPadding = 20;
constexpr int ButtonMinWidth = 128;
constexpr int ButtonRadius = 3;
constexpr int ButtonBorder = 1;
constexpr int ButtonPixels = 14;
constexpr double HighDpiScale = 1.5;

constexpr char NormalTabStyle[] =
    ".QPushButton{background:rgba(255,255,255,20%);border-radius:%1px;outline:none;margin : "
    "%2px}.QPushButton:hover{background:rgba(255,255,255,40%);}.QPushButton:checked{}";
constexpr char SelectedTabStyle[] = "background:rgba(255,255,255,100%);border-radius:%1px;";
constexpr char ArrowStyle[] = ".QPushButton{background : rgba(255,255,255,20%);border-radius : "
                              "%1px;outline:none;}.QPushButton:hover{background:rgba(255,255,255,40%);}"
                              ".QPushButton:checked{}";
constexpr char ListStyle[] = ".QWidget{background:white;border-top-right-radius:%1px;border-top-left-radius: "
                             "%2px;border-bottom-left-radius:0px;border-bottom-right-radius:0px;}";
constexpr char ScrollBarStyle[] =
    "QScrollBar:vertical{width:%1px;background:rgba(0,0,0,0%);}QScrollBar::handle:vertical{width:%2px;height:%3px;"
    "background:rgba(233,233,233,100%);border-radius:%4px;}QScrollBar::add-line:vertical{width:0px;height:0px;}"
    "QScrollBar::sub-line:vertical{width:0px;height:0px;}";
constexpr char LoginStyle[] =
    ".QPushButton{border-radius:%1px;border:%2px solid "
    "rgba(244,109,67,100%);background:rgba(255,255,255,100%);font-size:%3px;color:rgba(244,109,67,100%);outline:none;}"
    ".QPushButton:hover{color:rgba(244,109,67,80%);}.QPushButton:checked{}";
constexpr char TrialStyle[] =
    ".QPushButton{border-radius:%1px;border:%2px solid "
    "rgba(244,109,67,100%);background:rgba(244,109,67,100%);font-size:%3px;color:rgba(255,255,255,100%);outline:none;"
    "}.QPushButton:hover{background:rgba(244,109,67,80%);}.QPushButton:checked{}";

int scaled(double length)
{
    return int(ZLiteStyle::dpiScaled(length));
}

// A style sheet's length that is not rounded, in its shortest decimal form.
QString exact(double length)
{
    return QString::number(ZLiteStyle::dpiScaled(length), 'g', 12);
}

QString resourcePath()
{
    return zrt::dirs::resources() + QLatin1String(ResourceFile);
}

} // namespace

ZPremiumGuidePage::ZPremiumGuidePage(QWidget *parent, bool hideLogin, int category)
    : QDialog(parent)
    , m_currentCategory(category)
    , m_hideLogin(hideLogin)
{
    initUi();
    setProperty(NameProperty, "premium_guide");
}

ZPremiumGuidePage::~ZPremiumGuidePage()
{
    QResource::unregisterResource(resourcePath());
}

void ZPremiumGuidePage::initUi()
{
    // A missing resource file leaves the pictures empty.
    QResource::registerResource(resourcePath());
    m_normalTabStyle = QString::fromLatin1(NormalTabStyle).arg(exact(TabRadius), exact(TabMargin));
    m_selectedTabStyle = QString::fromLatin1(SelectedTabStyle).arg(exact(TabRadius));
    resetFeatureCount();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    new ZLiteShadowBorder(this, this, true, ShadowThickness);
    initContent();
    layout->addWidget(m_mainWidget);
}

void ZPremiumGuidePage::initContent()
{
    m_mainWidget = new QWidget(this);
    m_mainWidget->setFixedWidth(scaled(PageWidth));
    m_mainWidget->setStyleSheet(Categories[0].style);
    auto *layout = new QVBoxLayout(m_mainWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createTopWidget());
    // The table's rounded top lies over the header.
    layout->addSpacing(scaled(HeaderOverlap));
    layout->addWidget(createListArea());
    layout->addWidget(createBottomBar());
    onTabItemClicked(m_currentCategory);
}

QWidget *ZPremiumGuidePage::createTopWidget()
{
    m_topWidget = new QWidget(m_mainWidget);
    m_topWidget->setFixedSize(scaled(PageWidth), scaled(TopHeight));
    m_topWidget->setStyleSheet(ZLiteStyle::dpiScaled(1.0) >= HighDpiScale
                                   ? ".QWidget{border-image : url(\":icon_png_highdpi/vippage_background.png\");"
                                     "background : transparent;}"
                                   : ".QWidget{border-image : url(\":icon_png/vippage_background.png\");"
                                     "background : transparent;}");
    auto *layout = new QVBoxLayout(m_topWidget);
    layout->setContentsMargins(scaled(TopMargin), scaled(TopMargin), scaled(TopMargin), 0);
    layout->setSpacing(0);

    auto *close = new QPushButton(m_topWidget);
    close->setFixedSize(scaled(CloseSize), scaled(CloseSize));
    close->setStyleSheet("border:none;background:transparent;outline:none;");
    close->setIcon(QIcon(":icons_svg/16x16/vippage_close.svg"));
    close->setIconSize(QSize(scaled(SmallIcon), scaled(SmallIcon)));
    close->setCursor(Qt::PointingHandCursor);
    dozovov::setSpokenName(close, tr("Close"));
    ZLiteCloseButton::serveAsTitleClose(close);
    connect(close, &QPushButton::clicked, this, &ZPremiumGuidePage::onCloseBtnClicked);

    auto *title = new QLabel(tr("Try Ardo Premium features"), m_topWidget);
    title->setStyleSheet(QString("font-size:%1px;color:rgba(255,250,239,100%);font-weight:bold;background : "
                                 "transparent;")
                             .arg(scaled(TitlePixels)));
    auto *subtitle = new QLabel(tr("All-in-One office pack with PDF editor"), m_topWidget);
    subtitle->setStyleSheet(
        QString("font-size:%1px;color:rgba(255,250,239,100%);background : transparent;").arg(scaled(SubtitlePixels)));

    auto makeArrow = [this](const char *icon) {
        auto *arrow = new QPushButton(m_topWidget);
        arrow->setCursor(Qt::PointingHandCursor);
        arrow->setFixedSize(scaled(ArrowSize), scaled(ArrowSize));
        arrow->setStyleSheet(QString::fromLatin1(ArrowStyle).arg(exact(ArrowRadius)));
        arrow->setIcon(QIcon(icon));
        arrow->setIconSize(QSize(scaled(SmallIcon), scaled(SmallIcon)));
        return arrow;
    };
    QPushButton *left = makeArrow(":icons_svg/12x12/vippage_left.svg");
    QPushButton *right = makeArrow(":icons_svg/12x12/vippage_right.svg");
    dozovov::setSpokenName(left, tr("Previous Category"));
    dozovov::setSpokenName(right, tr("Next Category"));
    connect(left, &QPushButton::clicked, this, &ZPremiumGuidePage::onLeftBtnClicked);
    connect(right, &QPushButton::clicked, this, &ZPremiumGuidePage::onRightBtnClicked);

    auto *tabs = new QHBoxLayout;
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(scaled(TabSpacing));
    tabs->addStretch();
    tabs->addWidget(left);
    m_tabGroup = new QButtonGroup(this);
    m_tabGroup->setExclusive(true);
    m_tabMapper = new QSignalMapper(this);
    for (int index = 0; index < CategoryCount; ++index) {
        QPushButton *tab = createTabButton(Categories[index].name);
        // It shows a picture only: a screen reader names it by the heading that it shows above the table.
        dozovov::setSpokenName(tab, tr(Categories[index].heading));
        dozovov::setSpokenRole(tab, QAccessible::PageTab);
        m_tabGroup->addButton(tab, index);
        m_tabMapper->setMapping(tab, index);
        connect(tab, &QPushButton::clicked, m_tabMapper, qOverload<>(&QSignalMapper::map));
        tabs->addWidget(tab, 0, Qt::AlignCenter);
    }
    connect(m_tabMapper, &QSignalMapper::mappedInt, this, &ZPremiumGuidePage::onTabItemClicked);
    tabs->addWidget(right);
    tabs->addStretch();

    layout->addWidget(close, 0, Qt::AlignRight);
    layout->addSpacing(3);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addSpacing(11);
    layout->addWidget(subtitle, 0, Qt::AlignHCenter);
    layout->addSpacing(18);
    layout->addLayout(tabs);
    layout->addStretch();
    return m_topWidget;
}

QPushButton *ZPremiumGuidePage::createTabButton(const QString &name)
{
    auto *tab = new QPushButton(this);
    tab->setFocusPolicy(Qt::NoFocus);
    tab->setCursor(Qt::PointingHandCursor);
    tab->setFixedSize(scaled(TabSize.width()), scaled(TabSize.height()));
    tab->setStyleSheet(m_normalTabStyle);
    tab->setIcon(QIcon(QString(":icons_svg/24x24/vippage_filetype_%1.svg").arg(name)));
    tab->setIconSize(QSize(scaled(TabIcon), scaled(TabIcon)));
    tab->setProperty(NameProperty, name);
    return tab;
}

QWidget *ZPremiumGuidePage::createListArea()
{
    auto *area = new QWidget(m_mainWidget);
    area->setFixedSize(scaled(PageWidth), scaled(ListHeight));
    area->setStyleSheet(QString::fromLatin1(ListStyle).arg(exact(ListRadius), exact(ListRadius)));
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(scaled(ListMargins.left()), scaled(ListMargins.top()), scaled(ListMargins.right()), 0);

    auto *header = new QWidget(area);
    header->setFixedWidth(scaled(HeaderWidth));
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(scaled(HeaderLeftMargin), 0, 0, 0);
    headerLayout->setSpacing(0);
    const QString headingStyle =
        QString("color:rgba(51,51,51,100%);font-weight:bold;font-size:%1px;").arg(scaled(HeaderPixels));
    m_categoryHeading = new QLabel(tr("Key Feature"), header);
    m_categoryHeading->setFixedSize(scaled(HeadingSize.width()), scaled(HeadingSize.height()));
    m_categoryHeading->setStyleSheet(headingStyle);
    auto *registered = new QLabel(tr("Registered User"), header);
    registered->setStyleSheet(headingStyle);
    auto *premium = new QLabel(tr("Premium"), header);
    premium->setStyleSheet(headingStyle);
    headerLayout->addWidget(m_categoryHeading, 0, Qt::AlignLeft);
    headerLayout->addSpacing(scaled(HeaderSpacing));
    headerLayout->addWidget(registered);
    headerLayout->addStretch(2);
    headerLayout->addWidget(premium);
    headerLayout->addStretch(1);
    layout->addWidget(header);

    m_listStack = new QStackedLayout;
    m_listStack->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_listStack);
    for (int index = 0; index < CategoryCount; ++index) {
        auto *scroll = new QScrollArea(area);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(createFeatureListWidget(index));
        scroll->setStyleSheet("border:none");
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->verticalScrollBar()->setStyleSheet(
            QString::fromLatin1(ScrollBarStyle).arg(exact(7), exact(6), exact(75), exact(3)));
        m_listStack->addWidget(scroll);
    }
    return area;
}

QPushButton *ZPremiumGuidePage::createActionButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedHeight(scaled(ButtonHeight));
    button->setCursor(Qt::PointingHandCursor);
    // Measured before the style sheet applies, as the width is meant to be.
    button->setFixedWidth(
        qMax(int(button->sizeHint().width() + ZLiteStyle::dpiScaled(ButtonPadding)), scaled(ButtonMinWidth)));
    return button;
}

QWidget *ZPremiumGuidePage::createBottomBar()
{
    auto *bar = new QWidget(m_mainWidget);
    bar->setFixedSize(scaled(PageWidth), scaled(BottomHeight));
    bar->setStyleSheet("background:white;");
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(scaled(BottomMargins.left()), scaled(BottomMargins.top()), scaled(BottomMargins.right()),
                               scaled(BottomMargins.bottom()));
    layout->setSpacing(0);

    auto *icon = new QLabel(bar);
    icon->setFixedSize(scaled(PremiumIcon), scaled(PremiumIcon));
    icon->setStyleSheet("border-image : url(\":icons_svg/24x24/vippage_premium.svg\");");
    // All five lists are built by now, so the count is the whole catalogue's.
    auto *description = new QLabel(tr("Ardo Premium include %1 advanced features for Document, Spreadsheets, "
                                      "Presentation and Ardo PDF editor")
                                       .arg(featureCount()),
                                   bar);
    description->setFixedSize(scaled(DescriptionSize.width()), scaled(DescriptionSize.height()));
    description->setWordWrap(true);
    description->setStyleSheet(QString("font-size:%1px;color:rgba(153,153,153,100%);").arg(scaled(DescriptionPixels)));

    const auto styled = [](const char *style) {
        return QString::fromLatin1(style).arg(exact(ButtonRadius), exact(ButtonBorder)).arg(scaled(ButtonPixels));
    };
    QPushButton *login = createActionButton(tr("Login for Free"), bar);
    connect(login, &QPushButton::clicked, this, &ZPremiumGuidePage::sig_login);
    connect(login, &QPushButton::clicked, this, &QDialog::close);
    login->setStyleSheet(styled(LoginStyle));
    QPushButton *trial = createActionButton(tr("Free Trial"), bar);
    connect(trial, &QPushButton::clicked, this, &ZPremiumGuidePage::sig_upgradeVip);
    connect(trial, &QPushButton::clicked, this, &QDialog::close);
    trial->setStyleSheet(styled(TrialStyle));
    login->setObjectName("loginButton");
    trial->setObjectName("trialButton");

    layout->addWidget(icon);
    layout->addSpacing(scaled(16));
    layout->addWidget(description);
    layout->addSpacing(scaled(30));
    layout->addStretch();
    layout->addWidget(login, 0, Qt::AlignBottom);
    layout->addSpacing(scaled(19));
    layout->addWidget(trial, 0, Qt::AlignBottom);
    if (m_hideLogin)
        login->hide();
    return bar;
}

void ZPremiumGuidePage::onCloseBtnClicked()
{
    close();
}

void ZPremiumGuidePage::onTabItemClicked(int index)
{
    m_listStack->setCurrentIndex(index);
    QAbstractButton *tab = m_tabGroup->button(index);
    if (!sender() || index == m_currentCategory) {
        if (tab)
            tab->setStyleSheet(m_selectedTabStyle);
    } else {
        if (QAbstractButton *current = m_tabGroup->button(m_currentCategory))
            current->setStyleSheet(m_normalTabStyle);
        if (tab)
            tab->setStyleSheet(m_selectedTabStyle);
        m_currentCategory = index;
    }
    if (index >= 0 && index < CategoryCount) {
        m_mainWidget->setStyleSheet(Categories[index].style);
        m_categoryHeading->setText(tr(Categories[index].heading));
    }
    emit sig_infoSend({{"category", "premium_guide"},
                       {"action", "show"},
                       {"item", tab ? tab->property(NameProperty).toString() : QString()}});
}

void ZPremiumGuidePage::onLeftBtnClicked()
{
    if (QAbstractButton *current = m_tabGroup->button(m_currentCategory))
        current->setStyleSheet(m_normalTabStyle);
    if (--m_currentCategory < 0)
        m_currentCategory = m_tabGroup->buttons().size() - 1;
    onTabItemClicked(m_currentCategory);
}

void ZPremiumGuidePage::onRightBtnClicked()
{
    if (QAbstractButton *current = m_tabGroup->button(m_currentCategory))
        current->setStyleSheet(m_normalTabStyle);
    m_currentCategory = (m_currentCategory + 1) % m_tabGroup->buttons().size();
    onTabItemClicked(m_currentCategory);
}

void ZPremiumGuidePage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_pressPosition = event->globalPos();
    m_windowPosition = frameGeometry().topLeft();
}

void ZPremiumGuidePage::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(m_windowPosition + (event->globalPos() - m_pressPosition));
}

void ZPremiumGuidePage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void ZPremiumGuidePage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}
