/*
 * Stores the central area and the type, which stay fixed from then on.
 */
#include "zdrovheaderbarbase.h"

ZDrovHeaderBarBase::ZDrovHeaderBarBase(QWidget *parent, ZDrovCentralArea *centralArea, HeaderBarType type)
    : QWidget(parent)
    , m_centralArea(centralArea)
    , m_type(type)
{
}
