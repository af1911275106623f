// The FTP client's rules against a real server: directories, chains of
// directories, passes and retries, addresses, TLS.
#include "publish/tftp.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "publish/ftp_address.h"
#include "tests/publish/ftp_test_server.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

using testing::FilesUnder;
using testing::FtpServerOptions;
using testing::FtpTestServer;
using testing::ScriptedUi;
using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

// Keeps the log lines that start with `prefix`, in log order; the tests use it to count logins
// (USER) and to list MKD and STOR commands.
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

// The table shows blanks trimmed, trailing separators dropped, a missing leading separator added
// as a backslash ("web/" gives "\web"), an existing leading "/" kept, and empty, blank or "/"
// input all giving "\".
TEST(NormalizeDirTest, Forms) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", "\\"},          {"   ", "\\"},         {"web/", "\\web"},
      {"  /web/  ", "/web"}, {"\\web\\Trip", "\\web\\Trip"}, {"/", "\\"},
      {"a\\b\\", "\\a\\b"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeDir(c.in), c.out) << "[" << c.in << "]";
}

TEST(FtpAddressTest, Forms) {
  struct Case {
    std::string in;
    bool ok;
    std::string host;
    int port;
    bool tls;
  } cases[] = {
      {"ftp.example.org", true, "ftp.example.org", 21, false},
      {"ftp.example.org:2121", true, "ftp.example.org", 2121, false},
      {"ftp://host", true, "host", 21, false},
      {"FTP://host:99/", true, "host", 99, false},
      {"ftps://host", true, "host", 21, true},
      {"ftps://host:990", true, "host", 990, true},
      {" host ", true, "host", 21, false},
      {"", false, "", 0, false},
      {"host:0", false, "", 0, false},
      {"host:x", false, "", 0, false},
      {"user@host", false, "", 0, false},
      {"host/dir", false, "", 0, false},
  };
  for (const auto& c : cases) {
    auto parsed = ParseFtpAddress(c.in);
    ASSERT_EQ(parsed.ok(), c.ok) << c.in;
    if (!c.ok) continue;
    EXPECT_EQ(parsed.value().host, c.host) << c.in;
    EXPECT_EQ(parsed.value().port, c.port) << c.in;
    EXPECT_EQ(parsed.value().tls, c.tls) << c.in;
  }
}

// Masks match the whole name without regard to case: "*.htm" rejects "a.html", and "?" stands for
// exactly one character, so "p10.jpg" fails "p?.jpg".
TEST(FileMaskTest, Matches) {
  EXPECT_TRUE(MatchesFileMask("style.CSS", "*.css"));
  EXPECT_TRUE(MatchesFileMask("a.htm", "*.htm"));
  EXPECT_FALSE(MatchesFileMask("a.html", "*.htm"));
  EXPECT_TRUE(MatchesFileMask("index.html", "index.html"));
  EXPECT_TRUE(MatchesFileMask("p1.jpg", "p?.jpg"));
  EXPECT_FALSE(MatchesFileMask("p10.jpg", "p?.jpg"));
}

class TftpServerTest : public ::testing::Test {
 protected:
  TempDir temp;
  fs::path root = temp.path() / "server";
  fs::path local = temp.path() / "local";
  void SetUp() override {
    fs::create_directories(root);
    fs::create_directories(local);
  }
  // Credentials come from `o`, whose defaults match the server's defaults, and every upload the
  // client reports is appended to the fixture's `uploaded`.
  std::unique_ptr<TFTP> Client(const FtpTestServer& server, const FtpServerOptions& o = {}) {
    auto ftp = std::make_unique<TFTP>("ZAConnect", o.password, o.user, server.Address());
    ftp->SetUploadedHandler([this](const std::string& path) { uploaded.push_back(path); });
    return ftp;
  }
  std::vector<std::string> uploaded;
};

// With --upper-pwd the server reports its directory in upper case; SetDir still succeeds because
// it compares without case, and CurrentDir shows the server's form "/WEB". A relative "web" is
// refused even though the folder exists.
TEST_F(TftpServerTest, SetDirComparesWithoutCaseAndNeedsAbsolutePaths) {
  fs::create_directories(root / "web");
  FtpTestServer server(root, testing::WithFaults({"--upper-pwd"}));
  auto ftp = Client(server);
  EXPECT_EQ(ftp->SetDir("/web"), kFtpOk);
  EXPECT_EQ(ftp->CurrentDir(), "/WEB");
  EXPECT_EQ(ftp->SetDir("\\web"), kFtpOk);
  EXPECT_EQ(ftp->SetDir("/"), kFtpOk);
  EXPECT_EQ(ftp->SetDir("web"), kFtpNoDirectory);
  EXPECT_EQ(ftp->SetDir("/missing"), kFtpNoDirectory);
  // One login for all of it: the control connection is kept.
  EXPECT_EQ(Matching(server.Commands(), "USER").size(), 1u);
}

