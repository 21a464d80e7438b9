#pragma once

#include "util/widgets/zdrovtabfilelistbutton.h"

/// The tab bars' entry of the instant-messaging panel. While unread cooperation messages wait it shows a red point at
/// the top-right corner of its icon, which ZWebIMDockPanelProxy keeps in step in every window.
class ZDrovTabWebIMEntryButton : public ZDrovTabFileListButton
{
    Q_OBJECT

public:
    explicit ZDrovTabWebIMEntryButton(QWidget *parent = nullptr);
    ~ZDrovTabWebIMEntryButton() override;

    /// The pressed look; pressed while the point shows, it clears the point everywhere.
    void setClickingStyle(bool on) override;

public slots:
    void updateRedPointState(bool on);

protected:
    void showEvent(QShowEvent *event) override;
    void drawIcon(QPainter *painter, const QRect &rect, const ZStyleOptionLiteButton &option) const override;

private:
    bool m_registered = false;
};
