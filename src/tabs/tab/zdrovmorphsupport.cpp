/*
 * Ties a morph target to the application's morph manager and takes it off that manager when the
 * target is destroyed.
 */
#include "zdrovmorphsupport.h"

#include "app/zdrovapplication.h"
#include "dozovov/morph/zmorphmanager.h"

ZDrovMorphSupport::~ZDrovMorphSupport()
{
    if (ZMorphManager *manager = ZDrovMorphSupport::relativeMorphManager())
        manager->removeMorphTarget(this);
}

ZMorphManager *ZDrovMorphSupport::relativeMorphManager() const
{
    return drovApp ? drovApp->morphManager() : nullptr;
}
