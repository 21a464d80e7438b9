#include "exceptioncontent.h"

#include "dozovov/theme/zliteui.h"
#include "dozovov/theme/zthemeloader.h"
#include "exceptionactions.h"
#include "loadingpage/failurepages.h"
#include "zdesign/zdbutton.h"
#include "zdesign/zdesignstyle.h"
#include "zdesign/zdlabel.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

using zd::ZDButton;
using zd::ZDesignStyle;
using zd::ZDLabel;

namespace {

constexpr char Palette[] = "CommonThemePalette";
constexpr char PrimaryText[] = "zd-color-text-primary";
constexpr char SecondaryText[] = "zd-color-text-secondary";
constexpr char HighlightIcon[] = ":/exception/zd-color-icon-highlight.svg";
constexpr char SuccessIcon[] = ":/exception/zd-color-icon-success.svg";
constexpr char IconNameProperty[] = "iconName";
constexpr int TitleHeight = 36;
constexpr int LineHeight = 22;

int fontSize(const char *hint, int defaultSize)
{
    return ZDrawHelper::getHintFromTheme("CommonHint", hint, defaultSize);
}

int baseFontSize()
{
    return fontSize("zd-font-size-base", 14);
}

/// A plate in a colour of the palette. Unlike a style sheet, it follows the theme and leaves its children alone.
class Plate : public QWidget
{
public:
    Plate(const char *color, int radius, QWidget *parent)
        : QWidget(parent)
        , m_color(color)
        , m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        ZDrawHelper::drawBackGroundPlus(&painter, rect(), ZDrawHelper::getColorFromTheme(Palette, m_color), {},
                                        m_radius);
    }

private:
    const char *const m_color;
    const int m_radius;
};

ZDLabel *createLabel(const QString &text, int pixelSize, const char *color, QWidget *parent)
{
    auto *label = new ZDLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setPixelSize(pixelSize);
    label->applyThemeClass(Palette);
    label->setCustomTextPropName(color);
    return label;
}

QLabel *createMark(const char *resource, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(ZDesignStyle::dpiScaledSize(16, 16));
    label->setPixmap(ZDrawHelper::loadFullPathIcon(resource).pixmap(label->size()));
    return label;
}

QWidget *createSeparator(QWidget *parent)
{
    auto *line = new Plate("zd-color-line-regular", 0, parent);
    line->setObjectName("separator");
    line->setFixedSize(1, ZDesignStyle::scaled(20));
    return line;
}

/// The row of a new bar.
QBoxLayout *createBar(QWidget *parent)
{
    auto *bar = new Plate("zd-color-fill-medium", ZDesignStyle::scaled(6), parent);
    bar->setFixedHeight(ZDesignStyle::scaled(44));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(ZDesignStyle::dpiScaledMargins(16, 8, 8, 8));
    row->setSpacing(ZDesignStyle::scaled(8));
    row->setAlignment(Qt::AlignVCenter);
    return row;
}

template <typename Item>
QList<Item> shownItems(const QList<Item> &items, const QVariantMap &properties)
{
    QList<Item> shown;
    std::copy_if(items.begin(), items.end(), std::back_inserter(shown),
                 [&](const Item &item) { return !item.visible || item.visible(properties); });
    return shown;
}

void drawIcon(QLabel *label)
{
    if (const QString name = label->property(IconNameProperty).toString(); !name.isEmpty())
        label->setPixmap(ZDrawHelper::loadIcon(name).pixmap(label->size()));
}

} // namespace

QString resolveExceptionText(const QString &text, const QVariantMap &properties)
{
    static const QRegularExpression placeholder(R"(\{(\w+)\})");
    // In one pass, because a value such as a file name may itself look like a placeholder.
    QString resolved;
    QHash<QString, QString> chosen;
    int position = 0;
    for (auto matches = placeholder.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const QString key = match.captured(1);
        if (!properties.contains(key))
            continue;
        if (!chosen.contains(key)) {
            const QString value = properties[key].toString();
            // A blank parts the value from a word that follows at once; the quotation marks around a name keep to it.
            const bool wordFollows = match.capturedEnd() < text.size() && text[match.capturedEnd()].isLetterOrNumber();
            chosen.insert(key, wordFollows && !value.isEmpty() && !value.back().isSpace() ? value + u' ' : value);
        }
        resolved += text.mid(position, match.capturedStart() - position) + chosen[key];
        position = match.capturedEnd();
    }
    resolved = (resolved + text.mid(position)).trimmed();
    return resolved.isEmpty() ? resolved : QCoreApplication::translate("ExceptionUI", resolved.toUtf8());
}

