// Whole collect runs whose files are handed to a real aria2c on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/codeset.h"
#include "common/sj.h"
#include "crawler/companion/aria2_manager.h"
#include "crawler/companion/integration/support/aria2_daemon.h"
#include "crawler/crawl/support/crawl_fixture.h"
#include "crawler/program/support/zarn_fixture.h"
#include "platform/core/curl_http_client.h"
#include "platform/core/posix_process.h"
#include "platform/core/proc_loopback_ports.h"
#include "platform/fake/recording_clipboard.h"
#include "platform/integration/support/http_test_server.h"
#include "platform/integration/support/loopback_ports.h"

namespace zarn {
namespace {

using namespace std::chrono_literals;

// A launcher on a machine without aria2c.
class NoPrograms : public platform::ProcessLauncher {
 public:
  std::optional<std::filesystem::path> FindProgram(const std::string&) const override {
    return std::nullopt;
  }
  std::unique_ptr<platform::ChildProcess> Start(const std::filesystem::path&,
                                                const std::vector<std::string>&) override {
    return nullptr;
  }
};

// A launcher that finds aria2c but whose start fails with an error, as a fork can.
class FailingStarts : public platform::PosixProcessLauncher {
 public:
  std::unique_ptr<platform::ChildProcess> Start(const std::filesystem::path&,
                                                const std::vector<std::string>&) override {
    throw std::runtime_error("fork: Resource temporarily unavailable");
  }
};

// The machine's ports as they are, except where a test plays a listener of another user or
// hands out a port that is taken.
class ScriptedPorts : public platform::ProcLoopbackPorts {
 public:
  int FreePort() const override { return free_port ? free_port : ProcLoopbackPorts::FreePort(); }
  std::vector<unsigned> ListenerOwners(int port) const override {
    std::vector<unsigned> owners = ProcLoopbackPorts::ListenerOwners(port);
    if (port == other_users_port) {
      for (unsigned& owner : owners) owner = OwnUser() + 1;
    }
    return owners;
  }
  int free_port = 0;
  int other_users_port = 0;
};

// The methods of every request a listener got, from the "method=" of its address.
std::vector<std::string> Methods(const test_support::HttpTestServer& server) {
  std::vector<std::string> methods;
  for (const auto& logged : server.Log()) {
    const std::size_t at = logged.target.find("method=");
    if (at == std::string::npos) continue;
    methods.push_back(logged.target.substr(at + 7, logged.target.find('&', at) - at - 7));
  }
  return methods;
}

// A loopback endpoint that accepts connections and never answers.
class SilentListener : public test_support::LoopbackListener {
 public:
  std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port()) + "/jsonrpc"; }
};

// The three lengths differ because the expected names end in them: 3000 bytes of x.jpg arrive as
// x_3000.jpg.
const std::string kX(3000, 'x');
const std::string kY(4000, 'y');
const std::string kTop(5000, 't');

class Aria2HandoffTest : public ZarnFixture {
 protected:
  Aria2HandoffTest() {
    const std::string tail(80, ' ');
    server_.Serve("/a.html",
                  "<html><head><title>Cat pictures</title></head><body>" + tail +
                      "<a href=\"photos/x.jpg\"><a href='/files/y.zip'></body></html>",
                  "text/html");
    server_.Serve("/photos/x.jpg", kX, "image/jpeg");
    server_.Serve("/files/y.zip", kY, "application/zip");
    server_.Serve("/top.jpg", kTop, "image/jpeg");
    settings().address_box.text = server_.Url("/start.html");
    settings().threads = 2;
    settings().tempo = 0;
    settings().overdrive = false;
    settings().explanation = false;
    settings().always_extensions.clear();
    for (FileTypeSetting& type : settings().file_types) type.collect = false;
    settings().file_types[0] = {true, "jpg", 1};
    settings().file_types[1] = {true, "zip", 1};
    view_.location_name = "cat";
  }
  // The model uses the members below.
  ~Aria2HandoffTest() override { Release(); }

