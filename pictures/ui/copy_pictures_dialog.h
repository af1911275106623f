// The "Copy Picture(s)" dialog shown after "Copy to Album": the pictures
// copied and those skipped, one name a line, and what to do next.
#pragma once

#include <string>
#include <vector>

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;

namespace zarvenna {

struct CopyDialogChoice {
  bool open_destination = false;
  bool remove_from_original = false;
};

class TfrmCopyPictures : public QDialog {
  Q_OBJECT
 public:
  TfrmCopyPictures(const std::vector<std::string>& copied, const std::vector<std::string>& skipped,
                   QWidget* parent = nullptr);
  CopyDialogChoice Choice() const;

  QPlainTextEdit* CopiedMemo() const { return memCopied_; }
  QPlainTextEdit* SkippedMemo() const { return memSkipped_; }
  QCheckBox* OpenDestinationBox() const { return cbOpenDestination_; }
  QCheckBox* RemoveBox() const { return cbRemove_; }

 private:
  QPlainTextEdit* memCopied_;
  QPlainTextEdit* memSkipped_;
  QCheckBox* cbOpenDestination_;
  QCheckBox* cbRemove_;
};

// Shows the dialog and returns the check boxes' states once it is closed.
CopyDialogChoice ShowCopyPicturesDialog(const std::vector<std::string>& copied,
                                        const std::vector<std::string>& skipped, QWidget* parent);

}  // namespace zarvenna
