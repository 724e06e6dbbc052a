#pragma once

#include <QString>
#include <string>

#include "common/codeset.h"

namespace zarn {

// The widget edge of the internal CP932 text. Pure; any thread.
inline QString Q(const std::string& cp932) {
  return QString::fromStdString(common::Cp932ToUtf8(cp932));
}
inline std::string Sjis(const QString& text) {
  return common::Utf8ToCp932(text.toUtf8().toStdString());
}

}  // namespace zarn
