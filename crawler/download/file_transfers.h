#pragma once

#include "crawler/download/download_candidate.h"

namespace zarn {

// The ways a file travels, each carried out by the worker that holds the file (the download
// worker for a candidate, the resume worker for a row). TransferByProtocol is the one place
// that picks the way for an address; a new protocol adds its method here and its branch there.
class FileTransfers {
 public:
  virtual void OverHttp() = 0;
  virtual void OverFtp() = 0;

 protected:
  ~FileTransfers() = default;
};

// Runs the transfer the address of `parts` asks for: FTP for "ftp" (letter case ignored), or
// nothing when FTP is switched off ("FTPを利用しない"); HTTP for every other protocol (the
// client refuses what it cannot fetch). False when nothing ran.
bool TransferByProtocol(const DownloadCandidate& parts, bool no_ftp, FileTransfers& transfers);

}  // namespace zarn
