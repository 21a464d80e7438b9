#pragma once

#include <QMainWindow>

#include <memory>

/// A main window without a system frame that can host other processes' windows. Under ZCoreApplication the window
/// manager resizes it by its edges and moves it by the widgets that answer ZNcHitTestEvent with the caption.
class ZLiteMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit ZLiteMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~ZLiteMainWindow() override;

    /// The component whose window this is; 0 for none in particular.
    virtual int componentKind() const { return 0; }
    bool hasFirstShown() const;

    /// Draws a border around the window while it neither fills the screen nor has it forced away.
    void attachShadowBorder();
    void setShadowOpacity(qreal opacity);
    void updateShadowForceHideState(bool hide);
    /// Lets the close button's colour run into the border, at the corner beyond the maximise button.
    void updateShadowCornerIntrusion(bool intrude, const QColor &color);

    void attachMaxRestoreButton(QWidget *button);
    bool hoverOnMaxRestoreButtonFlag() const;

    /// Lets the window follow the pointer until the left button, which must be down, is released. A window that is not
    /// on the screen yet begins when it is.
    void startSystemMove();
    /// Takes the keyboard back from an embedded window. A click on a widget that takes the focus does so by itself.
    void takeInputFocus();
    /// Takes the keyboard and keeps every key with the window until releaseKeys(), also when an embedded window takes
    /// the focus itself meanwhile: for a pop-up of the window while it is up.
    void holdKeys();
    void releaseKeys();
    /// Brings Escape to the window wherever the keyboard is in it, and leaves every other key where it goes: for a
    /// pop-up of the window that closes on Escape without taking the typing.
    void holdEscape();
    void releaseEscape();
    /// Tells the window that a press in it landed where no widget takes the focus: an embedded window that had the
    /// keyboard before gets it back.
    void pressTakesNoFocus();
    /// The edges that a press at this point of the window would drag.
    Qt::Edges resizeEdgesAt(QPoint position) const;

public slots:
    /// Called once, when the window has first been drawn or is shown minimised, unless hasFirstShown() is already set.
    virtual void onMainWinFirstShown();

signals:
    void mainWindowFirstShown();
    /// The pointer has moved while the window follows it. Some window managers tell the new position only at the end;
    /// os::windowGeometry() always has it.
    void systemMoving();
    void systemMoveFinished();
    /// The window itself, rather than one embedded in it, was given the keyboard.
    void inputFocusReceived();
    /// While holdKeys() holds them, a click into an embedded window took the keyboard there: the pop-up that the keys
    /// are held for gives way, as to a click elsewhere.
    void heldKeysClickedAway();

protected:
    bool event(QEvent *event) override;
    /// The embedded window that the keys belong to while the window itself has the keyboard, as it does between being
    /// given the keyboard and handing it on; 0 where its own widgets take them.
    virtual WId keyboardRecipient() const { return 0; }
    /// Whether the keys belong to an embedded window that is on its way while keyboardRecipient() has none yet: they
    /// wait for it.
    virtual bool awaitsKeyboardRecipient() const { return false; }
    /// What the keys typed into the window itself are for, such as the document that it shows: keys that wait for one
    /// embedded window reach no other's.
    virtual const void *keyboardOwner() const { return nullptr; }

    void _activateFirstShownFlag();
    void _notifyFirstShownSignal();
    /// Brings the border and the resize edges in line with the window's state.
    void _resetAeroEffect();

private:
    friend class ZFrameInput;
    void raiseResizeEdges();
    bool isResizable() const;
    void createNativeHelpers();
    /// Keeps the embedded windows from taking the keyboard while a modal dialog holds this window.
    void holdKeyboardForDialog(bool held);
    void reportFirstShow();

    struct Private;
    std::unique_ptr<Private> m_frame;
};
