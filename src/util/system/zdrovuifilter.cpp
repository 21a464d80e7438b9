/*
 * Answers the filter's condition from the application object, or with false while there is none.
 */
#include "zdrovuifilter.h"

#include "dozovov/app/zcoreapplication.h"

bool ZDrovUiFilter::getIsOfficialIndepentComponent() const
{
    return zcoreApp && zcoreApp->isOfficialIndepentComponent();
}
