// TThreadPublish: uploads the selected pictures' display pictures, thumbnails
// and pages after the publish dialog has made the directories and sent the
// album's root files. Owns the connected TFTP it is given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pictures/thread_prog.h"
#include "publish/tftp.h"

namespace zarvenna {

struct PublishParts {
  bool images = true;
  bool thumbnails = true;
  bool pages = true;
};

class TThreadPublish : public TThreadProg {
 public:
  TThreadPublish(MainThread& main_thread, std::unique_ptr<ProgressDisplay> display,
                 std::unique_ptr<TFTP> ftp, std::vector<std::string> pictures, PublishParts parts,
                 std::string remote_album_dir, std::string local_album_dir);

  // Remote paths ("\web\Trip\images\a.jpg" notation) that did not go, and the
  // directories that could not be made current. Read after the end.
  const std::vector<std::string>& Failed() const { return failed_paths_; }

 protected:
  void Execute() override;

 private:
  void UploadPart(std::vector<std::string>& failed, const std::string& extension,
                  const std::string& sub);

  std::unique_ptr<TFTP> ftp_;
  std::vector<std::string> pictures_;
  PublishParts parts_;
  std::string remote_album_dir_;
  std::string local_album_dir_;
  std::vector<std::string> failed_paths_;
};

// `picture` with its extension replaced by `extension` (".jpg", ".htm").
std::string WithExtension(const std::string& picture, const std::string& extension);

}  // namespace zarvenna