  // Short polls and grace times. A wait for an answer or a start-up is ended by the event it
  // waits for, so its bound only has to outlast a loaded machine: a fresh aria2c may take
  // seconds to serve its first call or to come up while a parallel build fills the disk.
  // A test of a silent or impostor endpoint shortens the wait it sits out.
  static Aria2Timeouts Quick() {
    Aria2Timeouts quick;
    quick.probe_connect = 1s;
    // aria2 answers a refused secret only after a delay of its own.
    quick.probe_read = 10s;
    quick.identify_read = 10s;
    quick.follow_poll = 20ms;
    quick.start_wait = 10s;
    quick.stop_grace = 300ms;
    quick.shutdown_grace = 300ms;
    return quick;
  }

  // zarn built anew, handing to aria2 through `processes`.
  void Attach(platform::ProcessLauncher& processes, Aria2Timeouts timeouts = Quick()) {
    Build(Aria2Platform{curl_, processes, clipboard_, ports_, timeouts});
  }
  Aria2Manager& manager() { return *zarn().aria2(); }
  DownloadList& downloads() { return zarn().downloads(); }
  ResumeList& resumes() { return zarn().resumes(); }

  // CheckBox23 checked, and the connect attempt's outcome awaited (bounded).
  void CheckAria2Box() {
    window().SetDownloadManager(true);
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (manager().Connecting() && std::chrono::steady_clock::now() < deadline) {
      ui_.WaitForPending(10ms);
      ui_.RunPending();
    }
    ASSERT_FALSE(manager().Connecting());
  }

  void Collect() {
    zarn().crawl().Collect();
    CompleteResultsPage(
        PageWithLinks({{server_.Url("/a.html"), "pictures"}}, {server_.Url("/top.jpg")}));
    ASSERT_TRUE(RunUntilIdle());
  }

  std::string RowState(const std::string& document) {
    for (const ReportRow& row : downloads().rows()) {
      if (row.cells[kDlName] == document) return row.cells[kDlState];
    }
    return "";
  }

  // Waits (bounded) until aria2 has finished writing `path` with `size` bytes.
  static bool Arrives(const std::filesystem::path& path, std::size_t size) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    std::filesystem::path control = path;
    // While a download is unfinished aria2 keeps a control file beside it, such as
    // x_3000.jpg.aria2. The full size alone is no proof of the end, as space may be allocated
    // ahead.
    control += ".aria2";
    while (std::chrono::steady_clock::now() < deadline) {
      std::error_code ec;
      if (std::filesystem::exists(path, ec) && !std::filesystem::exists(control, ec) &&
          std::filesystem::file_size(path, ec) == size) {
        return true;
      }
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  std::size_t FilesWrittenBelow(const std::filesystem::path& folder) const {
    std::size_t n = 0;
    // With the error code a folder that doesn't exist gives an empty walk and a count of 0 instead
    // of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
      n += entry.is_regular_file();
    }
    return n;
  }

  void CheckTheFilesWentToAria2() {
    // Every wanted file's row is done, nothing was counted and zarn wrote nothing itself:
    // aria2 fetched each into the keyword folder under the name zarn built.
    for (const char* document : {"x.jpg", "y.zip", "top.jpg"}) {
      EXPECT_EQ(RowState(document), common::Sj("完了")) << document;
    }
    EXPECT_EQ(state().FilesThisRun, 0);
    EXPECT_EQ(state().VolumeKB, 0);
    EXPECT_TRUE(resumes().empty());
    EXPECT_TRUE(Arrives(Home("Down/cat/x_3000.jpg"), kX.size()));
    EXPECT_TRUE(Arrives(Home("Down/cat/y_4000.zip"), kY.size()));
    EXPECT_TRUE(Arrives(Home("Down/cat/top_5000.jpg"), kTop.size()));
    EXPECT_EQ(FilesWrittenBelow(Home("Down/cat/jpg")), 0u);
    EXPECT_EQ(FilesWrittenBelow(Home("Down/cat/zip")), 0u);
    // The keyword went to the clipboard once, at the run's start.
    EXPECT_EQ(clipboard_.texts, std::vector<std::string>{"cat"});
  }

