#pragma once

#include <QObject>
#include <QPointer>

class ZDrovSubPage;

/// Decides when a tab bar shows the template store's or the cowork button, and makes it.
class ZDrovPlexaTabButtonCtrl : public QObject
{
    Q_OBJECT

public:
    enum ButtonKind { PlexaButton = 0, CoworkButton = 1 };
    enum ButtonState { NotCreated = 0, Created = 1, ClosedByUser = 2, Removed = 3 };

    ZDrovPlexaTabButtonCtrl(QObject *hostTabBar, ButtonKind kind);

    void createPlexaTabButton(const QString &source);
    void removePlexaTabButton(const QString &reason);
    /// Null once the button is gone.
    QWidget *tabButton() const;
    void onButtonClicked();
    void onSubPageAdded(ZDrovSubPage *subPage);
    bool isTargetTabPageExisted() const;

signals:
    void sig_plexaTabButtonCreate();
    void sig_plexaTabButtonRemoved();

public slots:
    void slot_onLoginStatusChanged();
    void slot_onButtonClosedManual();

private:
    QPointer<QWidget> m_button;
    QPointer<QWidget> m_hostTabBar;
    ButtonState m_state = NotCreated;
    ButtonKind m_kind;
    /// The account's user when the button was last asked for.
    QString m_userId;
};
