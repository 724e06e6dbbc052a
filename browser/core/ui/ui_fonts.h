#pragma once

#include <QFont>

namespace vorlane {

// The Japanese UI font at a pixel size: a Gothic face Debian ships (IPA, then Noto CJK), with
// the desktop's sans-serif as the last fallback. UI thread only; the caller owns the value.
QFont JapaneseUiFont(int pixel_size);

}  // namespace vorlane
