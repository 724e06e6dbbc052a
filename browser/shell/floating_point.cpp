/*
 * Turns floating-point traps off under glibc and clears raised exception flags.
 */
#include "browser/shell/floating_point.h"

#include <fenv.h>

namespace vorlane {

void MaskFloatingPointExceptions() {
#if defined(__GLIBC__)
  fedisableexcept(FE_ALL_EXCEPT);
#endif
  feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace vorlane
