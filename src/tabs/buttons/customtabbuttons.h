#pragma once

class QWidget;

// The tab-like buttons that a deployment configures, each of which opens an address.

/// Reads the configuration, once per process.
void loadCustomTabButtonConfig();
int customTabButtonListSize();
/// Null when that item makes no button.
QWidget *createCustomTabButton(int index, QWidget *parent);
