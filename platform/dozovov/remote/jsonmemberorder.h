#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>

// A parsed JSON object lists its members by name; the configuration's own order is that of its text. These are the
// member names of every object of a valid document in that order, by the object's place: the member names and array
// positions that lead to it from the root, whose place is empty. A name given twice is listed once, where it first
// stands.
QMap<QStringList, QStringList> jsonMemberOrder(const QByteArray &json);
