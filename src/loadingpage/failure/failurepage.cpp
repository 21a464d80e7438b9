/*
 * Gathers the helpers that failure panels share: finding a panel's page and document, mapping page
 * types to application names and options, and building, colouring and painting widgets. pageOf()
 * leads from a panel to its page; currentDocument() and componentName() take that page and accept
 * null. Theme colours are looked up under the panel's class name. Pictures redraw themselves on a
 * theme change, but styleLabel() writes a fixed colour, so a label must be styled again to follow
 * the theme.
 */
#include "failurepage.h"

#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/theme/gaussianblur.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/theme/zthemeloader.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "pages/model/zdrovsubpages.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStyleOption>

namespace failurepage {

namespace {

constexpr int PageMargin = 40;

} // namespace

ZDrovArdoPage *pageOf(const QWidget *panel)
{
    // Goes up exactly two levels: the panel must be a direct child of the failure page, and that a
    // direct child of the document page. The panel itself must not be null.
    const QWidget *failurePage = panel->parentWidget();
    return failurePage ? qobject_cast<ZDrovArdoPage *>(failurePage->parentWidget()) : nullptr;
}

ZDrovArdoSubPage *currentDocument(const ZDrovArdoPage *page)
{
    // Null for a null page, a page without sub-pages, or a current sub-page of another type.
    return page && page->subPages() ? qobject_cast<ZDrovArdoSubPage *>(page->subPages()->currentSubPage()) : nullptr;
}

QString componentName(const ZDrovArdoPage *page)
{
    return page ? ZDrovPage::pageTypeToAppName(page->type()) : QCoreApplication::applicationName();
}

QString applicationName(int pageType)
{
    static const QMap<int, QString> names{{ZDrovPage::pageArdo, "ardo"},
                                          {ZDrovPage::pageCalq, "calq"},
                                          {ZDrovPage::pageSlyd, "slyd"},
                                          {ZDrovPage::pageMarrel, "pdf"}};
    // A page type that is not listed gives an empty name, which applicationOption() treats as
    // switched off.
    return names.value(pageType);
}

bool applicationOption(int pageType, const QString &key)
{
    const QString name = applicationName(pageType);
    // An option missing from the configuration counts as on. For pageCalq, the key X is read from
    // ardooffice/calq/X.
    return !name.isEmpty() && zrt::zcc::value("ardooffice/" + name + '/' + key, true).toBool();
}

bool isNewExceptionUiChosen()
{
    // A missing or non-numeric value counts as 0, so only a number other than 0 chooses the new
    // interface.
    return zrt::ZCommonSettings().value("EnableNewExceptionUI", 0).toInt() != 0;
}

bool is64BitSystem()
{
    return QStringList{"x86_64", "ia64"}.contains(QSysInfo::currentCpuArchitecture());
}

// The offset gives way before the panel comes to the page's edge: in a narrow window, such as at double scale on a
// small screen, the panel keeps a margin on either side.
void placeOffCentre(QWidget *page, QWidget *panel)
{
    const int margin = ZLiteStyle::scaled(PageMargin);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(margin, 0, margin, 0);
    row->addStretch();
    row->addWidget(panel);
    // Shifts the panel left by half the spacer's width: with 1000 pixels free at single scale, 800
    // are shared by the stretches, leaving 400 on the left and 600 on the right. The Maximum
    // policy is what lets the spacer shrink.
    row->addSpacerItem(new QSpacerItem(ZLiteStyle::scaled(200), 1, QSizePolicy::Maximum, QSizePolicy::Minimum));
    row->addStretch();

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins({});
    column->addStretch(1);
    column->addLayout(row);
    // Works likewise in height and lifts the panel by 25 pixels at single scale.
    column->addSpacerItem(new QSpacerItem(1, ZLiteStyle::scaled(50), QSizePolicy::Maximum, QSizePolicy::Minimum));
    column->addStretch(1);
}

QBoxLayout *pictureColumn(const char *icon, int side)
{
    auto *label = new QLabel;
    label->setFixedSize(ZLiteStyle::dpiScaledSize(side, side));
    // Only the pointer to the icon name is captured, and the lambda runs again on theme changes,
    // so the text must live as long as the label, as a string literal does.
    const auto draw = [label, icon] { label->setPixmap(ZDrawHelper::loadIcon(icon).pixmap(label->size())); };
    draw();
    QObject::connect(ZThemeLoader::instance(), &ZThemeLoader::themeChanged, label, draw);

    auto *column = new QVBoxLayout;
    ZDrawHelper::resetLayout(column);
    column->addWidget(label);
    // Holds the picture at the top when the text beside it is taller.
    column->addStretch();
    return column;
}

ZLiteClickableLabel *createLink(QWidget *panel, const QString &text, const char *spyName)
{
    auto *link = new ZLiteClickableLabel(text, panel);
    // metaObject() is virtual, so a derived panel's links are themed under its own class name.
    link->applyThemeClass(panel->metaObject()->className());
    link->setCustomTextPropName("text-link");
    link->setUnderlineMode(ZLiteClickableLabel::StyleAlways);
    link->setHoverCursorMode(true);
    if (spyName)
        link->setProperty(ZLiteUi::Prop_QtSpyName, spyName);
    return link;
}

QColor themeColor(const QWidget *panel, const QString &property, const QColor &defaultColor)
{
    return ZDrawHelper::getColorFromTheme(panel->metaObject()->className(), property, defaultColor);
}

// The size is written as a whole number: a style sheet takes a pixel size only so, and a fraction such as 17.5 would
// leave the label at its default size.
void styleLabel(QLabel *label, const QColor &color, int pixelSize, bool bold)
{
    // QColor::name() writes the form #rrggbb, so any transparency of the colour is dropped.
    label->setStyleSheet(QStringLiteral("QLabel{color:%1;font-size:%2px;font-weight:%3}")
                             .arg(color.name())
                             .arg(ZLiteStyle::scaled(pixelSize))
                             .arg(bold ? "bold" : "normal"));
}

void paintBackground(QWidget *widget, const QString &themeClass, IZFakeGaussianBlurSupport *blur)
{
    QPainter painter(widget);
    // The blur is optional: when it is null or its paint() returns false, the theme's background
    // is drawn instead.
    if (blur && blur->paint(&painter, widget->rect()))
        return;
    QStyleOption option;
    option.initFrom(widget);
    ZDrawHelper::drawBackGround(&painter, widget->rect(), themeClass, &option);
}

void enterFocusChain(ZTabFocusChain *chain, int keyType)
{
    // The first or last widget is asked for right below, so the chain has to be brought up to date
    // first.
    chain->update();
    const bool forward = ZTabFocusChain::isForwardNavKeyType(keyType);
    // A forward key enters at the first widget and a backward key at the last, so tabbing
    // continues in its direction. With nothing focusable, the focus stays where it is.
    if (QWidget *widget = forward ? chain->firstFocusableWidget() : chain->lastFocusableWidget())
        widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace failurepage
