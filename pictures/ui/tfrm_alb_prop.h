// "Album Properties": the Qt face of AlbumProperties. Every control shows a
// field of the engine's state and writes its edits back there; the buttons
// call the engine's commands and show the fields again.
#pragma once

#include <array>

#include <QDialog>

#include "pictures/album_properties.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zarvenna {

class TfrmAlbProp : public QDialog {
  Q_OBJECT
 public:
  // REQUIRES: `properties` was filled and outlives the dialog.
  explicit TfrmAlbProp(AlbumProperties& properties, QWidget* parent = nullptr);

  // Shows the engine's fields in every control.
  void ShowFields();

  // ---- Handlers ----
  void btnMoveClick();
  void btnDefaultClick();
  void btnOKClick();
  void lblColorClick(int index);
  void btnPresetClick(SizePreset preset);
  void rbEnterClick(bool height);

  // Controls, for the tests.
  QLineEdit* Field(const char* name) const;
  QComboBox* DefaultPageBox() const { return cbDefPage_; }
  QComboBox* CharSetBox() const { return cbCharSet_; }
  QLabel* ColourLabel(int index) const { return colour_labels_.at(static_cast<std::size_t>(index)); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildAlbumBox();
  QWidget* BuildSizeBox();
  QWidget* BuildLayoutBox();
  QWidget* BuildColourBox();
  QLineEdit* AddLine(const char* name, bool read_only = false);
  void ShowEntryMode();
  void ShowDerivedSizes();

  AlbumProperties& properties_;
  bool syncing_ = false;
  QLineEdit* edtLocation_ = nullptr;
  QLineEdit* edtTitle_ = nullptr;
  QLineEdit* edtName_ = nullptr;
  QLineEdit* edtAddress_ = nullptr;
  QComboBox* cbDefPage_ = nullptr;
  QComboBox* cbCharSet_ = nullptr;
  QLineEdit* edtWidth_ = nullptr;
  QLineEdit* edtHeight_ = nullptr;
  QLineEdit* edtQuality_ = nullptr;
  QLineEdit* edtHeight32_ = nullptr;
  QLineEdit* edtHeight43_ = nullptr;
  QLineEdit* edtWidth32_ = nullptr;
  QLineEdit* edtWidth43_ = nullptr;
  QRadioButton* rbEnterWidth_ = nullptr;
  QRadioButton* rbEnterHeight_ = nullptr;
  QButtonGroup* cut_ = nullptr;
  QButtonGroup* thumbs_ = nullptr;
  QButtonGroup* picture_h_ = nullptr;
  QButtonGroup* picture_v_ = nullptr;
  QButtonGroup* scale_ = nullptr;
  QLineEdit* edtSignature_ = nullptr;
  std::array<QLabel*, kAlbumColourCount> colour_labels_{};
};

// Fills nothing itself: shows the dialog for the filled `properties` and
// returns whether it was closed with OK.
bool ShowAlbumPropertiesDialog(AlbumProperties& properties, QWidget* parent);

}  // namespace zarvenna
