/*
 * Builds the modal report shown after pictures are copied: two read-only, non-wrapping text panes
 * list the copied and the skipped names side by side, with two check boxes and a single OK button
 * beneath them. ShowCopyPicturesDialog constructs the dialog, runs it modally and then reads both
 * check boxes through Choice, so the caller gets the boxes' states however the dialog was closed.
 * Object names are set on the dialog and on each control so that they can be found by name.
 */
#include "pictures/ui/copy_pictures_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarvenna {
namespace {

// Joins the names with newline separators and no trailing newline, so {"a.jpg", "b.jpg"} gives
// "a.jpg\nb.jpg" and an empty list gives an empty pane.
QString Lines(const std::vector<std::string>& names) {
  QStringList lines;
  for (const std::string& name : names) lines << QString::fromStdString(name);
  return lines.join('\n');
}

// The memo is created without a parent; the dialog owns it once the grid is added to the dialog's
// layout.
QPlainTextEdit* Memo(const std::vector<std::string>& names) {
  auto* memo = new QPlainTextEdit(Lines(names));
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  return memo;
}

}  // namespace

TfrmCopyPictures::TfrmCopyPictures(const std::vector<std::string>& copied,
                                   const std::vector<std::string>& skipped, QWidget* parent)
    : QDialog(parent),
      memCopied_(Memo(copied)),
      memSkipped_(Memo(skipped)),
      cbOpenDestination_(new QCheckBox("Open Destination Album")),
      cbRemove_(new QCheckBox("Remove Selected Pictures form Original Album")) {
  setWindowTitle("Copy Picture(s)");
  setObjectName("frmCopyPictures");
  memCopied_->setObjectName("memCopied");
  memSkipped_->setObjectName("memSkipped");
  cbOpenDestination_->setObjectName("cbOpenDestination");
  cbRemove_->setObjectName("cbRemove");

  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel("Copied Pictures"), 0, 0);
  lists->addWidget(new QLabel("Skipped Pictures"), 0, 1);
  lists->addWidget(memCopied_, 1, 0);
  lists->addWidget(memSkipped_, 1, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("btnOK");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  // Stretch factor 1 gives all extra height to the two lists when the dialog grows, while the
  // check boxes and the button keep their size.
  layout->addLayout(lists, 1);
  layout->addWidget(cbOpenDestination_);
  layout->addWidget(cbRemove_);
  layout->addWidget(buttons);
  resize(460, 320);
}

CopyDialogChoice TfrmCopyPictures::Choice() const {
  // The values follow the struct's field order: open destination first, then remove from original.
  return {cbOpenDestination_->isChecked(), cbRemove_->isChecked()};
}

CopyDialogChoice ShowCopyPicturesDialog(const std::vector<std::string>& copied,
                                        const std::vector<std::string>& skipped, QWidget* parent) {
  TfrmCopyPictures dialog(copied, skipped, parent);
  dialog.exec();
  // The dialog has only OK: closing it any other way keeps the choice too.
  return dialog.Choice();
}

}  // namespace zarvenna
