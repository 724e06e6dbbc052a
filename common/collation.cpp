#include "common/collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <vector>

#include "common/codeset.h"

namespace common {

// The collator is opened by the first sort key, not before: opening it reads the collation
// tables (about 1 MiB), which a program that never sorts need not hold.
struct JapaneseCollator::Impl {
  UCollator* Get() {
    if (!opened) {
      opened = true;
      UErrorCode status = U_ZERO_ERROR;
      collator = ucol_open("ja_JP", &status);
      if (U_FAILURE(status)) collator = nullptr;
    }
    return collator;
  }

  bool opened = false;
  UCollator* collator = nullptr;
};

JapaneseCollator::JapaneseCollator() : impl_(std::make_unique<Impl>()) {}

JapaneseCollator::~JapaneseCollator() {
  if (impl_->collator) ucol_close(impl_->collator);
}

std::string JapaneseCollator::SortKey(std::string_view cp932) const {
  UCollator* const collator = impl_->Get();
  if (!collator) return std::string(cp932);  // no collator: byte order
  const std::string utf8 = Cp932ToUtf8(cp932);
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  std::vector<UChar> text(static_cast<std::size_t>(length) + 1);
  status = U_ZERO_ERROR;
  u_strFromUTF8(text.data(), static_cast<int32_t>(text.size()), &length, utf8.data(),
                static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) return std::string(cp932);
  std::string key(64, '\0');
  int32_t needed =
      ucol_getSortKey(collator, text.data(), length, reinterpret_cast<uint8_t*>(key.data()),
                      static_cast<int32_t>(key.size()));
  if (needed > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<std::size_t>(needed));
    needed = ucol_getSortKey(collator, text.data(), length, reinterpret_cast<uint8_t*>(key.data()),
                             needed);
  }
  key.resize(needed > 0 ? static_cast<std::size_t>(needed) - 1 : 0);  // without the final 0
  return key;
}

}  // namespace common
