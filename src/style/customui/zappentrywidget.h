#pragma once

#include "dozovov/core/izaccessiblepress.h"

#include <QPointer>
#include <QWidget>

class ZAppEntry;

/// Follows one entry and triggers it when clicked, when Space or Enter reach it from the Tab key, or when a screen
/// reader, which hears it as a push button, presses it. Derived widgets do the painting.
class ZAppEntryWidget : public QWidget, public IZAccessiblePress
{
    Q_OBJECT

public:
    ZAppEntryWidget(QWidget *parent, ZAppEntry *entry);

    void accessiblePress() override;

signals:
    void clicked();

protected slots:
    virtual void onEntryChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    /// Null once its description is gone.
    ZAppEntry *entry() const;
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);

private:
    const QPointer<ZAppEntry> m_entry;
    bool m_pressed = false;
};
