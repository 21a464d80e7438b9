#pragma once

#include <QPointer>
#include <QWidget>

// A frameless panel that opens under its anchor and closes on a click outside it or when the pointer leaves it. It
// tells of both with the source that it was opened from.
class PanelPopup : public QWidget
{
    Q_OBJECT

public:
    explicit PanelPopup(QWidget *parent = nullptr);

    void popupUnder(QWidget *anchor, const QString &source);
    QString source() const { return m_source; }

signals:
    void panelShown(const QString &source);
    void panelHidden(const QString &source);

protected:
    // Fills the panel before it shows.
    virtual void refresh() = 0;

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_source;
};
