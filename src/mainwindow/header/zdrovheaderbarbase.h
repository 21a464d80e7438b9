#pragma once

#include <QPainterPath>
#include <QWidget>

class ZDrovCentralArea;
class ZDrovHeaderAvatar;
class ZDrovTabBar;
class ZDrovWindowTitleButtonGroup;

/// The strip across the top of a main window, which also serves as its caption.
class ZDrovHeaderBarBase : public QWidget
{
    Q_OBJECT

public:
    enum HeaderBarType : int { TabbedHeaderBar = 0, StandaloneHeaderBar = 1 };

    ZDrovHeaderBarBase(QWidget *parent, ZDrovCentralArea *centralArea, HeaderBarType type);

    static QString areaName() { return QStringLiteral("DrovHeaderBar"); }

    HeaderBarType getHeaderBarType() const { return m_type; }
    ZDrovCentralArea *getDrovCentralArea() const { return m_centralArea; }
    /// The caption buttons.
    ZDrovWindowTitleButtonGroup *rightCorner() const { return m_rightCorner; }
    virtual ZDrovTabBar *tabBar() const { return nullptr; }
    virtual ZDrovHeaderAvatar *headerAvatar() const { return nullptr; }

    /// The lower form that the bar takes while the window is maximised.
    virtual bool isSingleLine() const { return false; }
    virtual void setSingleLine(bool /*singleLine*/, bool /*animated*/) {}
    /// Stops the bar's empty parts from acting as the window's caption.
    virtual void setDisableNCHitTest(bool) {}
    virtual QPainterPath getPaintingClipPath() const { return {}; }
    /// Enables or disables the controls that must rest during an open preview.
    virtual void openPreviewControlEnableWidget(bool) const {}

signals:
    void minBtnClicked();
    void restoreMaxBtnClicked();
    void closeBtnClicked();
    void topBtnClicked();
    void mergeBtnClicked();
    void closeBtnStateChanged();

protected:
    void setRightCorner(ZDrovWindowTitleButtonGroup *buttons) { m_rightCorner = buttons; }

private:
    ZDrovCentralArea *const m_centralArea;
    const HeaderBarType m_type;
    ZDrovWindowTitleButtonGroup *m_rightCorner = nullptr;
};