ExceptionContent::ExceptionContent(QWidget *container, const QVariantMap &properties)
    : m_container(container)
    , m_dialog(qobject_cast<QDialog *>(container))
    , m_properties(properties)
{
}

ExceptionContent::Heading ExceptionContent::addHeading(QBoxLayout *column, int titleWidth, int textWidth) const
{
    auto *icon = new QLabel(m_container);
    icon->setFixedSize(ZDesignStyle::dpiScaledSize(IconSide, IconSide));
    icon->setAlignment(Qt::AlignCenter);
    QObject::connect(ZThemeLoader::instance(), &ZThemeLoader::themeChanged, icon, [icon] { drawIcon(icon); });

    ZDLabel *title = createLabel({}, fontSize("zd-font-size-xx-large", 24), PrimaryText, m_container);
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    title->setMaximumWidth(ZDesignStyle::scaled(titleWidth));
    title->setFixedHeight(ZDesignStyle::scaled(TitleHeight));
    title->setFixedLineHeight(TitleHeight);
    title->setObjectName(ZDrovFailurePageHeading);

    ZDLabel *text = createLabel({}, baseFontSize(), SecondaryText, m_container);
    text->setWordWrap(true);
    text->setFixedWidth(ZDesignStyle::scaled(textWidth));
    text->setMinimumHeight(ZDesignStyle::scaled(LineHeight));
    text->setFixedLineHeight(LineHeight);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(ZDesignStyle::scaled(4));
    for (ZDLabel *label : {title, text}) {
        label->setAlignment(Qt::AlignCenter);
        texts->addWidget(label, 0, Qt::AlignHCenter);
    }

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(ZDesignStyle::scaled(8));
    buttonRow->setAlignment(Qt::AlignCenter);

    column->setSpacing(ZDesignStyle::scaled(16));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addLayout(texts);
    column->addLayout(buttonRow);
    return {icon, title, text, buttonRow};
}

bool ExceptionContent::setIcon(QLabel *label, const QString &name)
{
    if (name.isEmpty() || !ZDrawHelper::hasIcon(name))
        return false;
    label->setProperty(IconNameProperty, name);
    drawIcon(label);
    return true;
}

