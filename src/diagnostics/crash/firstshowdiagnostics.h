#pragma once

/// Sends the reports about earlier runs that wait for the first window. Acts once per process.
void runFirstShowDiagnostics();
