#pragma once

#include <QString>
#include <string>

#include "platform/qt/qt_text.h"

namespace zarn {

// The widget edge of the internal CP932 text. Pure; any thread.
inline QString Q(const std::string& cp932) { return platform::QStringFromCp932(cp932); }
inline std::string Sjis(const QString& text) { return platform::Cp932FromQString(text); }

}  // namespace zarn
