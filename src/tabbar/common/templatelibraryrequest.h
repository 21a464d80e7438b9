#pragma once

class ZDrovCentralArea;

/// What the template-library entry of either tab bar asks for: a new-documents page that knows it came from there, so
/// that its tab can take the entry's place.
void openTemplateLibrary(ZDrovCentralArea *area);
