/*
 * Builds a fixed-size, frameless dialog in code and paints its rounded white plate itself. The
 * constructor lays out the texts, the button and the cross and connects them to two slots. Both
 * buttons end in onCloseButtonClicked(), while the link in the text goes to onLinkActivated(),
 * which opens the option page in the current main window and closes the dialog once the page is
 * there. Closing also deletes the object, so it has to be created with new and not used
 * afterwards.
 */
#include "zdrovnewfiletocloudguidedlg.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "dozovov/widgets/zliteshadowborder.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "zrt/product.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Written as the link's href and compared again in onLinkActivated(), so both places have to use
// this constant.
constexpr char OptionLink[] = "Option";
constexpr char CloseIcon[] = "symbol_cross_two_zd;symbol_cross_two_warn_zd;symbol_cross_two_warn_zd";
constexpr int Radius = 4;
constexpr int CloseInset = 12;
constexpr char ButtonStyle[] = "QPushButton{background:#5087E5;color:#FFFFFF;border-radius:4px;border:none;}"
                               "QPushButton:hover{background:#7CABF2;}QPushButton:pressed{background:#3966BF;}"
                               "QPushButton:disabled{background:#E5E5E5;}";

// Drops the fraction instead of rounding: a scaled length of 22.5 becomes 22.
int scaled(double length)
{
    return int(ZLiteStyle::dpiScaled(length));
}

QLabel *textLabel(const QString &text, const QPalette &palette, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setPalette(palette);
    return label;
}

} // namespace

ZDrovNewFileToCloudGuideDlg::ZDrovNewFileToCloudGuideDlg(QWidget *parent)
    : QDialog(parent)
{
    // Adding to the present flags keeps the dialog type that QDialog has set.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Leaves the corners outside the rounded path of paintEvent() see-through; without it they
    // would not look round.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette own = palette();
    own.setColor(QPalette::Window, Qt::white);
    setPalette(own);
    // Has to come before the cross is placed further down, which reads width().
    setFixedSize(ZLiteStyle::dpiScaledSize(456, 329));

    auto *header = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setFixedSize(ZLiteStyle::dpiScaledSize(32, 32));
    icon->setPixmap(ZDrawHelper::iconPixmap(ZDrawHelper::loadIcon("NTC_Protection", this), icon->size(), icon));
    header->addWidget(icon);
    auto *title = new QLabel(tr("file safe protection"), this);
    // The dialog goes by its title, as a screen reader names it.
    setWindowTitle(title->text());
    QFont titleFont = title->font();
    titleFont.setPixelSize(scaled(24));
    title->setFont(titleFont);
    title->setFixedHeight(scaled(32));
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, QColor("#5087E5"));
    title->setPalette(titlePalette);
    header->addWidget(title);
    header->addSpacerItem(new QSpacerItem(scaled(20), 0, QSizePolicy::Expanding, QSizePolicy::Fixed));

    QPalette grey = palette();
    grey.setColor(QPalette::WindowText, QColor("#666666"));
    QLabel *body = textLabel(tr("for provide prefect file service, file will be saved in cloud disk"), grey, this);
    body->setWordWrap(true);
    body->adjustSize();
    QLabel *addition = textLabel(tr("%1, in addition:").arg(zrt::product::getArdoDriveDisplayName()), grey, this);
    QLabel *first = textLabel(tr("1 you can any version in edit"), grey, this);
    QLabel *second = textLabel(tr("2 you can edit on other computer"), grey, this);
    QPalette light = palette();
    light.setColor(QPalette::WindowText, QColor("#999999"));
    // The four arguments are filled in at once, so a "%2" inside a translation is not taken for a
    // placeholder. The href is %4, the last argument, though it stands before %2 in the string.
    QLabel *linkLine =
        textLabel(QStringLiteral("<span>%1</span><a href=\"%4\" style=\"color:#5087E5;text-decoration:none\">%2</a>"
                                 "<span>%3</span>")
                      .arg(tr("if you prefer to use save method before"), tr("option"),
                           tr("close the file safe protection"), QLatin1String(OptionLink)),
                  light, this);
    linkLine->setTextFormat(Qt::RichText);
    linkLine->setWordWrap(true);
    linkLine->adjustSize();
    // QLabel emits this signal for a clicked link as long as it is not told to open external links
    // itself, which is its default.
    connect(linkLine, &QLabel::linkActivated, this, &ZDrovNewFileToCloudGuideDlg::onLinkActivated);

    auto *button = new QPushButton(tr("I know"), this);
    button->setFixedSize(ZLiteStyle::dpiScaledSize(120, 42));
    button->setStyleSheet(ButtonStyle);
    connect(button, &QPushButton::clicked, this, &ZDrovNewFileToCloudGuideDlg::onCloseButtonClicked);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(button, 0, Qt::AlignCenter);

    auto *main = new QVBoxLayout(this);
    main->setSpacing(0);
    // Before scaling, the side margins leave 456 - 40 - 40 = 376 for the texts to wrap in.
    main->setContentsMargins(ZLiteStyle::dpiScaledMargins(40, 30, 40, 40));
    main->addLayout(header);
    main->addSpacing(scaled(20));
    main->addWidget(body);
    main->addWidget(addition);
    main->addSpacing(scaled(16));
    main->addWidget(first);
    main->addWidget(second);
    main->addSpacing(scaled(16));
    main->addWidget(linkLine);
    main->addSpacing(scaled(20));
    main->addLayout(buttonRow);

    auto *close = new ZLiteButton(this, ZLiteButton::LargeSize);
    close->setIconSize(ZLiteStyle::dpiScaledSize(14, 14));
    close->setIcon(ZDrawHelper::loadIcon(CloseIcon, close));
    close->setFixedSize(ZLiteStyle::dpiScaledSize(14, 14));
    close->setAccessibleName(tr("Close"));
    ZLiteCloseButton::serveAsTitleClose(close);
    // The cross is in no layout, so it is placed by hand, and the fixed size of the dialog keeps
    // that place right. At a scale of 1 its left edge is at 456 - 12 - 14 = 430.
    close->move(width() - scaled(CloseInset) - close->width(), scaled(CloseInset));
    connect(close, &ZLiteButton::clicked, this, &ZDrovNewFileToCloudGuideDlg::onCloseButtonClicked);

    auto *shadow = new ZLiteShadowBorder(this, this, false, scaled(10));
    // The same radius as in paintEvent(), to match the painted corners.
    shadow->setRadius(scaled(Radius));
}

void ZDrovNewFileToCloudGuideDlg::onCloseButtonClicked()
{
    close();
}

// Closes the dialog only after the option page was added and made current. With another link, or
// without an application object, main window, central area or page, it returns early and the
// dialog stays open.
void ZDrovNewFileToCloudGuideDlg::onLinkActivated(const QString &link)
{
    if (link != QLatin1String(OptionLink) || !drovApp)
        return;
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return;
    ZDrovPage *page = area->addPage(ZDrovPluginWidget::pageOption, QString(), {});
    if (!page)
        return;
    area->setCurrentPage(page);
    page->newDocument(QString(), {}, ZDrovPage::ActivateLast, nullptr, {});
    close();
}

bool ZDrovNewFileToCloudGuideDlg::event(QEvent *event)
{
    return QDialog::event(event);
}

// With a translucent background this path is all that stands behind the child widgets, so leaving
// it out would show the texts on nothing.
void ZDrovNewFileToCloudGuideDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(ZDrawHelper::getBoundPath(rect(), scaled(Radius), ZDrawHelper::RoundAll));
}
