#pragma once

#include "dozovov/morph/zmorphsupport.h"

/// The base of the shell's animated objects: their morphs are driven by the application's morph manager.
class ZDrovMorphSupport : public ZMorphSupport
{
public:
    ~ZDrovMorphSupport() override;

    ZMorphManager *relativeMorphManager() const override;
};
