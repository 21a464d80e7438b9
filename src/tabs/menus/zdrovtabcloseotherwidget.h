#pragma once

#include "dozovov/core/izaccessiblepress.h"

#include <QWidget>

class QLabel;
class ZDrovClickedLabel;

/// The row of the tab menu that closes several tabs: the others with its left part, and those to the right or all with
/// the two labels beside it.
class ZDrovTabCloseOtherWidget : public QWidget, public IZAccessiblePress
{
    Q_OBJECT

public:
    ZDrovTabCloseOtherWidget(const QString &text, QWidget *parent);

    void setChoicesEnabled(bool others, bool right);
    /// Whether the row is the menu's current item.
    void setSelected(bool selected);
    /// Closes the other tabs if the row is the current item.
    void selectedTrigger();
    /// Whether the pointer is on a choice that is enabled.
    bool canTrigger(bool skipCloseOther) const;

    QSize sizeHint() const override;

    /// As a click on the left part.
    bool canAccessiblePress() const override;
    void accessiblePress() override;

signals:
    void hover();
    void closeRightTab();
    void closeAllTab();
    void closeOtherTab();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onRelatedMenuHoverActionChanged(QAction *action);
    void onExtendedHoverStateChange();

private:
    void setupUi(const QString &text);
    QWidget *makeSeparator();
    ZDrovClickedLabel *makeChoice(const QString &text, const QString &spyName);
    void focusChild(bool forward);
    QRect leftPartRect() const;

    QLabel *m_closeOtherLabel = nullptr;
    ZDrovClickedLabel *m_rightLabel = nullptr;
    ZDrovClickedLabel *m_allLabel = nullptr;
    /// Where the left part ends.
    QWidget *m_separator = nullptr;
    /// The row itself, which stands for its left part, then the two labels.
    QList<QWidget *> m_focusChain;
    int m_focusIndex = -1;
    bool m_selected = false;
};
