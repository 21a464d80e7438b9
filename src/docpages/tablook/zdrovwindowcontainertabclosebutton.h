#pragma once

#include "dozovov/core/izaccessiblepress.h"
#include "tabs/tab/zdrovtabdelegateclosebutton.h"

#include <QPointer>

class ZDrovArdoSubPage;

/// The close button of a document's tab. With unsaved changes it is a dot until the pointer is over it.
class ZDrovWindowContainerTabCloseButton : public ZDrovTabDelegateCloseButton, public IZAccessiblePress
{
    Q_OBJECT

public:
    ZDrovWindowContainerTabCloseButton(ZDrovArdoSubPage *subPage, QWidget *parent);

    void setVisible(bool visible) override { ZLiteButton::setVisible(visible); }
    void updateIcon() override;
    void updateVisible() override;

    /// A screen reader's press is a click, which a locked tab's mark does not take, nor its keys.
    bool canAccessiblePress() const override { return !ignoresMouse(); }
    void accessiblePress() override { click(); }

public slots:
    void onCloudFileReadingModeChanged(bool on);

protected:
    void resetDeviceDependentResources() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private slots:
    void onSubPageDirtyChanged();
    void onWindowContainerPageContainedWindowAdded() { updateVisible(); }

private:
    QString iconNames() const;
    bool ignoresMouse() const;

    QPointer<ZDrovArdoSubPage> m_subPage;
    bool m_dirty;
    bool m_readingMode = false;
};
