#pragma once

// Error reporting that works without the crash dumper: it notices, at a later start, a run that never reached its end.
// The common settings count those as "zrpt/AbnormalEnds" and keep the latest one's start as "zrpt/LastAbnormalRun".
extern "C" {

// Keeps a peer that has gone from ending this process: writing to it fails instead.
void _zrpt_RuntimeProtect();

// Counts the earlier runs that ended abnormally, and marks this one as under way.
void _zrpt_RegisterWERHandler();

// The run has come to an orderly end, whether or not it got as far as its event loop.
void onElfTerm(bool eventLoopEntered);
}
