// Loading cairo when the first page is drawn (see vprinter_cairo_lib.h).
#include "platform/vprinter_cairo_lib.h"

#include <dlfcn.h>

namespace ny92::platform::vprinter {
namespace {

// One missing symbol fails the whole load, so a caller given the table can use each entry without
// a null check. The handle stays open because the pointers lead into the library.
CairoLib* load() {
  void* handle = ::dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  static CairoLib lib;
  bool complete = true;
#define NY92_CAIRO_FIND(name)                                                   \
  lib.name = reinterpret_cast<decltype(lib.name)>(::dlsym(handle, #name));      \
  complete = complete && lib.name;
  NY92_CAIRO_FUNCTIONS(NY92_CAIRO_FIND)
#undef NY92_CAIRO_FIND
  return complete ? &lib : nullptr;
}

}  // namespace

const CairoLib* cairo_lib() {
  // A failed load is kept too, not retried.
  static const CairoLib* const lib = load();
  return lib;
}

}  // namespace ny92::platform::vprinter
