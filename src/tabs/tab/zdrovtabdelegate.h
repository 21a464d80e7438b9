#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QMovie;
class ZDrovStyleTab;

/// The look of one tab: its icons, sizes, close button and painting. Each kind of sub page makes its own.
class ZDrovTabDelegate : public QObject
{
    Q_OBJECT

public:
    enum StateIconTypeFlag {
        NoCloudStateIcon = 0x1,
        FadingStateIcon = 0x2,
        SecurityStateIcon = 0x4,
        EncryptedStateIcon = 0x8,
        AuthenticatedStateIcon = 0x10,
        SecurityControlStateIcon = 0x20,
    };
    Q_DECLARE_FLAGS(StateIconTypes, StateIconTypeFlag)

    // The answers of getCloudFileState() that the tab knows.
    static constexpr int NoCloudFileState = -1;
    static constexpr int CloudFileError = 3;

    ZDrovTabDelegate(QWidget *host, QObject *parent);

    QWidget *host() const { return m_host; }
    bool iconOnly() const { return m_iconOnly; }
    void setIconOnly(bool iconOnly) { m_iconOnly = iconOnly; }
    void setDefaultIcon(const QIcon &icon) { m_defaultIcon = icon; }
    /// An animated icon that replaces the default one while it runs. It stays the caller's.
    void setMovie(QMovie *movie);

    virtual QAbstractButton *createCloseButton(QWidget *parent) const;
    virtual QIcon getIcon(const QString &fileName);
    virtual QIcon getOfficialIcon() { return m_defaultIcon; }
    virtual QIcon getStateIcon() { return {}; }
    virtual double getStateIconOpacity() { return 1.0; }
    virtual int getStateIconRotateAngle() { return 0; }
    virtual QSize sizeHint(const QString &text) const;
    virtual QSize minimumSizeHint(const QString &text) const;
    virtual void paint(QPainter *painter, ZDrovStyleTab *option, QWidget *widget);
    virtual int getCloudFileState() const { return NoCloudFileState; }
    virtual void refreshState() {}
    virtual StateIconTypes stateIconType() const { return {}; }
    virtual bool needDefaultIcon() const { return true; }
    virtual bool isMovieRunning() const;

public slots:
    void startMovie();
    void stopMovie();

signals:
    void stateIconChanged();
    void iconChanged();
    void updated();
    void showTip(const QVariant &data);

protected:
    bool isTabChecked() const { return m_tabChecked; }
    /// Called when the tab becomes the current one or ceases to be.
    virtual void updateTabStateIcon() {}

    QIcon m_defaultIcon;
    /// For the page kinds that mark official documents to fill on first use.
    QIcon m_officialIcon;

private slots:
    void onMovieUpdated(const QRect &rect);
    void onTabCheckChanged(bool checked);

private:
    QWidget *m_host;
    QIcon m_movieFrameIcon;
    QPointer<QMovie> m_movie;
    bool m_tabChecked = false;
    bool m_iconOnly = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZDrovTabDelegate::StateIconTypes)
