// A server that misbehaves during a pass of ten uploads. Whatever happens,
// every file reported uploaded is on the server byte for byte, and the failed
// list names exactly the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "publish/tftp.h"
#include "tests/publish/ftp_test_server.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

using testing::FtpServerOptions;
using testing::FtpTestServer;
using testing::ReadFile;
using testing::TempDir;
using testing::WithFaults;
using testing::WriteFile;
namespace fs = std::filesystem;

// Holds one pass's result: `uploaded` collects paths as the uploaded handler reports them, in
// arrival order (e.g. "/web/p3.jpg"), while `failed` is filled by PutMask with bare local names
// (e.g. "p4.jpg"), so the two lists need a prefix stripped before they can be compared.
struct PassOutcome {
  std::vector<std::string> uploaded;  // remote paths
  std::vector<std::string> failed;    // names
};

// Each test gets a fresh temporary folder, with the served root and the local folder side by side
// in it, and `names` lists the ten files p0.jpg to p9.jpg in order.
class FtpFaultTest : public ::testing::Test {
 protected:
  TempDir temp;
  fs::path root = temp.path() / "server";
  fs::path local = temp.path() / "local";
  std::vector<std::string> names;

  void SetUp() override {
    fs::create_directories(root / "web");
    for (int i = 0; i < 10; ++i) {
      std::string name = "p" + std::to_string(i) + ".jpg";
      // Large enough that a transfer is under way when a fault strikes.
      std::string content(200000 + i, '\0');
      // Byte k of file i is (k*7+i) & 0xff, so p3 starts 3, 10, 17, and the ten files differ in
      // both length (200000+i) and content; a truncated or swapped upload fails the byte
      // comparison.
      for (size_t k = 0; k < content.size(); ++k) content[k] = static_cast<char>((k * 7 + i) & 0xff);
      WriteFile(local / name, content);
      names.push_back(name);
    }
  }

  // The handler captures `outcome` by reference and must be installed before PutMask runs, because
  // successes are known only through it; PutMask's return code is cast away, since the checks
  // judge the pass by the two lists alone.
  PassOutcome Publish(TFTP& ftp) {
    PassOutcome outcome;
    ftp.SetUploadedHandler([&](const std::string& path) { outcome.uploaded.push_back(path); });
    static_cast<void>(ftp.PutMask(local.string(), "\\web", outcome.failed, "*.jpg"));
    return outcome;
  }

  // Checks the server's files against both lists: every reported path must lie under "/web/" and
  // match the local file, `failed` must hold no name twice, and each of the ten names must be in
  // exactly one of the two.
  void ExpectServerAgrees(const PassOutcome& outcome) {
    std::set<std::string> reported;
    for (const auto& path : outcome.uploaded) {
      // An ASSERT in a void helper ends only this helper, not the test, on a path outside "/web/".
      ASSERT_EQ(path.rfind("/web/", 0), 0u) << path;
      // Drops the five characters of "/web/", so "/web/p3.jpg" gives "p3.jpg".
      std::string name = path.substr(5);
      EXPECT_TRUE(ReadFile(root / "web" / name) == ReadFile(local / name)) << name;
      reported.insert(name);
    }
    std::set<std::string> failed(outcome.failed.begin(), outcome.failed.end());
    EXPECT_EQ(failed.size(), outcome.failed.size());
    for (const auto& name : names) {
      // A sum of exactly 1 rejects a name in neither list (0) and a name both reported and failed
      // (2); e.g. p4 refused gives 0 + 1.
      EXPECT_EQ(reported.count(name) + failed.count(name), 1u) << name;
    }
  }
};

// The server drops the connection during the third STOR; the client has to reconnect and resend,
// so all ten arrive and nothing fails.
TEST_F(FtpFaultTest, ConnectionDroppedDuringTheThirdUploadIsRetried) {
  FtpTestServer server(root, WithFaults({"--drop-on-stor", "3"}));
  TFTP ftp("ZAConnect", "s3cret-pw", "alice", server.Address());
  PassOutcome outcome = Publish(ftp);
  ExpectServerAgrees(outcome);
  EXPECT_TRUE(outcome.failed.empty());
  EXPECT_EQ(outcome.uploaded.size(), 10u);
}

// p4.jpg is refused on every attempt, so retrying cannot help: it must be the only failed name,
// and no partial file may remain on the server.
TEST_F(FtpFaultTest, FileRefusedEveryTimeIsTheOnlyFailure) {
  FtpTestServer server(root, WithFaults({"--refuse-file", "p4.jpg"}));
  TFTP ftp("ZAConnect", "s3cret-pw", "alice", server.Address());
  PassOutcome outcome = Publish(ftp);
  ExpectServerAgrees(outcome);
  EXPECT_EQ(outcome.failed, (std::vector<std::string>{"p4.jpg"}));
  EXPECT_FALSE(fs::exists(root / "web/p4.jpg"));
}

// The third STOR stalls for 3 s against a 1 s client timeout; only the first two uploads are
// certain, so the test requires at least two and otherwise only that the lists agree with the
// server.
TEST_F(FtpFaultTest, ServerThatStopsAnsweringTimesOutAndTheRestGoesOn) {
  FtpTestServer server(root, WithFaults({"--stall-on-stor", "3", "--stall-seconds", "3"}));
  TFTP ftp("ZAConnect", "s3cret-pw", "alice", server.Address());
  ftp.SetTimeoutSeconds(1);
  PassOutcome outcome = Publish(ftp);
  ExpectServerAgrees(outcome);
  EXPECT_GE(outcome.uploaded.size(), 2u);
}

// Login fails, so every one of the ten files is listed as failed and the web folder stays empty.
TEST_F(FtpFaultTest, WrongPasswordUploadsNothing) {
  FtpTestServer server(root);
  TFTP ftp("ZAConnect", "not-the-password", "alice", server.Address());
  PassOutcome outcome = Publish(ftp);
  ExpectServerAgrees(outcome);
  EXPECT_TRUE(outcome.uploaded.empty());
  EXPECT_EQ(outcome.failed.size(), 10u);
  EXPECT_TRUE(fs::is_empty(root / "web"));
}

// The server stalls the first STOR for 6 s; a second thread waits until that STOR shows in the
// server's log, then cancels while Publish is blocked in the transfer.
TEST_F(FtpFaultTest, CancelInterruptsATransferInProgress) {
  FtpTestServer server(root, WithFaults({"--stall-on-stor", "1", "--stall-seconds", "6"}));
  TFTP ftp("ZAConnect", "s3cret-pw", "alice", server.Address());
  std::thread canceller([&] {
    // Bounded: up to 10 s for the first STOR to arrive.
    for (int i = 0; i < 100; ++i) {
      // Polls the log every 100 ms, up to 100 times, and calls RequestCancel even if no STOR was
      // ever seen.
      auto commands = server.Commands();
      if (std::any_of(commands.begin(), commands.end(),
                      [](const std::string& c) { return c.rfind("STOR", 0) == 0; })) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ftp.RequestCancel();
  });
  PassOutcome outcome = Publish(ftp);
  // Joined before checking, so the thread no longer touches `ftp` or `server` once the assertions
  // run.
  canceller.join();
  ExpectServerAgrees(outcome);
  // Had Cancel waited for the stalled transfer to end, that file would have
  // arrived whole and count as uploaded.
  EXPECT_TRUE(outcome.uploaded.empty());
}

}  // namespace
}  // namespace zarvenna
