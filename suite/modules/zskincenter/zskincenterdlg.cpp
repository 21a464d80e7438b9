/*
 * Builds a row of exclusive cards and keeps the checked one in step with the skin. A click goes
 * through choose(), which stores whether to follow the system and then has the skin's proxy
 * switch. When the skin changes, here or elsewhere, markCurrentChoice() reads the state back from
 * the skin instead of trusting the click.
 */
#include "zskincenterdlg.h"

#include "dozovov/theme/zlitestyle.h"
#include "style/skin/zdrovskin.h"
#include "style/skin/zdrovskincenterproxy.h"
#include "util/settings/skincentercommands.h"
#include "util/settings/tidymode.h"
#include "util/settings/zdrovutils.h"
#include "zskincard.h"

#include <QBoxLayout>
#include <QButtonGroup>

ZSkinCenterDlg::ZSkinCenterDlg(ZDrovSkin *skin, QWidget *parent)
    : ZLiteContentDlg(parent)
    , m_skin(skin)
    , m_cards(new QButtonGroup(this))
{
    setModal(false);
    setTitle(tr("Skin"));
    setContent(tr("Choose how your windows and documents look."));
    setCustomContentWidget(createCards());
    setOnlyButton();
    setButtonText(ConfirmButton, tr("Done"));

    markCurrentChoice();
    // idClicked reports clicks but not setChecked(), so marking a card after skinChanged does not
    // apply the skin again.
    connect(m_cards, &QButtonGroup::idClicked, this, &ZSkinCenterDlg::choose);
    connect(skin, &ZDrovSkin::skinChanged, this, &ZSkinCenterDlg::markCurrentChoice);
}

QWidget *ZSkinCenterDlg::createCards()
{
    auto *cards = new QWidget(this);
    auto *row = new QHBoxLayout(cards);
    row->setContentsMargins(ZLiteStyle::dpiScaledMargins(0, 8, 0, 0));
    row->setSpacing(ZLiteStyle::scaled(12));
    const auto addCard = [&](Choice choice, const QString &text, const QStringList &previews) {
        auto *card = new ZSkinCard(text, previews, cards);
        // The Choice value is the button's id: markCurrentChoice() looks the card up by it, and
        // choose() receives it.
        m_cards->addButton(card, choice);
        row->addWidget(card);
    };

    addCard(Light, tr("Light"), {"ZSkinCard_Light"});
    if (ZDrovUtils::isBlackSkinThemeSupported()) {
        addCard(Dark, tr("Dark"), {"ZSkinCard_Dark"});
        addCard(System, tr("Match system"), {"ZSkinCard_Light", "ZSkinCard_Dark"});
    }
    return cards;
}

void ZSkinCenterDlg::markCurrentChoice()
{
    // Following the system outranks the skin worn now. Where the Dark and System cards were not
    // made, button() gives null for them and the mark stays as it was.
    const Choice fixed = m_skin->isDarkSkin() ? Dark : Light;
    if (QAbstractButton *card = m_cards->button(m_skin->isFollowSystemTheme() ? System : fixed))
        card->setChecked(true);
}

void ZSkinCenterDlg::choose(int choice)
{
    // The command leaves this setting alone, and the next start would undo a skin that goes against the system.
    setSkinFollowSystemSetting(choice == System);
    // System falls to the light branch: it sends bSystem as true along with the light skin's name.
    const auto mode = choice == Dark ? ZDrovSkin::DefaultSkinMode::Dark : ZDrovSkin::DefaultSkinMode::Light;
    m_skin->getSkinCenterProxy()->processTidyModeChange(
        int(SkinCenterCommand::SwitchSkin),
        {{"bSystem", choice == System}, {"skinName", m_skin->getDefaultSkinNameByMode(mode)}, {"bPermission", true}});
}
