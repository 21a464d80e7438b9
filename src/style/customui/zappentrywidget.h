#pragma once

#include <QPointer>
#include <QWidget>

class ZAppEntry;

/// Follows one entry and triggers it when clicked. Derived widgets do the painting.
class ZAppEntryWidget : public QWidget
{
    Q_OBJECT

public:
    ZAppEntryWidget(QWidget *parent, ZAppEntry *entry);

signals:
    void clicked();

protected slots:
    virtual void onEntryChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    /// Null once its description is gone.
    ZAppEntry *entry() const;
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);

private:
    const QPointer<ZAppEntry> m_entry;
    bool m_pressed = false;
};
