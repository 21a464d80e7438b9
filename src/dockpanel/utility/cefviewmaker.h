#pragma once

/// Has the web panels' host widgets get their views from the browser module, once per process.
void ensureCefViewMaker();
