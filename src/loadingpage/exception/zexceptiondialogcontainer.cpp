/*
 * Builds a dialog from one configuration, entirely within the constructor. ExceptionContent makes
 * the heading, buttons and groups, while this class decides where they go and in what order.
 * Titles and texts are resolved against m_properties, which is filled before anything is built.
 */
#include "zexceptiondialogcontainer.h"

#include "dozovov/theme/zliteui.h"
#include "zdesign/zdesignhelper.h"
#include "zdesign/zdesignstyle.h"
#include "zdesign/zdgroups.h"
#include "zdesign/zdlabel.h"

#include <algorithm>

using zd::ZDesignStyle;

namespace {
constexpr int BaseWidth = 680;
constexpr int TextWidth = 520;
} // namespace

ZExceptionDialogContainer::ZExceptionDialogContainer(const ZExceptionConfig &config, QWidget *parent,
                                                     const QVariantMap &properties)
    : QDialog(parent)
    , m_properties(properties)
{
    setMinimumWidth(ZDesignStyle::scaled(ZDesignHelper::getContainerMutiLanguageWidth(BaseWidth)));
    // applyConfig() fills the labels and columns that initUi() creates, so it has to come second.
    // adjustSize() comes last because the size depends on the texts and on which groups exist.
    initUi();
    applyConfig(config);
    adjustSize();
}

void ZExceptionDialogContainer::initUi()
{
    auto *group = new zd::ZDContentGroup(Qt::Vertical, false, this);
    group->layout()->setContentsMargins({});
    auto *outer = new QVBoxLayout(this);
    ZDrawHelper::resetLayout(outer);
    outer->addWidget(group);

    m_contentColumn = new QVBoxLayout;
    m_contentColumn->setContentsMargins(ZDesignStyle::dpiScaledMargins(0, 80, 0, 80));
    group->addLayout(m_contentColumn);
    m_heading = m_content.addHeading(m_contentColumn, TextWidth, TextWidth);

    m_bottomColumn = new QVBoxLayout;
    m_bottomColumn->setContentsMargins(ZDesignStyle::dpiScaledMargins(0, 0, 0, 40));
    group->addLayout(m_bottomColumn);
    ZDesignHelper::stylizationDialog(this);
}

void ZExceptionDialogContainer::applyConfig(const ZExceptionConfig &config)
{
    ExceptionContent::setIcon(m_heading.icon, config.iconPath);
    m_heading.title->setText(resolveExceptionText(config.title, m_properties));
    // The dialog goes by its title, as a screen reader names it and the window manager lists it.
    setWindowTitle(m_heading.title->text());
    m_heading.text->setText(resolveExceptionText(config.text, m_properties));
    // Tests the resolved text, so a text that consists of one placeholder with an empty value is
    // hidden too.
    m_heading.text->setVisible(!m_heading.text->text().isEmpty());

    QList<ZExceptionButtonItem> buttons = m_content.shownButtons(config);
    // Moves primary buttons to the end of the row and otherwise keeps the order: A (primary), B, C
    // becomes B, C, A. Actions are already bound to the items by now, so moving them does not
    // change what a button does.
    std::stable_partition(buttons.begin(), buttons.end(), [](const auto &item) { return !item.primary; });
    for (const ZExceptionButtonItem &item : qAsConst(buttons))
        m_heading.buttonRow->addWidget(m_content.createButton(item));

    // Either group may be null, and then it takes no place in the column.
    for (QWidget *group : {m_content.createSolutionGroup(config), m_content.createHintGroup(config)}) {
        if (group)
            m_contentColumn->addWidget(group, 0, Qt::AlignHCenter);
    }
    if (QWidget *links = m_content.createLinkGroup(config))
        m_bottomColumn->addWidget(links, 0, Qt::AlignHCenter | Qt::AlignTop);
    // The search goes through the children, so it has to wait until the buttons exist.
    if (config.kind == ZExceptionKind::CannotClose)
        nameForceCloseButton();
}

// Gives the first descendant named "dialog_closeBtn" a name of its own for this kind and stops
// there. If none has that name, nothing changes.
void ZExceptionDialogContainer::nameForceCloseButton()
{
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (widget->property(ZLiteUi::Prop_QtSpyName).toString() == "dialog_closeBtn") {
            widget->setProperty(ZLiteUi::Prop_QtSpyName, "forceCloseDlg_closeBtn");
            return;
        }
    }
}
