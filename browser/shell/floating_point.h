#pragma once

namespace vorlane {

// Masks every floating-point exception of the process, so that a division by zero, an
// overflow or an invalid operation gives an infinity or a NaN instead of a trap.
void MaskFloatingPointExceptions();

}  // namespace vorlane
