#pragma once

// What libzdrovane.so gives the binaries that link it: the programs, the modules and the libraries of the suite. A
// class, function or variable that one of them uses is marked ZDROV_EXPORT, and the library exports what is marked and
// nothing else of its C++ names; what has C linkage (an entry that the launcher or another library looks up by name)
// is exported too. A binary that uses an unmarked name does not link. The tests link a second build of the library
// that exports everything (see src/CMakeLists.txt).
//
// Inside the library the mark is protected visibility: exported, and bound to the library's own definition, as all its
// names are. cmake/exportmap lists the marked names of its objects that another binary refers to: a mark that no
// other binary uses exports nothing.
#ifdef ZDROVANE_LIBRARY
#define ZDROV_EXPORT __attribute__((visibility("protected")))
#else
#define ZDROV_EXPORT
#endif
