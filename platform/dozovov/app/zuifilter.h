#pragma once

#include <QString>

/// Decides the conditions on which a description of the interface includes an element. A condition names a switch, or
/// is "officialIndependentComponent", and compares its state with "true" or "false".
class ZUiFilter
{
public:
    enum CONDITION_TYPE { Equal, NotEqual };

    virtual ~ZUiFilter() = default;

    virtual bool handleCondition(const QString &name, const QString &value, CONDITION_TYPE type) const;
    virtual bool getIsOfficialIndepentComponent() const { return false; }
};
