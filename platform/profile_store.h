// The private-profile store: the one place where INI files are read and written.
//
// Every file has one entry per process, shared by all callers, with a lock and a
// parsed copy of the file. A call takes the lock, checks that the copy still
// matches the file on disk (re-reading it when another process or a hand edit
// changed it), and works on the copy; a change is written back at once, all of it
// in one atomic replacement of the file, under an advisory lock that keeps other
// processes' writers out. Readers need no lock between processes: a file is only
// ever replaced whole. Reading never changes a file, its folders or its
// permissions; a write creates the missing folders and makes a read-only file
// writable for its owner.
//
// A failed write leaves the old file as it was, returns false, and is reported
// once through the user-interface seam (again only after a write to that file has
// succeeded in between).
#pragma once

#include <functional>
#include <string>

#include "platform/profile_document.h"

namespace zarvenna {

namespace profile {

// Runs `read` on the current content of the file at `path` (empty when missing).
void Read(const std::string& path, const std::function<void(const ProfileDocument&)>& read);

// Runs `change` on the current content under the file's write lock; when it
// returns true, writes the file once. Returns false when `change` changed nothing
// or the write failed (the failure is then reported to the user).
bool Update(const std::string& path, const std::function<bool(ProfileDocument&)>& change);
// The same, for callers that must tell a lost change from no change: a failed
// write leaves its reason in `failure` (which is "" otherwise).
bool Update(const std::string& path, const std::function<bool(ProfileDocument&)>& change,
            std::string& failure);

// The text shown to the user when a file cannot be saved.
std::string WriteFailureText(const std::string& path, const std::string& reason);

// How many times a file's content was read from disk by this process; lets the
// benchmarks and tests see that an unchanged file is not re-read.
long long DiskReadsForTesting(const std::string& path);

}  // namespace profile
}  // namespace zarvenna
