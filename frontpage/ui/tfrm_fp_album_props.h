// TfrmFPAlbumProps, "Front Page Album Properties": a cell's address and label
// for the user to edit. OK hands both texts back; Cancel changes nothing.
#pragma once

#include <optional>

#include <QDialog>

#include "frontpage/front_page_tab.h"

class QLineEdit;

namespace zarvenna {

class TfrmFPAlbumProps : public QDialog {
  Q_OBJECT
 public:
  TfrmFPAlbumProps(const CellTexts& texts, QWidget* parent = nullptr);
  // The edited texts, once the dialog closed with OK.
  CellTexts Texts() const;

  QLineEdit* AddressField() const { return edtAddress_; }
  QLineEdit* LabelField() const { return edtLabel_; }

  void btnOKClick();

 private:
  QLineEdit* edtAddress_;
  QLineEdit* edtLabel_;
};

// Shows the dialog for `texts`; the edited texts when it closed with OK.
std::optional<CellTexts> EditCellTexts(const CellTexts& texts, QWidget* parent);

}  // namespace zarvenna
