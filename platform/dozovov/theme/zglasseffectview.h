#pragma once

#include <QObject>

class QWidget;

/// The glass behind a translucent pop-up: a tint of its window colour within rounded corners. The pop-up paints its
/// content over the glass, and whatever it paints beyond the corners is cut away.
class ZGlassEffectView : public QObject
{
    Q_OBJECT

public:
    /// \a target must have a translucent background. \a material is a ZStylization::GlassMaterial.
    ZGlassEffectView(QWidget *target, int radius, int material);

    int radius() const { return m_radius; }
    int material() const { return m_material; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintGlass(const QRect &area) const;
    void cutCorners() const;

    QWidget *const m_target;
    const int m_radius;
    const int m_material;
    bool m_targetPaints = false;
};
