#pragma once

/// Has the script web widgets of the platform get their views from the browser module, once per process.
void ensureJsApiViewMaker();
