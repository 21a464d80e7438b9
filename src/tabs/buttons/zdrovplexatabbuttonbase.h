#pragma once

#include "tabs/tab/zdrovcompressmorphsupport.h"
#include "zdrovfaketabbutton.h"

/// A button of the template store that looks like a tab: icon, title, and a close button on hover.
class ZDrovPlexaTabButtonBase : public ZDrovFakeTabButton, public ZDrovCompressMorphSupport
{
    Q_OBJECT

public:
    explicit ZDrovPlexaTabButtonBase(QWidget *parent);
    ~ZDrovPlexaTabButtonBase() override;

    /// The click action; the controller runs it when the bar reports a click.
    virtual void handleClicked() {}
    virtual void init(const QString &text);

    bool isHovered() const;
    /// A collapsed button shows its icon only.
    bool isCollapsed() const;
    void setCollapsed(bool collapsed);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void updateForMorphing(const QStringList &names) override;

signals:
    void tabButtonClosed();

public slots:
    virtual void popupMenu(const QPoint &globalPos);
    virtual void onCloseBtnClicked();

    /// The flat bar's place, or in the fat bar one that leaves the icon its room.
    void updateCloseButtonGeometry() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    bool m_collapsed = false;
    QString m_text;
    /// Passed to the store's page; empty means "ardotab".
    QString m_entrance;
};
