#pragma once

/// Whether the edition has the template shop's tab and the user has not turned it off.
bool isTempleteShopTabShow();
void setTempleteShopTabShow(bool show);
