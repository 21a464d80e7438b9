#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QVariantMap>

class QAbstractButton;

/// The pop-up panel under a main window's "+" from which the user makes a blank document. A window keeps one panel,
/// shown again at each request.
class ZCreateFilePanel : public QFrame
{
    Q_OBJECT

public:
    ZCreateFilePanel(bool companyAccount, QWidget *mainWindow);

    /// The panel of \a mainWindow, made on the first request.
    static ZCreateFilePanel *panelFor(bool companyAccount, QWidget *mainWindow, const QVariantMap &params);

    void setSource(const QString &source) { m_source = source; }

    Q_INVOKABLE bool updateExpandWidgetStatus(bool expanded);
    /// A modal dialog over the window hides the panel.
    Q_INVOKABLE void notifyShowModalDialog(bool showModal);

signals:
    void sigPanelWidgetVisible(bool visible, bool mainPart, QWidget *panel);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void create(const QString &application);
    void moveFocus(int step);

    const QPointer<QWidget> m_mainWindow;
    QString m_source;
    QList<QAbstractButton *> m_rows;
};
