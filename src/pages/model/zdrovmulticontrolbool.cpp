#include "zdrovmulticontrolbool.h"

#include <QHash>

#include <limits>

namespace {

quint32 vetoBit(int type)
{
    return type >= 0 && type < std::numeric_limits<quint32>::digits ? 1u << type : 0;
}

} // namespace

bool ZDrovMultiControlBool::isTrue(ControlType type) const
{
    return !(m_vetoes & vetoBit(type));
}

bool ZDrovMultiControlBool::setValue(ControlType type, bool value)
{
    const bool before = isTrue();
    m_vetoes = value ? m_vetoes & ~vetoBit(type) : m_vetoes | vetoBit(type);
    return isTrue() != before;
}

ZDrovMultiControlBool &ZDrovMultiControlBool::operator=(bool value)
{
    setValue(value);
    return *this;
}

ZDrovMultiControlBool::ControlType ZDrovMultiControlBool::registerControlType(const QString &name)
{
    static QHash<QString, int> registrations;
    return ControlType(LastFixedControl + ++registrations[name]);
}
