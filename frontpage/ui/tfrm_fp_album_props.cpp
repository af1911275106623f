/*
 * Builds the properties dialog for one cell: two line edits prefilled with the address and label,
 * in a form above OK and Cancel. OK goes through btnOKClick, which only accepts, and Cancel
 * rejects. EditCellTexts runs the dialog modally and returns the edited texts only when it was
 * accepted.
 */
#include "frontpage/ui/tfrm_fp_album_props.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/qt_text.h"

namespace zarvenna {

TfrmFPAlbumProps::TfrmFPAlbumProps(const CellTexts& texts, QWidget* parent)
    : QDialog(parent), edtAddress_(new QLineEdit(Q(texts.address))), edtLabel_(new QLineEdit(Q(texts.label))) {
  setWindowTitle("Front Page Album Properties");
  edtAddress_->setObjectName("edtAddress");
  edtLabel_->setObjectName("edtLabel");
  edtAddress_->setMinimumWidth(360);
  auto* fields = new QFormLayout;
  fields->addRow("Address:", edtAddress_);
  fields->addRow("Label:", edtLabel_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("btnOK");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("btnCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &TfrmFPAlbumProps::btnOKClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(buttons);
}

// Read straight from the fields, so it would reflect edits even after Cancel; EditCellTexts reads
// it only after OK.
CellTexts TfrmFPAlbumProps::Texts() const { return {S(edtAddress_->text()), S(edtLabel_->text())}; }

void TfrmFPAlbumProps::btnOKClick() { accept(); }

std::optional<CellTexts> EditCellTexts(const CellTexts& texts, QWidget* parent) {
  TfrmFPAlbumProps dialog(texts, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Texts();
}

}  // namespace zarvenna
