#pragma once

#include <QPointer>
#include <QWidget>

class QTimer;

// A frameless panel that opens under its anchor and closes on a click outside it, when the pointer leaves it, when the
// pointer leaves the anchor without coming over to the panel, when the anchor's window loses activation, or on Escape.
// It tells of both with the source that it was opened from. It takes no grab of the pointer, so a click on the anchor
// still reaches the anchor. Opened from an anchor that has the keyboard, it takes the keyboard and hands it back to the
// anchor as it closes; it then goes when it loses activation itself.
class PanelPopup : public QWidget
{
    Q_OBJECT

public:
    // Its colours are those of the theme class, which its children take for their text as well.
    explicit PanelPopup(const QString &themeClass, QWidget *parent = nullptr);

    void popupUnder(QWidget *anchor, const QString &source);
    QString source() const { return m_source; }
    QWidget *anchor() const { return m_anchor; }

signals:
    void panelShown(const QString &source);
    void panelHidden(const QString &source);

protected:
    // Fills the panel before it shows.
    virtual void refresh() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setAnchor(QWidget *anchor);
    bool isPointerOverPanelOrAnchor() const;
    void hideUnlessPointed();
    void takeKeyboard();
    void giveKeyboardBack(QWidget *anchor, bool always);

    const QString m_themeClass;
    QString m_source;
    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_keyboardReturn;
    QTimer *m_leaveTimer;
};
