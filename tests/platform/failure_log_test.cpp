/*
 * Runs FailureLog on a real file and reads the text back. Lines arrive by three ways: from a
 * worker that throws, from direct Write calls, and through a FailureLogStream. Workers and streams
 * live in inner blocks, so they are finished before the file is read.
 */
#include "platform/failure_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/background_task.h"
#include "support/temp_dir.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class FailureLogTest : public testing::Test {
 protected:
  // Declared before file_, whose initializer uses it: members are built in this order.
  testing_support::TempDir home_;
  std::filesystem::path file_ = home_.path() / "zarn.log";
  std::shared_ptr<platform::FailureLog> log_ = std::make_shared<platform::FailureLog>();
};

TEST_F(FailureLogTest, AFailingWorkerLeavesALineNamingItsTaskAndThread) {
  log_->OpenFile(file_);
  {
    platform::BackgroundTasks tasks(log_);
    tasks.Start("page worker",
                [](const platform::StopToken&) { throw std::runtime_error("read failed"); });
    // An empty result means that no worker was still running at the deadline, so the failing one
    // has ended.
    ASSERT_TRUE(tasks.StopAll(std::chrono::steady_clock::now() + std::chrono::seconds(30)).empty());
  }
  const std::string text = ReadAll(file_);
  EXPECT_NE(text.find("worker page worker: read failed"), std::string::npos) << text;
  EXPECT_NE(text.find("[thread "), std::string::npos) << text;
  EXPECT_EQ(text.back(), '\n');
}

TEST_F(FailureLogTest, TheFileStaysBoundedAndKeepsTheNewestLines) {
  constexpr std::uintmax_t kMax = 2000;
  log_->OpenFile(file_, kMax);
  // Each message has at least 16 characters, so 500 of them exceed 8000 bytes, far more than the
  // two files of 2000 may hold together. Old lines must therefore be dropped.
  for (int i = 0; i < 500; ++i) log_->Write("test", "failure number " + std::to_string(i));
  std::filesystem::path older = file_;
  // The += joins without a separator and gives "zarn.log.1". The size check below also needs that
  // file to exist, since file_size throws otherwise.
  older += ".1";
  EXPECT_LE(std::filesystem::file_size(file_), kMax);
  EXPECT_LE(std::filesystem::file_size(older), kMax);
  EXPECT_NE(ReadAll(file_).find("failure number 499\n"), std::string::npos);
  // A message over several lines stays one line.
  log_->Write("test", "first\nsecond");
  EXPECT_NE(ReadAll(file_).find("first second\n"), std::string::npos);
}

// Code that tells its failures on a stream reaches the log: one line for each line written,
// and the last line even without its newline.
TEST_F(FailureLogTest, AStreamWritesEachOfItsLinesToTheLog) {
  log_->OpenFile(file_);
  {
    platform::FailureLogStream lines(log_.get(), "vorlane");
    lines << "セッションを書き込めません: " << 42 << "\n"
          << "second\n"
          << "unfinished";
  }
  const std::string text = ReadAll(file_);
  EXPECT_NE(text.find("] vorlane: セッションを書き込めません: 42\n"), std::string::npos) << text;
  EXPECT_NE(text.find("] vorlane: second\n"), std::string::npos) << text;
  EXPECT_NE(text.find("] vorlane: unfinished\n"), std::string::npos) << text;
  // Three newlines for three lines: the unfinished one gets its newline when the stream is
  // destroyed, and no empty line is added.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
}

}  // namespace
