// Where the front page is: the settings file's [FrontPage] LocalName, and the
// rule by which a chosen file that does not exist becomes a new front page in
// a folder of its own.
//
// Main thread only (the settings file is read and written at each call).
#pragma once

#include <functional>
#include <string>

#include "platform/status.h"

namespace zarvenna {

// [FrontPage] LocalName as it is stored, whether or not the file exists.
std::string StoredFrontPageName();
// The front page when it is defined: LocalName names an existing file. Else "".
std::string StoredFrontPage();
void StoreFrontPage(const std::string& path);

// Where a new page chosen as `chosen` goes: in the chosen folder when that
// folder's name is the file's name without extension, else in a folder of that
// name inside it ("/Web/home.htm" and "/Web/home/home.htm" both give
// "/Web/home/home.htm").
std::string NewFrontPagePath(const std::string& chosen);

// "File NAME doesn't exist\r\nDo you want to create a new Front Page in PATH".
std::string CreateFrontPageQuestion(const std::string& chosen, const std::string& path);

// Asked before a new page is made: true creates it.
using ConfirmCreate = std::function<bool(const std::string& question)>;

// The "..." button's rule for a chosen file. An existing file is the front
// page. Otherwise a new one is made from "TmpFrontPage.htm" at
// NewFrontPagePath once `confirm` agrees; a file already there is taken as it
// is, never overwritten. The page is stored as [FrontPage] LocalName and its
// path returned; Cancelled when the question was declined.
Result<std::string> ChooseFrontPage(const std::string& chosen, const std::string& templates_dir,
                                    const ConfirmCreate& confirm);

}  // namespace zarvenna
