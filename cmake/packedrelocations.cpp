// A library whose relative relocations are packed (DT_RELR) must ask the C library for the version that reads them,
// or the loader refuses it. The linker here does not add that need, so this reference to the version's own symbol
// does: the loader then binds it, to nothing, and reads the packed relocations. Nothing refers to the reference, so it
// is kept from the linker's collection of unused sections too.
extern "C" const char GLIBC_ABI_DT_RELR;
[[gnu::used, gnu::retain]] static const void *const requiresPackedRelocations = &GLIBC_ABI_DT_RELR;
