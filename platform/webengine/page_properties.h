#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// What the properties dialog of a page shows of its document.
struct PageProperties {
  QString title;
  QString url;
  QString last_modified;
  QString code_set;
  qint64 size = -1;  // bytes; -1 when unknown
};

}  // namespace platform
