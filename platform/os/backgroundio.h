#pragma once

namespace os {

// The calling thread's claim on the disk. Unlike its nice value, a thread may lower this and raise it again.
int threadIoPriority();
void setThreadIoPriority(int priority);
// Gets the disk only when nobody else wants it.
extern const int BackgroundIoPriority;

} // namespace os
