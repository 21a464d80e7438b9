#pragma once

#include <QDialog>
#include <QPixmap>

#include "zdrovexport.h"

/// A modal, frameless, translucent dialog that dims its parent window, so that a guide or a login prompt shown above
/// it has the rest of the window veiled and blocked. It takes its parent's place whenever the parent is shown, moved or
/// resized.
class ZDROV_EXPORT ZDrovMaskWidget : public QDialog
{
    Q_OBJECT

public:
    explicit ZDrovMaskWidget(QWidget *parent);
    ~ZDrovMaskWidget() override;

    /// 0 to 255, of a black fill. Neither setter repaints.
    void setMaskAlpha(int alpha) { m_maskAlpha = alpha; }
    int maskAlpha() const { return m_maskAlpha; }
    /// Child dialogs outlive the mask.
    void setReleaseChildDialogs(bool release) { m_releaseChildDialogs = release; }

public slots:
    void onHideMaskWidget() { hide(); }

signals:
    void maskWidgetMoving();
    // For the masks that derive from this one.
    void sigLogin(const QString &source);
    void sigShowGuestNotice(bool show, bool hideFlag, bool showFlag);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followParent(QObject *watched);
    void takeBackdrop();

    int m_maskAlpha = 0;
    bool m_releaseChildDialogs = false;
    /// Where no compositor blends windows, what the parent showed, which the mask dims itself.
    QPixmap m_backdrop;
};