  test_support::HttpTestServer server_;
  platform::CurlHttpClientFactory curl_;
  platform::PosixProcessLauncher processes_;
  platform::RecordingClipboard clipboard_;
  ScriptedPorts ports_;
};

TEST_F(Aria2HandoffTest, ACollectRunHandsEveryWantedFileToARunningAria2) {
  test_support::Aria2Daemon aria2("s3cret-of-the-user");
  settings().aria2 = {aria2.Endpoint(), "s3cret-of-the-user"};
  Attach(processes_);
  CheckAria2Box();
  ASSERT_TRUE(manager().Checked());
  EXPECT_EQ(manager().StartedAria2(), nullptr);
  Collect();
  CheckTheFilesWentToAria2();
}

TEST_F(Aria2HandoffTest, WithNothingAnsweringZarnStartsAria2cWithItsSecretOffTheCommandLine) {
  const test_support::ClosedLoopbackPort nothing;
  settings().aria2 = {nothing.Url("/jsonrpc"), ""};
  Attach(processes_);
  CheckAria2Box();
  ASSERT_TRUE(manager().Checked());
  ASSERT_NE(manager().StartedAria2(), nullptr);
  const int pid = manager().StartedAria2()->Pid();
  std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  const std::string command((std::istreambuf_iterator<char>(cmdline)),
                            std::istreambuf_iterator<char>());
  EXPECT_NE(command.find("--rpc-listen-all=false"), std::string::npos);
  EXPECT_EQ(command.find("secret="), std::string::npos) << command;
  EXPECT_EQ(window().Panels()[5].find("secret"), std::string::npos);

  Collect();
  CheckTheFilesWentToAria2();

  manager().ShutDown();
  EXPECT_NE(::kill(pid, 0), 0);  // gone at the program's end
}

TEST_F(Aria2HandoffTest, ARefusedSecretOrADeadAria2GivesErrorRowsAndTheRunGoesOn) {
  test_support::Aria2Daemon aria2("right");
  const struct {
    const char* secret;
    bool kill_it;
  } cases[] = {{"wrong", false}, {"right", true}};
  for (const auto& c : cases) {
    settings().aria2 = {aria2.Endpoint(), c.secret};
    Attach(processes_);
    CheckAria2Box();
    ASSERT_TRUE(manager().Checked()) << c.secret;
    if (!c.kill_it) {
      EXPECT_NE(window().Panels()[5].find(common::Sj("秘密鍵を受け付けません")), std::string::npos)
          << common::Cp932ToUtf8(window().Panels()[5]);
    }
    if (c.kill_it) aria2.process()->Stop(3s);
    downloads().Clear();
    resumes().Clear();
    Collect();
    for (const char* document : {"x.jpg", "y.zip", "top.jpg"}) {
      EXPECT_EQ(RowState(document), "Error") << document << " " << c.secret;
    }
    EXPECT_EQ(resumes().size(), 3u);
    EXPECT_EQ(window().commands().Mode(), WindowMode::kIdle);
    EXPECT_FALSE(std::filesystem::exists(Home("Down/cat/x_3000.jpg")));
  }
}

