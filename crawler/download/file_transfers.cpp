/*
 * Sorts a candidate's address to HTTP, FTP or neither by its protocol text alone, without touching
 * the network.
 */
#include "crawler/download/file_transfers.h"

#include "common/cp932_text.h"

namespace zarn {

TransferWay TransferWayOf(const DownloadCandidate& parts, bool no_ftp) {
  if (!common::SameTextNoCase(parts.protocol, "ftp")) return TransferWay::kHttp;
  return no_ftp ? TransferWay::kNone : TransferWay::kFtp;
}

}  // namespace zarn
