#pragma once

#include "dozovov/app/zuifilter.h"

/// The condition filter for descriptions of the shell's interface.
class ZDrovUiFilter : public ZUiFilter
{
public:
    bool getIsOfficialIndepentComponent() const override;
};