TEST_F(Aria2HandoffTest, AnEndpointAnsweringGarbageOrNothingLeavesTheBoxCheckedWithItsReason) {
  server_.Serve("/jsonrpc", "<html>not aria2</html>", "text/html");
  const SilentListener silent;
  ASSERT_NE(silent.port(), 0);
  const struct {
    std::string endpoint;
    const char* said;
  } cases[] = {
      {server_.Url("/jsonrpc"), "応答が読めません"},
      // Something silent holds the port: zarn's own aria2c listens on a port of its own.
      {silent.Endpoint(), "aria2c を起動して接続しました"},
  };
  for (const auto& c : cases) {
    settings().aria2 = {c.endpoint, ""};
    // The silent one is given up on soon.
    Aria2Timeouts timeouts = Quick();
    if (&c == &cases[1]) timeouts.identify_read = 100ms;
    Attach(processes_, timeouts);
    CheckAria2Box();
    EXPECT_TRUE(manager().Checked()) << c.endpoint;
    EXPECT_NE(window().Panels()[5].find(common::Sj(c.said)), std::string::npos) << c.endpoint;
    EXPECT_EQ(manager().StartedAria2() != nullptr, &c == &cases[1]) << c.endpoint;
  }
}

TEST_F(Aria2HandoffTest, ASilentEndpointIsAskedOffTheWindowsThreadAndACloseDuringItEndsAtOnce) {
  const SilentListener silent;
  ASSERT_NE(silent.port(), 0);
  settings().aria2 = {silent.Endpoint(), ""};
  // Answers awaited long enough that asking on the window's thread would freeze it.
  Aria2Timeouts patient = Quick();
  patient.probe_read = 120s;
  Attach(processes_, patient);

  window().SetDownloadManager(true);
  // Checking the box returned at once; the question waits on a worker while the window's
  // events go on running.
  ASSERT_TRUE(silent.Connected(10s));
  bool ran = false;
  ui_.Post([&ran] { ran = true; });
  ui_.RunPending();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(manager().Connecting());
  EXPECT_TRUE(manager().Checked());
  EXPECT_NE(window().Panels()[5].find(common::Sj("接続しています")), std::string::npos);

  // The window closes meanwhile: the shutdown's bounded wait for its workers ends the question.
  window().ShutDown();
  EXPECT_TRUE(window().WorkersLeftRunning().empty());
  manager().ShutDown();
  EXPECT_EQ(manager().StartedAria2(), nullptr);
}

TEST_F(Aria2HandoffTest, AFileAria2GetsShortOrThatStallsIsAnErrorWithItsResumeRow) {
  test_support::Aria2Daemon aria2("s3cret-of-the-user");
  settings().aria2 = {aria2.Endpoint(), "s3cret-of-the-user"};
  settings().download_timeout = 1500;  // no byte for this long: the file is given up
  const std::string tail(80, ' ');
  server_.Serve("/a.html",
                "<html><head><title>Cat pictures</title></head><body>" + tail +
                    "<a href=\"photos/x.jpg\"><a href='/short/30000/50000/short.jpg'>"
                    "<a href='/stall-body/stall.jpg'></body></html>",
                "text/html");
  Attach(processes_);
  CheckAria2Box();
  ASSERT_TRUE(manager().Checked());
  Collect();
  server_.ReleaseStalls();
  EXPECT_EQ(RowState("x.jpg"), common::Sj("完了"));
  EXPECT_EQ(RowState("top.jpg"), common::Sj("完了"));
  std::vector<std::string> waiting;
  for (const char* document : {"short.jpg", "stall.jpg"}) {
    EXPECT_EQ(RowState(document), "Error") << document;
  }
  for (std::size_t i = 0; i < resumes().size(); ++i) {
    waiting.push_back(resumes().row(i).cells[kRsUrl]);
  }
  std::sort(waiting.begin(), waiting.end());
  EXPECT_EQ(waiting, (std::vector<std::string>{server_.Url("/short/30000/50000/short.jpg"),
                                               server_.Url("/stall-body/stall.jpg")}));
}

