/*
 * Shows a failure as a page that can be filled repeatedly. The constructor builds the lasting
 * frame: a heading, and below it a column for groups. setConfig() then stores the facts, sets the
 * icon and texts, and swaps the buttons and groups. Those are listed in m_dynamicWidgets so that
 * the next call can remove them.
 */
#include "zexceptionimmersivecontainer.h"

#include "zdesign/zdesignstyle.h"
#include "zdesign/zdlabel.h"

#include <QBoxLayout>
#include <QPainter>

using zd::ZDesignStyle;

namespace {
constexpr int TitleWidth = 800;
constexpr int TextWidth = 560;
} // namespace

ZExceptionImmersiveContainer::ZExceptionImmersiveContainer(QWidget *parent)
    : QWidget(parent)
{
    initUi();
}

void ZExceptionImmersiveContainer::initUi()
{
    auto *content = new QVBoxLayout;
    m_groupColumn = new QVBoxLayout;
    m_groupColumn->setSpacing(ZDesignStyle::scaled(8));

    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(ZDesignStyle::dpiScaledMargins(0, 0, 0, 100));
    // This stretch and its equal below the heading keep the heading centred in the space above the
    // groups.
    column->addStretch(1);
    column->addLayout(content);
    column->addStretch(1);
    column->addLayout(m_groupColumn);
    m_heading = m_content.addHeading(content, TitleWidth, TextWidth);
}

void ZExceptionImmersiveContainer::setConfig(const ZExceptionConfig &config, const QVariantMap &properties)
{
    // The texts are resolved against m_properties, so the new facts must be stored first, or the
    // page would show the previous ones.
    m_properties = properties;
    applyConfig(config);
}

void ZExceptionImmersiveContainer::applyConfig(const ZExceptionConfig &config)
{
    if (!ExceptionContent::setIcon(m_heading.icon, config.iconPath))
        ExceptionContent::setImage(m_heading.icon, config.iconPath);
    applyTexts(config);

    // One of them may be the button whose click has led here.
    for (QWidget *widget : std::exchange(m_dynamicWidgets, {})) {
        // Deletion waits for the event loop, so hiding is what clears the old widgets at once.
        // Without it they would stand beside the new ones until then.
        widget->hide();
        widget->deleteLater();
    }
    for (const ZExceptionButtonItem &item : m_content.shownButtons(config)) {
        m_dynamicWidgets << m_content.createButton(item);
        m_heading.buttonRow->addWidget(m_dynamicWidgets.last());
    }
    // Stacks links, solutions and hint from top to bottom, leaving out a group that is null.
    for (QWidget *group : {m_content.createLinkGroup(config), m_content.createSolutionGroup(config),
                           m_content.createHintGroup(config)}) {
        if (group) {
            m_dynamicWidgets << group;
            m_groupColumn->addWidget(group, 0, Qt::AlignHCenter | Qt::AlignBottom);
        }
    }
    updateGeometry();
}

void ZExceptionImmersiveContainer::applyTexts(const ZExceptionConfig &config)
{
    m_heading.title->setText(resolveExceptionText(config.title, m_properties));
    m_heading.text->setText(resolveExceptionText(config.text, m_properties));
    m_heading.text->setVisible(!config.text.isEmpty());
    // Reserves the height that the text needs when wrapped at TextWidth, so the layout cannot
    // squeeze it. A label without a width-dependent height reports -1, which is not applied.
    if (const int height = m_heading.text->heightForWidth(ZDesignStyle::scaled(TextWidth)); height > 0)
        m_heading.text->setMinimumHeight(height);
}

void ZExceptionImmersiveContainer::paintEvent(QPaintEvent *)
{
    // The colour is looked up at each paint, so a changed theme shows at the next repaint.
    QPainter(this).fillRect(rect(),
                            ZDrawHelper::getColorFromTheme("CommonThemePalette", "zd-color-background-base", 0xf5f5f5));
}
