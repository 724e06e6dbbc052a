/*
 * Tests how transfer failures are classified and how transfers are counted across HTTP clients.
 * TransferTally wraps a client factory, and the clients it creates report their results back to
 * it, so the totals are read from the tally after the requests return. IsWriteFailure and
 * IsDiskFull sort errors by kind and reason text.
 */
#include "crawler/shell/transfer_tally.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_http_client.h"

namespace zarn {
namespace {

using platform::TransferErrorKind;

TEST(IsWriteFailure, TellsAFullDiskAndAnUnwritableFolderFromOtherFailures) {
  struct Case {
    // A full disk also counts as a write failure, so full is true only in rows where write is. The
    // kind alone does not decide: "not a regular file" has kind kFile and is neither.
    platform::TransferError error;
    bool write;
    bool full;
  };
  for (const Case& c : {
           Case{{TransferErrorKind::kFile, "cannot write the target file: No space left on device"},
                true,
                true},
           Case{{TransferErrorKind::kFile, "cannot write the target file: Disk quota exceeded"},
                true,
                true},
           Case{{TransferErrorKind::kFile, "cannot open the target file: Permission denied"},
                true,
                false},
           Case{{TransferErrorKind::kFile, "cannot open the target file: Read-only file system"},
                true,
                false},
           Case{{TransferErrorKind::kFile, "the target is not a regular file"}, false, false},
           Case{{TransferErrorKind::kHttpStatus, "HTTP 404"}, false, false},
       }) {
    EXPECT_EQ(IsWriteFailure(c.error), c.write) << c.error.reason;
    EXPECT_EQ(IsDiskFull(c.error), c.full) << c.error.reason;
  }
}

TEST(TransferTally, CountsWhatItsClientsFetchedAndRemembersTheFirstFailures) {
  auto script = std::make_shared<platform::FakeHttpScript>();
  script->Serve("http://h/ok.html", "<html></html>");
  TransferTally tally(std::make_shared<platform::FakeHttpClientFactory>(script));
  auto client = tally.Create();
  platform::HttpRequest request;
  request.url = "http://h/ok.html";
  EXPECT_TRUE(client->Get(request).ok());
  // Nothing is served at this address, so the script answers with status 404.
  request.url = "http://h/gone.html";
  EXPECT_FALSE(client->Get(request).ok());
  EXPECT_FALSE(client->Head(request).ok());
  EXPECT_EQ(tally.Succeeded(), 1);
  // The failed GET and the failed HEAD each count as one.
  EXPECT_EQ(tally.Failed(), 2);
  // "<html></html>" is 6 + 7 = 13 bytes; the two failed requests add nothing.
  EXPECT_EQ(tally.BytesReceived(), 13);
  EXPECT_EQ(tally.Running(), 0);
  EXPECT_EQ(tally.BytesInFlight(), 0);
  EXPECT_EQ(tally.FirstFailure().url, "http://h/gone.html");
  EXPECT_EQ(FailureText(tally.FirstFailure()), "http://h/gone.html はサーバーの応答 404 でした");
  // A 404 is a failure of the server's answer, so it must not raise the write failure flag.
  EXPECT_FALSE(tally.WriteFailed());
}

}  // namespace
}  // namespace zarn
