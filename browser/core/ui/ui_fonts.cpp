/*
 * Builds a font that tries the listed families in order, sized in pixels rather than points.
 */
#include "browser/core/ui/ui_fonts.h"

#include <QStringList>

namespace vorlane {

QFont JapaneseUiFont(int pixel_size) {
  QFont font;
  font.setFamilies(QStringList{"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "Sans Serif"});
  font.setPixelSize(pixel_size);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace vorlane
