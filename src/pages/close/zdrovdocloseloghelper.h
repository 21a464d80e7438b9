#pragma once

class QEvent;
class QObject;

/// Logs the close events that an object gets, so that a hang or a lost close can be followed.
namespace ZDrovDoCloseLogHelper {

void beforeCloseEvent(QObject *object, QEvent *event);
void afterCloseEvent(QObject *object, QEvent *event);
void beforeQueryCloseEvent(QObject *object, QEvent *event);
void afterQueryCloseEvent(QObject *object, QEvent *event);
void beforeDoCloseEvent(QObject *object, QEvent *event);
void afterDoCloseEvent(QObject *object, QEvent *event);
void beforePostDoCloseEvent(QObject *object);
void beforeSubPageAboutClose(QObject *object, QEvent *event);
void afterSubPageAboutClose(QObject *object, QEvent *event);

} // namespace ZDrovDoCloseLogHelper
