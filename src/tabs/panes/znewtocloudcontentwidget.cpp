/*
 * Builds and paints a two-row message: a success text with a link on top, and below it a checkbox
 * and a question link on a coloured band. The constructor lays out both rows and turns clicks on
 * the labels into the widget's own signals, so what a click leads to is left to the receiver. Text
 * colours are written into palettes and renewed when the theme changes, while the band's colours
 * are looked up during painting.
 */
#include "znewtocloudcontentwidget.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zthemeloader.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "zrt/product.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPainter>

namespace {

constexpr int RowSpacing = 6;

QColor themeColor(const char *property, const QColor &defaultColor)
{
    return ZDrawHelper::getColorFromTheme("ZNewToCloudContentWidget", property, defaultColor);
}

/// Calls `apply` now and after every change of theme.
void followTheme(QWidget *widget, const std::function<void()> &apply)
{
    apply();
    // The widget is the connection's context, so the connection ends with it and `apply` may use
    // the widget without a check.
    QObject::connect(ZThemeLoader::instance(), &ZThemeLoader::themeChanged, widget, apply);
}

void colorText(QWidget *widget, const char *property, const QColor &defaultColor,
               const QList<QPalette::ColorRole> &roles = {QPalette::WindowText})
{
    // The lambda outlives this call, so it copies the colour and the roles. `property` is copied
    // as a bare pointer and must point to text that lives as long as the widget, such as a
    // literal.
    followTheme(widget, [=] {
        QPalette palette = widget->palette();
        for (const QPalette::ColorRole role : roles)
            palette.setColor(role, themeColor(property, defaultColor));
        // Comes after the loop because setColor() without a group writes all groups: with Text
        // among the roles, an earlier disabled colour would be overwritten.
        palette.setColor(QPalette::Disabled, QPalette::Text, themeColor("text-disable", QColor(160, 160, 160)));
        widget->setPalette(palette);
    });
}

QHBoxLayout *createRow(int topMargin)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(ZLiteStyle::dpiScaledMargins(0, topMargin, 0, 8));
    row->setSpacing(ZLiteStyle::scaled(RowSpacing));
    return row;
}

} // namespace

ZNewToCloudContentWidget::ZNewToCloudContentWidget(QWidget *parent)
    : QWidget(parent)
    , m_openLocation(new ZLiteClickableLabel(tr("open location"), this))
    , m_question(new ZLiteClickableLabel(tr("I have question"), this))
    , m_dontPrompt(new QCheckBox(tr("don't prompt again"), this))
    , m_bottomRow(new QWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ZLiteStyle::dpiScaledMargins(15, 8, 18, 0));
    layout->setSpacing(0);
    layout->addLayout(createMessageRow());
    layout->addWidget(m_bottomRow);
    fillBottomRow();

    connect(m_openLocation, &ZLiteClickableLabel::labelClicked, this,
            &ZNewToCloudContentWidget::onOpenCloudDiskClicked);
    connect(m_question, &ZLiteClickableLabel::labelClicked, this, &ZNewToCloudContentWidget::onQuestionClicked);
}

QHBoxLayout *ZNewToCloudContentWidget::createMessageRow()
{
    auto *message = new QLabel(tr("has successfully save to %1").arg(zrt::product::getArdoDriveDisplayName()), this);
    colorText(message, "text-success", QColor(0, 153, 68));

    QHBoxLayout *row = createRow(4);
    row->addWidget(message);
    row->addStretch();
    row->addWidget(m_openLocation);
    return row;
}

void ZNewToCloudContentWidget::fillBottomRow()
{
    colorText(m_dontPrompt, "text", QColor("#666666"));
    colorText(m_question, "text-link", QColor("#5087e5"),
              {QPalette::Text, QPalette::WindowText, QPalette::Highlight, QPalette::Link});
    auto *icon = new QLabel(m_bottomRow);
    icon->setFixedSize(ZLiteStyle::dpiScaledSize(16, 16));
    followTheme(icon, [icon] { icon->setPixmap(ZDrawHelper::loadIcon("question_zd").pixmap(icon->size())); });

    QHBoxLayout *row = createRow(5);
    row->addWidget(m_dontPrompt);
    row->addStretch();
    row->addWidget(icon);
    row->addWidget(m_question);
    // Installing the layout makes the checkbox and the question label children of the bottom row;
    // until here their parent is this widget.
    m_bottomRow->setLayout(row);
}

QPainterPath ZNewToCloudContentWidget::paneOutline(const QRect &rect)
{
    // The radius is read under the pane's theme class, not this widget's own, so that the clip in
    // paintEvent() follows the pane's corners.
    const int radius = ZDrawHelper::getHintFromTheme(PaneThemeClass, ZDrawHelper::Prop_BorderRadius);
    return ZDrawHelper::getBoundPath(rect, ZLiteStyle::scaled(radius), ZDrawHelper::RoundAll);
}

bool ZNewToCloudContentWidget::isDontPromptChecked() const
{
    return m_dontPrompt->isChecked();
}

void ZNewToCloudContentWidget::onOpenCloudDiskClicked()
{
    emit openCloudDiskClicked();
}

void ZNewToCloudContentWidget::onQuestionClicked()
{
    emit questionClicked();
}

void ZNewToCloudContentWidget::paintEvent(QPaintEvent *)
{
    // The band behind the bottom row stays inside the pane's border and its round corners.
    QPainter painter(this);
    painter.setClipPath(paneOutline(rect().adjusted(1, 1, -1, -1)));
    // The band ignores the layout's side margins. In a widget of 400 by 80 with the row at y = 45
    // it is 400 by 35, and its topmost pixel row then takes the line colour.
    const QRect band(0, m_bottomRow->y(), width(), height() - m_bottomRow->y());
    painter.fillRect(band, themeColor("band", QColor(245, 245, 245)));
    painter.fillRect(QRect(band.topLeft(), QSize(width(), 1)), themeColor("band-line", QColor(238, 238, 238)));
}
