// The FTP transfer of a download worker.
#include "common/file_io.h"
#include "common/url.h"
#include "crawler/download/download_job.h"
#include "crawler/download/download_naming.h"
#include "crawler/download/file_type_test.h"
#include "crawler/download/transfer_requests.h"

namespace zarn {

void DownloadJob::Ftp(const LiveDownloadOptions& options) {
  const DownloadCandidate& c = file_.candidate;
  // Made only when the job holds no client yet, so one left from an earlier FTP file is used
  // again.
  if (!ftp_) ftp_ = ftp_factory_.Create();
  const platform::FtpLogin login = FileFtpLogin(c, options.ftp_user, options.ftp_password,
                                                options.passive_ftp, settings_.download_timeout_ms);
  const std::string folder = FtpFolderOf(c);
  // Both calls return an error that tests true on failure. An empty folder skips ChangeDir and
  // stays where the login put it. The guard below does not exist yet, hence the Disconnect by
  // hand.
  if (ftp_->Connect(login) || (!folder.empty() && ftp_->ChangeDir(folder))) {
    ftp_->Disconnect();
    return;  // no row for a server that cannot be reached
  }
  // From here every return, and an exception out of a step, closes the connection.
  struct Disconnect {
    platform::FtpClient& client;
    ~Disconnect() { client.Disconnect(); }
  } disconnect{*ftp_};

  file_.display_name = ReadableDocument(c.document) + "_FTP";
  file_.percent = 0;
  file_.size = 0;
  file_.state = kStateNone;
  if (!settings_.simple_list) Main([&] { steps_.AddRow(file_); });

  const platform::FtpSize size = ftp_->Size(c.document);
  if (!size.ok()) {
    Main([&] { steps_.FinishRow(file_, settings_.simple_list); });
    return;
  }
  file_.size = size.bytes;
  if (!settings_.simple_list) Main([&] { steps_.ShowSize(file_); });

  const std::string type = common::UrlExt(c.url);
  // The false leaves the type check boxes out of the test; only size and extension decide.
  if (!WantedType(settings_, type, file_.size, false)) {
    file_.state = kStatePass;
    file_.message = "Pass: " + c.url;
    Main([&] { steps_.FinishRow(file_, settings_.simple_list); });
    return;
  }
  if (AboveSizeLimit(settings_, file_.size)) {
    Pass(false);
    return;
  }
  if (!NameAndFile(false, true)) return;

  // The simple list gets its row only now, once the file has passed the type, size and naming
  // tests.
  if (settings_.simple_list) {
    Main([&] {
      steps_.AddRow(file_);
      steps_.ShowSize(file_);
    });
  }
  last_progress_ = {};
  const platform::FtpTransfer got = ftp_->Get(
      c.document, Target(file_.size),
      [this](std::int64_t so_far, std::int64_t) { return Progress(so_far); }, stop_flag_.get());
  // Comes before EndTransfer, so that if it throws, the file is not ended as an ordinary result.
  RethrowFromCallback();
  EndTransfer(got.error);
}

}  // namespace zarn