// Each case gets its own root and server, so the MKD list holds only that case's commands: MKD is
// issued only for missing levels, outermost first, and not at all when the whole chain exists.
TEST_F(TftpServerTest, MakeDirsCreatesTheChainOutsideIn) {
  struct Case {
    std::string dir;
    std::vector<std::string> present;
    std::vector<std::string> made;
  } cases[] = {
      {"\\a\\b\\c", {}, {"MKD /a", "MKD /a/b", "MKD /a/b/c"}},
      {"\\a\\b\\c", {"a"}, {"MKD /a/b", "MKD /a/b/c"}},
      {"\\a\\b\\c", {"a/b/c"}, {}},
  };
  for (const auto& c : cases) {
    TempDir case_dir;
    fs::path case_root = case_dir.path() / "srv";
    fs::create_directories(case_root);
    for (const auto& p : c.present) fs::create_directories(case_root / p);
    FtpTestServer server(case_root);
    auto ftp = Client(server);
    ScriptedUi ui;
    EXPECT_EQ(ftp->MakeDirs(c.dir), kFtpOk) << c.dir;
    EXPECT_EQ(Matching(server.Commands(), "MKD"), c.made) << c.dir;
    EXPECT_TRUE(fs::is_directory(case_root / "a/b/c"));
    EXPECT_EQ(Matching(server.Commands(), "USER").size(), 1u);
    EXPECT_TRUE(ui.Messages().empty());
  }
}

// Only backslashes split the path, so "/a/b" is one level; the server answers both MKD /a/b and
// MKD /a/b/c with 550, and each refusal is shown to the user.
TEST_F(TftpServerTest, MakeDirsWithSlashInsideCreatesOnlyTheBackslashChain) {
  FtpTestServer server(root);
  auto ftp = Client(server);
  ScriptedUi ui;
  EXPECT_EQ(ftp->MakeDirs("/a/b\\c"), kFtpCannotCreate);
  EXPECT_EQ(Matching(server.Commands(), "MKD"),
            (std::vector<std::string>{"MKD /a/b", "MKD /a/b/c"}));
  auto messages = ui.Messages();
  ASSERT_EQ(messages.size(), 2u);
  // The first three characters of each message are the server's reply code.
  for (const auto& m : messages) EXPECT_EQ(m.text.substr(0, 3), "550") << m.text;
}

// "web" is created but "Trip" is refused; the server's reply reaches the user word for word, in a
// single message.
TEST_F(TftpServerTest, RefusedDirectoryShowsTheServersAnswer) {
  FtpTestServer server(root, testing::WithFaults({"--refuse-dir", "Trip"}));
  auto ftp = Client(server);
  ScriptedUi ui;
  EXPECT_EQ(ftp->MakeDirs("\\web\\Trip"), kFtpCannotCreate);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].text, "550 Creating Trip is not allowed here.");
  EXPECT_TRUE(fs::is_directory(root / "web"));
  EXPECT_FALSE(fs::exists(root / "web/Trip"));
}

// When no local file matches the mask, PutMask returns kFtpOk without connecting, so the server's
// log stays empty.
TEST_F(TftpServerTest, PutMaskWithNothingToSendDoesNotConnect) {
  WriteFile(local / "index.htm", "x");
  FtpTestServer server(root);
  auto ftp = Client(server);
  std::vector<std::string> failed;
  EXPECT_EQ(ftp->PutMask(local.string(), "\\web", failed, "*.css"), kFtpOk);
  EXPECT_TRUE(failed.empty());
  EXPECT_FALSE(ftp->Connected());
  EXPECT_TRUE(server.Commands().empty());
}

// PutPending leaves the names that failed in Pending, in order, and disconnects; PutPendingRetry
// logs in once more (USER count 2) and resends only those, so STOR 11 and 12 are p3 and p7 after
// the ten of the first pass. Failed attempts are not reported, which leaves exactly ten uploads.
TEST_F(TftpServerTest, FilesFailingOnceAreRetriedOnAFreshConnection) {
  for (int i = 0; i < 10; ++i) {
    WriteFile(local / ("p" + std::to_string(i) + ".jpg"), std::string(1000 + i, char('a' + i)));
  }
  fs::create_directories(root / "web");
  FtpTestServer server(root, testing::WithFaults({"--fail-once", "p3.jpg,p7.jpg"}));
  auto ftp = Client(server);
  for (int i = 0; i < 10; ++i) ftp->Pending.push_back("p" + std::to_string(i) + ".jpg");
  EXPECT_EQ(ftp->PutPending(local.string(), "\\web"), kFtpOk);
  EXPECT_EQ(ftp->Pending, (std::vector<std::string>{"p3.jpg", "p7.jpg"}));
  EXPECT_FALSE(ftp->Connected());
  EXPECT_EQ(Matching(server.Commands(), "USER").size(), 1u);
  std::vector<std::string> failed;
  EXPECT_EQ(ftp->PutPendingRetry(local.string(), "\\web", failed), kFtpOk);
  EXPECT_TRUE(failed.empty());
  auto stors = Matching(server.Commands(), "STOR");
  ASSERT_EQ(stors.size(), 12u);
  EXPECT_EQ(stors[10], "STOR /web/p3.jpg");
  EXPECT_EQ(stors[11], "STOR /web/p7.jpg");
  EXPECT_EQ(Matching(server.Commands(), "USER").size(), 2u);
  EXPECT_EQ(uploaded.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    std::string name = "p" + std::to_string(i) + ".jpg";
    EXPECT_EQ(testing::ReadFile(root / "web" / name), testing::ReadFile(local / name));
  }
}

