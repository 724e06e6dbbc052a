#pragma once

#include <QString>
#include <string>

#include "common/codeset.h"

namespace platform {

// The widget edge of the internal CP932 text: Qt holds UTF-16, logic CP932. Characters CP932
// cannot hold travel as their character references (common/codeset.h), so nothing typed or
// shown is lost. Pure; any thread.
inline QString QStringFromCp932(const std::string& cp932) {
  return QString::fromStdString(common::Cp932ToUtf8(cp932));
}

inline std::string Cp932FromQString(const QString& text) {
  return common::Utf8ToCp932(text.toStdString());
}

}  // namespace platform
