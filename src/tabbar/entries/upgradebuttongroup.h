#pragma once

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class ZLiteButton;
class ZSeparatorLine;

/// The upgrade button of the tab bar and the line that sets it apart from the entries behind it. Whoever dresses the
/// two also puts them into the group's layout.
class UpgradeButtonGroup : public QWidget
{
    Q_OBJECT

public:
    UpgradeButtonGroup(QWidget *parent, bool horizontal);

    QBoxLayout *boxLayout() const { return m_layout; }
    ZSeparatorLine *separator() const;
    ZLiteButton *button() const;

    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QBoxLayout *const m_layout;
    const QPointer<ZSeparatorLine> m_separator;
    const QPointer<ZLiteButton> m_button;
};
