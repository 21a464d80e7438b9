#include "zdrovtabdelegateclosebutton.h"

#include "dozovov/core/inputaids.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zliteui.h"
#include "util/settings/zdrovutils.h"
#include "zdrovtab.h"

#include <QMetaMethod>

namespace {

/// The tab-like buttons share no base class, and not all of them have every signal.
void followIfPresent(const QObject *sender, const char *signal, const QObject *receiver, const char *slot)
{
    const int index = sender ? sender->metaObject()->indexOfSignal(signal) : -1;
    if (index < 0)
        return;
    const QMetaObject *meta = receiver->metaObject();
    QObject::connect(sender, sender->metaObject()->method(index), receiver, meta->method(meta->indexOfSlot(slot)));
}

} // namespace

ZDrovTabDelegateCloseButton::ZDrovTabDelegateCloseButton(QWidget *parent, bool followHover)
    : ZLiteButton(parent, LargeSize)
{
    setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("qs_pn_TabCloseButton"));
    dozovov::setSpokenName(this, tr("Close Tab"));
    if (const auto *tab = qobject_cast<ZDrovTab *>(parent)) {
        m_tabChecked = tab->isChecked();
        m_tabLocked = tab->isLock();
    }

    connect(this, &QAbstractButton::clicked, this, &ZDrovTabDelegateCloseButton::onBtnClicked);
    followIfPresent(parent, "tabCheckChanged(bool)", this, "onTabCheckChanged(bool)");
    followIfPresent(parent, "tabLockChanged(bool)", this, "onTabLockedChanged(bool)");
    if (followHover)
        followIfPresent(parent, "tabHoverChanged(bool)", this, "onTabHoverChanged(bool)");

    ZDrovTabDelegateCloseButton::updateIcon();
    if (dozovov::isAccessibilityKeyboardEnabled())
        setFocusBorderEnabled(false);
    updateFocusPolicy();
}

// With the keyboard aid the tabs themselves take the keys. Without it, Tab reaches the button of the tab that is shown
// and no other: those of the tabs behind it, which an unsaved mark or the pointer keeps in sight, are each heard as
// "Close Tab" alone, and would close a tab that the user does not see.
void ZDrovTabDelegateCloseButton::updateFocusPolicy()
{
    dozovov::setFocusPolicyPassingKeys(this, m_tabChecked && !dozovov::isAccessibilityKeyboardEnabled() ? Qt::TabFocus
                                                                                                        : Qt::NoFocus);
}

void ZDrovTabDelegateCloseButton::setDisplayable(bool displayable)
{
    if (std::exchange(m_displayable, displayable) != displayable)
        updateVisible();
}

void ZDrovTabDelegateCloseButton::setVisible(bool visible)
{
    ZLiteButton::setVisible(visible && m_displayable && (m_tabLocked || m_tabHovered || m_tabChecked));
}

void ZDrovTabDelegateCloseButton::updateVisible()
{
    // A locked tab of the 2024 bar is told by its place, and shows no lock.
    const bool wanted = m_tabLocked ? !ZDrovUtils::isTabBar2024Enabled() : m_tabHovered || m_tabChecked;
    ZLiteButton::setVisible(m_displayable && wanted);
}

void ZDrovTabDelegateCloseButton::updateIcon()
{
    setIcon(ZDrawHelper::loadIcon(iconName(), this));
}

QString ZDrovTabDelegateCloseButton::iconName() const
{
    if (m_tabLocked)
        return QLatin1String(m_tabChecked ? "ZDrovTab_Lock-on" : "ZDrovTab_Lock");

    QString name = QLatin1String(m_tabChecked ? "CloseTabButton-on" : "CloseTabButton");
    if (ZDrovUtils::usingFatTabBar()) {
        const auto *tab = qobject_cast<ZDrovTab *>(parentWidget());
        const QString head = tab ? tab->property("customCloseButtonThemeHead").toString() : QString();
        name = head + QLatin1String(m_tabChecked ? "FatTab_CloseTabButton_on" : "FatTab_CloseTabButton");
    }
    return QStringLiteral("%1;%1-hover;%1-down").arg(name);
}

void ZDrovTabDelegateCloseButton::onBtnClicked(bool checked)
{
    if (!m_tabLocked)
        emit btnClicked(checked);
}

void ZDrovTabDelegateCloseButton::onTabCheckChanged(bool checked)
{
    if (std::exchange(m_tabChecked, checked) == checked)
        return;
    updateFocusPolicy();
    updateIcon();
    updateVisible();
}

void ZDrovTabDelegateCloseButton::onTabLockedChanged(bool locked)
{
    if (std::exchange(m_tabLocked, locked) == locked)
        return;
    updateIcon();
    updateVisible();
    updateTriggerAble();
}

void ZDrovTabDelegateCloseButton::onTabHoverChanged(bool hovered)
{
    if (std::exchange(m_tabHovered, hovered) != hovered)
        updateVisible();
}