TEST_F(Aria2HandoffTest, AListenerThatIsNotZarnsOwnAria2GetsNeitherTheSecretNorTheFiles) {
  const std::string methods =
      R"({"id":"zarn","jsonrpc":"2.0","result":["aria2.getVersion","aria2.addUri",)"
      R"("aria2.tellStatus"]})";
  const struct {
    const char* what;
    std::string answer;  // what the impostor answers to every call
    bool other_user;     // its socket belongs to another user of the machine
    bool on_zarns_port;  // it holds the port zarn picks for its own aria2c
    const char* said;
  } cases[] = {
      {"an impostor that says yes to everything", R"({"id":"zarn","jsonrpc":"2.0","result":"1"})",
       false, false, "aria2 ではない"},
      {"another user's listener with aria2's method list", methods, true, false, "別のユーザー"},
      {"a listener on the port picked for zarn's aria2c", methods, false, true,
       "起動できませんでした"},
  };
  const test_support::ClosedLoopbackPort nothing;
  for (const auto& c : cases) {
    test_support::HttpTestServer impostor;
    impostor.Serve("/jsonrpc", c.answer, "application/json-rpc");
    ports_.other_users_port = c.other_user ? impostor.port() : 0;
    ports_.free_port = c.on_zarns_port ? impostor.port() : 0;
    settings().aria2 = {c.on_zarns_port ? nothing.Url("/jsonrpc") : impostor.Url("/jsonrpc"),
                        "s3cret-of-the-user"};
    // The started aria2c never gets the port the impostor holds: it is waited for in vain.
    Aria2Timeouts timeouts = Quick();
    if (c.on_zarns_port) timeouts.start_wait = 300ms;
    Attach(processes_, timeouts);
    CheckAria2Box();
    EXPECT_NE(window().Panels()[5].find(common::Sj(c.said)), std::string::npos) << c.what;
    EXPECT_EQ(manager().StartedAria2(), nullptr) << c.what;
    downloads().Clear();
    resumes().Clear();
    Collect();
    // Asked at most for its method list, which needs no secret; no file was handed to it.
    for (const std::string& method : Methods(impostor)) {
      EXPECT_EQ(method, "system.listMethods") << c.what;
    }
    EXPECT_EQ(RowState("x.jpg"), "Error") << c.what;
    EXPECT_EQ(resumes().size(), 3u) << c.what;
  }
}

TEST_F(Aria2HandoffTest, WithoutAria2cInstalledTheBoxIsLeftUncheckedAndSaysSo) {
  NoPrograms none;
  const test_support::ClosedLoopbackPort nothing;
  settings().aria2 = {nothing.Url("/jsonrpc"), ""};
  Attach(none);
  CheckAria2Box();
  EXPECT_FALSE(manager().Checked());
  EXPECT_FALSE(window().values().download_manager);
  EXPECT_NE(window().Panels()[5].find(common::Sj("インストールされていません")), std::string::npos);
  // The files are then fetched by zarn itself.
  Collect();
  EXPECT_EQ(RowState("x.jpg"), common::Sj("完了"));
  EXPECT_EQ(state().FilesThisRun, 3);
}

TEST_F(Aria2HandoffTest, AnAttemptEndedByAnErrorIsOverAndItsFilesAreErrorRows) {
  FailingStarts failing;
  settings().aria2 = {
      "http://127.0.0.1:" + std::to_string(test_support::FreeLoopbackPort()) + "/jsonrpc", ""};
  Attach(failing);
  CheckAria2Box();
  EXPECT_TRUE(manager().Checked());
  EXPECT_NE(window().Panels()[5].find(common::Sj("aria2 に接続できませんでした")),
            std::string::npos)
      << common::Cp932ToUtf8(window().Panels()[5]);
  // The files are not kept waiting for an attempt that is over: the run ends, each an error.
  Collect();
  for (const char* document : {"x.jpg", "y.zip", "top.jpg"}) {
    EXPECT_EQ(RowState(document), "Error") << document;
  }
  EXPECT_EQ(resumes().size(), 3u);
}

}  // namespace
}  // namespace zarn
