#pragma once

#include "zexceptionconfig.h"

class QBoxLayout;
class QDialog;
class QLabel;

namespace zd {
class ZDButton;
class ZDLabel;
} // namespace zd

/// Fills the placeholders of a title or text, and translates it.
QString resolveExceptionText(const QString &text, const QVariantMap &properties);

/// Makes the widgets that an exception page and an exception dialog have in common. They are children of the container,
/// and their clicks read the container's properties as these are then.
class ExceptionContent
{
public:
    static constexpr int IconSide = 100;

    struct Heading
    {
        QLabel *icon = nullptr;
        zd::ZDLabel *title = nullptr;
        zd::ZDLabel *text = nullptr;
        QBoxLayout *buttonRow = nullptr;
    };

    /// A container that is a QDialog gets the dialog's variant of everything.
    ExceptionContent(QWidget *container, const QVariantMap &properties);

    /// The empty icon, title, text and row of buttons. The widths are at 100 %.
    Heading addHeading(QBoxLayout *column, int titleWidth, int textWidth) const;
    /// Shows the icon, in the colours of each theme that follows. False when it cannot be loaded.
    static bool setIcon(QLabel *label, const QString &name);
    static bool setImage(QLabel *label, const QString &path);

    /// One of them is primary.
    QList<ZExceptionButtonItem> shownButtons(const ZExceptionConfig &config) const;
    QWidget *createButton(const ZExceptionButtonItem &item) const;
    // Each is null when the configuration has nothing to show in it.
    QWidget *createLinkGroup(const ZExceptionConfig &config) const;
    QWidget *createSolutionGroup(const ZExceptionConfig &config) const;
    QWidget *createHintGroup(const ZExceptionConfig &config) const;

private:
    zd::ZDButton *createClickable(const ZExceptionClickableItem &item) const;
    zd::ZDButton *createPlainButton(const QString &text) const;
    QWidget *createLink(ZExceptionLinkItem item) const;
    zd::ZDLabel *createBarText(const QString &text) const;
    void addSolution(QBoxLayout *barRow, const ZExceptionSolutionItem &item) const;
    void addSuccessNote(QBoxLayout *barRow) const;

    QWidget *const m_container;
    QDialog *const m_dialog;
    const QVariantMap &m_properties;
};
