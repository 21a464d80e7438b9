#pragma once

#include "zxgesture.h"

#include <QObject>
#include <QSet>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class IZLiteGestureFilter;
class QTouchEvent;

// Recognises one-finger gestures on a widget and offers them to its filters. A child of that widget.
class ZxGestureSink : public QObject
{
    Q_OBJECT

public:
    static ZxGestureSink *find(const QObject *widget);
    static ZxGestureSink *ensure(QWidget *widget);

    // Switches touch handling on for the process; until then gestures are not recognised.
    static void registerRecognizers();
    static bool isTouchEnabled();
    static bool isLastInputTouch();

    // A widget that takes gestures gets its mouse events from them and must not get them twice.
    static bool ignoreSystemSynthesizedMouseEvent(const QObject *receiver);
    static bool ignoreSynthesizedMouseMoveForHoverState(const QObject *receiver);
    // A lifted finger leaves the pointer behind, which is no reason to look hovered.
    static bool ignoreHoverState(const QObject *receiver);

    void enableGesture(ZxGesture::Types types);
    void disableGesture(ZxGesture::Types types);
    void installFilter(std::shared_ptr<IZLiteGestureFilter> filter);
    void setAttribute(int attribute, bool on);
    bool testAttribute(int attribute) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ZxGestureSink(QWidget *widget);

    QWidget *widget() const;
    bool takesTouches() const;
    void beginTouch(const QPoint &globalPos);
    void moveTouch(const QPoint &globalPos);
    void endTouch(Qt::GestureState state);
    void startHold();
    void deliver(ZxGesture::Type type, Qt::GestureState state);

    ZxGesture::Types m_types;
    QSet<int> m_attributes;
    std::vector<std::shared_ptr<IZLiteGestureFilter>> m_filters;
    QTimer m_holdTimer;
    QPointer<QWidget> m_target;
    QPoint m_startPos;
    QPoint m_pos;
    std::optional<ZxGesture::Type> m_running;
    bool m_mayBeTap = false;
};
