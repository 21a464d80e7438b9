#pragma once

#include <QString>

// The index of the '&' that marks a text's mnemonic, or -1.
int accAmpIndex(const QString &text);
// The native text of the mnemonic's key combination; empty without a mnemonic.
QString accHotKey(const QString &text);
// The text as it is read out: without the mnemonic mark, and with "&&" as one ampersand.
QString accStripAmp(const QString &text);
