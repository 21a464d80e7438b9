#pragma once

#include "dozovov/widgets/zlitebutton.h"

// The small square button of the tab bars that opens the list of open files. It can show a second icon.
class ZDrovTabFileListButton : public ZLiteButton
{
    Q_OBJECT

public:
    static constexpr auto StyleElement = QStyle::ControlElement(QStyle::CE_CustomBase + 0x0800000B);

    explicit ZDrovTabFileListButton(QWidget *parent = nullptr);

    // The second icon. Each call with an icon widens the button.
    void setButtonIcon(const QIcon &icon, const QSize &size);
    virtual void setClickingStyle(bool on);

    QSize sizeHint() const override;
    void resetDeviceDependentResources() override;

signals:
    void hover();

protected:
    void enterEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void drawIconPair(QPainter *painter, const QRect &area) const;

    QIcon m_extraIcon;
    QSize m_extraIconSize;
};
