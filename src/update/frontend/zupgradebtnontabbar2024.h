#pragma once

#include "dozovov/widgets/zlitebutton.h"

class QVariantAnimation;

/// The pill-shaped upgrade button of the 2024 tab bar: green, or orange as a warning, with an icon and a text, and a
/// spinning icon alone while an update is being prepared.
class ZUpgradeBtnOnTabBar2024 : public ZLiteButton
{
    Q_OBJECT

public:
    explicit ZUpgradeBtnOnTabBar2024(QWidget *parent);

    /// Stays off while the update front end shows an installed or failed update.
    void setWarningState(bool on);
    void setLoadingState(bool on);
    bool isWarningState() const { return m_warning; }
    bool isLoadingState() const { return m_loading; }
    /// The colour of the pill in the current state.
    QColor pillColor() const;

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintPill(QPainter &painter);
    void paintSpinner(QPainter &painter);

    bool m_hovered = false;
    bool m_pressed = false;
    bool m_loading = false;
    bool m_warning = false;
    QVariantAnimation *m_rotation = nullptr;
    double m_angle = 0.0;
};
