#include "zdrovskin.h"

#include "util/unimplemented.h"

void ZDrovSkin::addSkinEditorLoaderShortCut()
{
    DROV_UNIMPLEMENTED();
}
