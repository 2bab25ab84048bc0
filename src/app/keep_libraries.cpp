// Pins the loaded shared libraries with RTLD_NODELETE.
#include "app/keep_libraries.h"

#include <dlfcn.h>
#include <link.h>

void keep_loaded_libraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // The program itself and the vDSO have no file name.
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          // NOLOAD finds the library already there; NODELETE makes every
          // later dlclose leave it mapped. The handle is never closed.
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}
