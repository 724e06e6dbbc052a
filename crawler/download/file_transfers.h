#pragma once

#include "crawler/download/download_candidate.h"

namespace zarn {

// The ways a file travels. TransferWayOf is the one place that picks the way for an address,
// for the download worker's candidates and the resume worker's rows alike; a new protocol
// adds its way here and its branch in TransferByProtocol.
enum class TransferWay {
  kHttp,
  kFtp,
  kNone,  // an FTP address with FTP switched off ("FTPを利用しない")
};

// FTP for "ftp" (letter case ignored), unless `no_ftp`; HTTP for every other protocol (the
// client refuses what it cannot fetch).
TransferWay TransferWayOf(const DownloadCandidate& parts, bool no_ftp);

// Runs `over_http` or `over_ftp`, as the address of `parts` asks, or neither.
template <typename OverHttp, typename OverFtp>
void TransferByProtocol(const DownloadCandidate& parts, bool no_ftp, OverHttp&& over_http,
                        OverFtp&& over_ftp) {
  switch (TransferWayOf(parts, no_ftp)) {
    case TransferWay::kHttp:
      over_http();
      break;
    case TransferWay::kFtp:
      over_ftp();
      break;
    case TransferWay::kNone:
      break;
  }
}

}  // namespace zarn
