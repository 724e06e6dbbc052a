#include "crawler/download/file_transfers.h"

#include "common/cp932_text.h"

namespace zarn {

bool TransferByProtocol(const DownloadCandidate& parts, bool no_ftp, FileTransfers& transfers) {
  if (common::SameTextNoCase(parts.protocol, "ftp")) {
    if (no_ftp) return false;
    transfers.OverFtp();
    return true;
  }
  transfers.OverHttp();
  return true;
}

}  // namespace zarn