bool ExceptionContent::setImage(QLabel *label, const QString &path)
{
    const QPixmap image(path);
    if (image.isNull())
        return false;
    label->setProperty(IconNameProperty, {});
    label->setPixmap(image.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

QList<ZExceptionButtonItem> ExceptionContent::shownButtons(const ZExceptionConfig &config) const
{
    QList<ZExceptionButtonItem> items = shownItems(config.buttons, m_properties);
    if (!items.isEmpty() && std::none_of(items.begin(), items.end(), std::mem_fn(&ZExceptionButtonItem::primary)))
        items.last().primary = true;
    return items;
}

ZDButton *ExceptionContent::createPlainButton(const QString &text) const
{
    auto *button = new ZDButton(QString(text).replace(u'&', "&&"), m_container);
    // Enter presses the focused button, as Space does, on a page as in a dialog, where the toolkit alone does so.
    button->setAutoDefault(true);
    button->setButtonType(ZDButton::Light);
    button->setCursor(Qt::PointingHandCursor);
    if (!m_dialog) {
        QFont font = button->font();
        font.setPixelSize(ZDesignStyle::scaled(baseFontSize()));
        button->setFont(font);
    }
    return button;
}

ZDButton *ExceptionContent::createClickable(const ZExceptionClickableItem &item) const
{
    ZDButton *button = createPlainButton(item.text);
    if (m_dialog && !item.spyName.isEmpty())
        button->setProperty(ZLiteUi::Prop_QtSpyName, item.spyName);
    QObject::connect(button, &QAbstractButton::clicked, m_container, [this, item] {
        if (item.actionWithProps)
            item.actionWithProps(m_properties);
        else if (item.action)
            item.action();
    });
    return button;
}

QWidget *ExceptionContent::createButton(const ZExceptionButtonItem &item) const
{
    ZDButton *button = createClickable(item);
    button->setButtonType(item.primary ? ZDButton::Primary : ZDButton::Secondary);
    button->setButtonSize(ZDButton::Large);
    if (m_dialog && item.closeDialog)
        QObject::connect(button, &QAbstractButton::clicked, m_dialog, &QDialog::accept);
    return button;
}

QWidget *ExceptionContent::createLink(ZExceptionLinkItem item) const
{
    if (item.plainText) {
        ZDLabel *label = createLabel(item.text, baseFontSize(), SecondaryText, m_container);
        label->setFixedLineHeight(LineHeight);
        return label;
    }
    if (!item.action)
        item.action = [url = item.url] { openExceptionUrl(url); };
    return createClickable(item);
}

QWidget *ExceptionContent::createLinkGroup(const ZExceptionConfig &config) const
{
    const QList<ZExceptionLinkItem> items = shownItems(config.links, m_properties);
    if (items.isEmpty())
        return nullptr;
    auto *group = new QWidget(m_container);
    auto *row = new QHBoxLayout(group);
    row->setContentsMargins({});
    row->setSpacing(m_dialog ? 0 : ZDesignStyle::scaled(20));
    row->setAlignment(Qt::AlignCenter);

    bool first = true;
    for (const ZExceptionLinkItem &item : items) {
        // In a dialog a plain text reads on into the link after it.
        const bool standsAlone = !m_dialog || !item.plainText;
        if (standsAlone && !std::exchange(first, false))
            row->addWidget(createSeparator(group));
        row->addWidget(createLink(item));
    }
    return group;
}

ZDLabel *ExceptionContent::createBarText(const QString &text) const
{
    return m_dialog ? createLabel(text, fontSize("zd-font-size-small", 12), "zd-color-text-regular", m_container)
                    : createLabel(text, baseFontSize(), PrimaryText, m_container);
}

QWidget *ExceptionContent::createSolutionGroup(const ZExceptionConfig &config) const
{
    const QList<ZExceptionSolutionItem> items = shownItems(config.solutions, m_properties);
    if (items.isEmpty())
        return nullptr;
    QBoxLayout *row = createBar(m_container);
    for (const ZExceptionSolutionItem &item : items)
        addSolution(row, item);
    return row->parentWidget();
}

void ExceptionContent::addSolution(QBoxLayout *barRow, const ZExceptionSolutionItem &item) const
{
    auto *solution = new QWidget;
    barRow->addWidget(solution);
    auto *row = new QHBoxLayout(solution);
    row->setContentsMargins({});
    row->setSpacing(barRow->spacing());
    row->addWidget(createMark(HighlightIcon, solution));
    row->addWidget(createBarText(item.text));
    if (!item.hasButton)
        return;

    ZDButton *button =
        createPlainButton(item.buttonText.isEmpty() ? QObject::tr("Enable Auto Backup") : item.buttonText);
    button->setHighlight(true);
    if (m_dialog)
        row->addStretch();
    row->addWidget(button);
    if (!item.action)
        return;
    QObject::connect(button, &QAbstractButton::clicked, m_container,
                     [this, item, barRow, solution = QPointer(solution)] {
                         item.action(true);
                         if (item.keepRow || !solution)
                             return;
                         solution->hide();
                         solution->deleteLater();
                         addSuccessNote(barRow);
                     });
}

void ExceptionContent::addSuccessNote(QBoxLayout *barRow) const
{
    ZDLabel *text = createBarText(QObject::tr("Auto-backup enabled. Recent files can be recovered after crashes."));
    QBoxLayout *row = barRow;
    if (m_dialog) {
        text->setCustomTextPropName("zd-color-icon-success");
    } else {
        row = new QHBoxLayout;
        row->setContentsMargins(ZDesignStyle::dpiScaledMargins(8, 4, 8, 4));
        row->setSpacing(ZDesignStyle::scaled(6));
        barRow->addLayout(row);
    }
    row->addWidget(createMark(SuccessIcon, m_container));
    row->addWidget(text);
}

QWidget *ExceptionContent::createHintGroup(const ZExceptionConfig &config) const
{
    const QString hint = resolveExceptionText(config.hintText, m_properties);
    if (hint.isEmpty() || (config.hintVisible && !config.hintVisible(m_properties)))
        return nullptr;

    // The application's palette gives the links the theme's link colour.
    ZDLabel *label = createBarText(hint);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    QObject::connect(label, &QLabel::linkActivated, m_container, openExceptionLink);

    QBoxLayout *row = createBar(m_container);
    row->addWidget(createMark(HighlightIcon, m_container));
    row->addWidget(label);
    return row->parentWidget();
}
