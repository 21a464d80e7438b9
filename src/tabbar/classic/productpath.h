#pragma once

class QString;

// Records in the common setting "ProductPath" which product configuration the suite's next start uses:
// "cfgs" + editionFolder + "/product_new.dat", Base64-encoded. Writes only when the value changes.
void writeProductPathSetting(const QString &editionFolder);