// A refused login returns kFtpNoConnection; LastError explains why without containing the password
// text, and later calls such as SetDir fail the same way.
TEST_F(TftpServerTest, WrongPasswordFailsToConnect) {
  FtpTestServer server(root);
  TFTP ftp("ZAConnect", "wrong", "alice", server.Address());
  EXPECT_EQ(ftp.Connect(), kFtpNoConnection);
  EXPECT_FALSE(ftp.LastError().empty());
  EXPECT_EQ(ftp.LastError().find("wrong"), std::string::npos);
  EXPECT_EQ(ftp.SetDir("/"), kFtpNoConnection);
}

// The target "\" maps to the server root, and the blanks and '#' reach the server unchanged, both
// in the stored name and in the reported path.
TEST_F(TftpServerTest, NamesWithBlanksAndHashesArriveAsTheyAre) {
  WriteFile(local / "my pic #1.jpg", "abc");
  FtpTestServer server(root);
  auto ftp = Client(server);
  std::vector<std::string> failed;
  EXPECT_EQ(ftp->PutMask(local.string(), "\\", failed, "*.jpg"), kFtpOk);
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(testing::ReadFile(root / "my pic #1.jpg"), "abc");
  EXPECT_EQ(uploaded, (std::vector<std::string>{"/my pic #1.jpg"}));
}

// leak.htm matches the mask but is a symbolic link, so it is listed as failed and never sent,
// while the regular index.htm is uploaded.
TEST_F(TftpServerTest, SymbolicLinksInTheLocalFolderAreNotSent) {
  WriteFile(temp.path() / "secret.txt", "private");
  fs::create_symlink(temp.path() / "secret.txt", local / "leak.htm");
  WriteFile(local / "index.htm", "page");
  FtpTestServer server(root);
  auto ftp = Client(server);
  std::vector<std::string> failed;
  EXPECT_EQ(ftp->PutMask(local.string(), "\\", failed, "*.htm"), kFtpOk);
  EXPECT_EQ(failed, (std::vector<std::string>{"leak.htm"}));
  EXPECT_FALSE(fs::exists(root / "leak.htm"));
  EXPECT_EQ(testing::ReadFile(root / "index.htm"), "page");
}

class TftpTlsTest : public TftpServerTest {
 protected:
  fs::path certs = temp.path() / "certs";
  // A new CA and server certificate are made in this test's own folder before each test.
  void SetUp() override {
    TftpServerTest::SetUp();
    testing::MakeTestCertificates(certs);
  }
  FtpServerOptions Tls() {
    FtpServerOptions o;
    o.tls_cert = (certs / "server.pem").string();
    o.tls_key = (certs / "server.key").string();
    return o;
  }
};

// With the CA file set, the first command is AUTH TLS, so TLS starts before anything else is sent,
// and PROT P protects the data channel; MakeDirs and PutMask share one login, and the "*" mask
// sends exactly the two files.
TEST_F(TftpTlsTest, UploadsOverTlsWithTheUsersCaFile) {
  WriteFile(local / "index.htm", std::string(70000, 'z'));
  WriteFile(local / "style.css", "body{}");
  FtpTestServer server(root, Tls());
  auto ftp = Client(server);
  ftp->SetCaFile((certs / "ca.pem").string());
  ASSERT_EQ(ftp->MakeDirs("\\site"), kFtpOk) << ftp->LastError();
  std::vector<std::string> failed;
  EXPECT_EQ(ftp->PutMask(local.string(), "\\site", failed, "*"), kFtpOk);
  EXPECT_TRUE(failed.empty()) << ftp->LastError();
  EXPECT_EQ(FilesUnder(root).size(), 2u);
  EXPECT_TRUE(testing::ReadFile(root / "site/index.htm") == testing::ReadFile(local / "index.htm"));
  auto commands = server.Commands();
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands[0], "AUTH TLS");
  EXPECT_FALSE(Matching(commands, "PROT P").empty());
  EXPECT_EQ(Matching(commands, "USER").size(), 1u);
}

// Without the CA file the server's certificate is not trusted: Connect fails with an error that
// mentions the certificate, and the server never receives USER or PASS.
TEST_F(TftpTlsTest, UntrustedCertificateIsRefusedBeforeThePasswordGoes) {
  FtpTestServer server(root, Tls());
  auto ftp = Client(server);
  EXPECT_EQ(ftp->Connect(), kFtpNoConnection);
  EXPECT_NE(ftp->LastError().find("certificate"), std::string::npos) << ftp->LastError();
  EXPECT_TRUE(Matching(server.Commands(), "USER").empty());
  EXPECT_TRUE(Matching(server.Commands(), "PASS").empty());
}

}  // namespace
}  // namespace zarvenna
