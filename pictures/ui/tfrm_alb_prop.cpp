/*
 * Presents an AlbumProperties object as an editable dialog and keeps the two in step. The
 * constructor builds four areas (album text fields, size settings, layout radio groups and colour
 * swatches), wires each control's change signal to write straight into the engine's editable
 * fields, and calls ShowFields to load the current values. Command buttons, colour clicks and size
 * presets call an engine method and then ShowFields again. ShowFields rewrites every control with
 * syncing_ raised, so those writes do not flow back into the engine. OK asks the engine to
 * validate and closes only on success.
 */
#include "pictures/ui/tfrm_alb_prop.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/user_interface.h"

namespace zarvenna {
namespace {

// Converts between std::string and QString, with UTF-8 on both sides.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Makes one radio button per caption inside the box, in a row when `across` is true and in a
// column otherwise. Each button's id in the group is its index, so a clicked id equals the item's
// position.
template <std::size_t N>
QButtonGroup* RadioGroup(QGroupBox* box, const std::array<const char*, N>& items, bool across) {
  auto* group = new QButtonGroup(box);
  // The cast gives both branches of the conditional the common type QBoxLayout*.
  QBoxLayout* layout = across ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
  for (std::size_t i = 0; i < N; ++i) {
    auto* button = new QRadioButton(items[i], box);
    group->addButton(button, static_cast<int>(i));
    layout->addWidget(button);
  }
  return group;
}

// Chooses item `index` of the group; -1 leaves every item unchosen.
void Choose(QButtonGroup* group, int index) {
  if (QAbstractButton* button = group->button(index)) {
    button->setChecked(true);
    return;
  }
  // An exclusive group will not let every button go unchecked, so exclusivity is dropped while
  // clearing and then restored. Any index with no button, such as 5 in a three-item group, also
  // clears the group.
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(false);
  group->setExclusive(true);
}

// Refills the list and then sets the text; because the combos are editable, the text need not be
// one of the items.
void ShowItems(QComboBox* box, const std::vector<std::string>& items, const std::string& text) {
  box->clear();
  for (const std::string& item : items) box->addItem(Q(item));
  box->setCurrentText(Q(text));
}

// Writes only when the text differs, so an unchanged field emits no textChanged signal and keeps
// its cursor position.
void SetText(QLineEdit* edit, const std::string& text) {
  if (edit->text() != Q(text)) edit->setText(Q(text));
}

}  // namespace

TfrmAlbProp::TfrmAlbProp(AlbumProperties& properties, QWidget* parent)
    : QDialog(parent), properties_(properties) {
  setWindowTitle("Album Properties");
  setObjectName("frmAlbProp");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildAlbumBox());
  auto* middle = new QHBoxLayout;
  middle->addWidget(BuildSizeBox());
  middle->addWidget(BuildLayoutBox());
  layout->addLayout(middle);
  layout->addWidget(BuildColourBox());
  auto* buttons = new QDialogButtonBox;
  auto* defaults = buttons->addButton("Default Values", QDialogButtonBox::ResetRole);
  defaults->setObjectName("btnDefault");
  connect(defaults, &QPushButton::clicked, this, &TfrmAlbProp::btnDefaultClick);
  buttons->addButton(QDialogButtonBox::Ok)->setObjectName("btnOK");
  buttons->addButton(QDialogButtonBox::Cancel)->setObjectName("btnCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &TfrmAlbProp::btnOKClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  ShowFields();
}

QLineEdit* TfrmAlbProp::AddLine(const char* name, bool read_only) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setReadOnly(read_only);
  // Read-only lines get the button colour as their background, which sets them apart from editable
  // ones while their text stays selectable.
  if (read_only) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    edit->setPalette(palette);
  }
  return edit;
}

// Searches all descendants by object name and returns null when no child has that name.
QLineEdit* TfrmAlbProp::Field(const char* name) const { return findChild<QLineEdit*>(name); }

QWidget* TfrmAlbProp::BuildAlbumBox() {
  auto* box = new QWidget;
  auto* form = new QFormLayout(box);
  edtLocation_ = AddLine("edtLocation", true);
  auto* move = new QToolButton;
  move->setObjectName("btnMove");
  move->setText("...");
  move->setToolTip("Move Album files into a different location");
  connect(move, &QToolButton::clicked, this, &TfrmAlbProp::btnMoveClick);
  auto* location = new QHBoxLayout;
  location->addWidget(edtLocation_, 1);
  location->addWidget(move);
  form->addRow("Album Location:", location);
  edtTitle_ = AddLine("edtTitle");
  edtName_ = AddLine("edtName");
  edtAddress_ = AddLine("edtAddress");
  form->addRow("Album Title:", edtTitle_);
  form->addRow("Album Link Name:", edtName_);
  form->addRow("Album Link Address:", edtAddress_);
  cbDefPage_ = new QComboBox;
  cbDefPage_->setEditable(true);
  cbCharSet_ = new QComboBox;
  cbCharSet_->setEditable(true);
  form->addRow("Default page name:", cbDefPage_);
  form->addRow("Char set:", cbCharSet_);
  edtSignature_ = AddLine("edtSignature");
  form->addRow("Signature:", edtSignature_);

  // Each bound lambda keeps a reference into the struct returned by EditFields, so those fields
  // must stay at the same address for the dialog's life.
  AlbumPropertyFields& f = properties_.EditFields();
  auto bind = [this](QLineEdit* edit, std::string& field) {
    connect(edit, &QLineEdit::textChanged, this, [this, &field](const QString& text) {
      // The syncing_ check stops ShowFields' own writes from being copied back into the engine.
      if (!syncing_) field = S(text);
    });
  };
  bind(edtTitle_, f.title);
  bind(edtName_, f.link_name);
  bind(edtAddress_, f.link_address);
  bind(edtSignature_, f.signature);
  // The combo handlers call EditFields at each change instead of holding a field reference.
  connect(cbDefPage_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (!syncing_) properties_.EditFields().default_page = S(text);
  });
  connect(cbCharSet_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (!syncing_) properties_.EditFields().char_set = S(text);
  });
  return box;
}

QWidget* TfrmAlbProp::BuildSizeBox() {
  auto* box = new QGroupBox;
  auto* grid = new QGridLayout(box);
  rbEnterWidth_ = new QRadioButton("Enter");
  rbEnterWidth_->setObjectName("rbEnterWidth");
  rbEnterHeight_ = new QRadioButton("Enter");
  rbEnterHeight_->setObjectName("rbEnterHeight");
  connect(rbEnterWidth_, &QRadioButton::clicked, this, [this] { rbEnterClick(false); });
  connect(rbEnterHeight_, &QRadioButton::clicked, this, [this] { rbEnterClick(true); });
  edtWidth_ = AddLine("edtWidth");
  edtHeight_ = AddLine("edtHeight");
  edtQuality_ = AddLine("edtQuality");
  grid->addWidget(rbEnterWidth_, 0, 1);
  grid->addWidget(rbEnterHeight_, 0, 3);
  grid->addWidget(new QLabel("Width:"), 1, 0);
  grid->addWidget(edtWidth_, 1, 1);
  grid->addWidget(new QLabel("Height:"), 1, 2);
  grid->addWidget(edtHeight_, 1, 3);
  grid->addWidget(new QLabel("Quality:"), 1, 4);
  grid->addWidget(edtQuality_, 1, 5);
  edtHeight32_ = AddLine("edtHeight32", true);
  edtHeight43_ = AddLine("edtHeight43", true);
  edtWidth32_ = AddLine("edtWidth32", true);
  edtWidth43_ = AddLine("edtWidth43", true);
  grid->addWidget(new QLabel("Height (3:2):"), 2, 0);
  grid->addWidget(edtHeight32_, 2, 1);
  grid->addWidget(new QLabel("Width (3:2):"), 2, 2);
  grid->addWidget(edtWidth32_, 2, 3);
  grid->addWidget(new QLabel("Height (4:3):"), 3, 0);
  grid->addWidget(edtHeight43_, 3, 1);
  grid->addWidget(new QLabel("Width (4:3):"), 3, 2);
  grid->addWidget(edtWidth43_, 3, 3);
  // Width and height go through engine setters rather than the raw fields. The derived 3:2 and 4:3
  // sizes come from the engine, so they are shown again straight after.
  connect(edtWidth_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (syncing_) return;
    properties_.SetWidth(S(text));
    ShowDerivedSizes();
  });
  connect(edtHeight_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (syncing_) return;
    properties_.SetHeight(S(text));
    ShowDerivedSizes();
  });
  connect(edtQuality_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!syncing_) properties_.EditFields().quality = S(text);
  });
  const std::pair<const char*, SizePreset> presets[] = {{"Default 1024x768", SizePreset::k1024x768},
                                                        {"Default 1280x1024", SizePreset::k1280x1024},
                                                        {"Default 1920x1080", SizePreset::k1920x1080}};
  int column = 0;
  for (const auto& [caption, preset] : presets) {
    auto* button = new QPushButton(caption);
    // mid(8) drops "Default " from the caption, so "Default 1024x768" gives the object name
    // "btn1024x768".
    button->setObjectName(QString("btn") + QString(caption).mid(8));
    // The init-capture copies the preset, since a structured binding cannot be captured directly
    // before C++20.
    connect(button, &QPushButton::clicked, this, [this, preset = preset] { btnPresetClick(preset); });
    // Each preset button spans two grid columns, so the three buttons fill columns 0 to 5 of row
    // 4.
    grid->addWidget(button, 4, column, 1, 2);
    column += 2;
  }
  auto* cut_box = new QGroupBox;
  cut_ = RadioGroup(cut_box, kCutCaptions, false);
  // No syncing_ check is needed here: idClicked fires only on user clicks, not when Choose checks
  // a button in code.
  connect(cut_, &QButtonGroup::idClicked, this, [this](int id) { properties_.EditFields().cut = id; });
  grid->addWidget(cut_box, 5, 0, 1, 6);
  return box;
}

QWidget* TfrmAlbProp::BuildLayoutBox() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  auto* thumbs = new QGroupBox(" Thumbnails Location ");
  thumbs_ = RadioGroup(thumbs, std::array<const char*, 2>{"Horizontal", "Vertical"}, true);
  auto* horizontal = new QGroupBox(" Picture Location Horizontal ");
  picture_h_ = RadioGroup(horizontal, kPictureLocationH, true);
  auto* vertical = new QGroupBox(" Picture Location Vertical ");
  picture_v_ = RadioGroup(vertical, kPictureLocationV, true);
  auto* scale = new QGroupBox(" Picture Scale ");
  scale_ = RadioGroup(scale, kPictureScaleItems, false);
  connect(thumbs_, &QButtonGroup::idClicked, this,
          [this](int id) { properties_.EditFields().thumbs_vertical = id == 1; });
  connect(picture_h_, &QButtonGroup::idClicked, this, [this](int id) { properties_.EditFields().picture_h = id; });
  connect(picture_v_, &QButtonGroup::idClicked, this, [this](int id) { properties_.EditFields().picture_v = id; });
  connect(scale_, &QButtonGroup::idClicked, this,
          [this](int id) { properties_.EditFields().wide_scale = id == 1; });
  for (QGroupBox* group : {thumbs, horizontal, vertical, scale}) column->addWidget(group);
  return box;
}

QWidget* TfrmAlbProp::BuildColourBox() {
  auto* box = new QGroupBox(" Color ");
  auto* row = new QHBoxLayout(box);
  // The swatches are plain labels with no clicked signal, so the dialog watches them through its
  // event filter; each label's object name is built from the colour's key.
  for (int i = 0; i < kAlbumColourCount; ++i) {
    auto* label = new QLabel(kAlbumColours[static_cast<std::size_t>(i)].label);
    label->setObjectName(QString("lblColor") + kAlbumColours[static_cast<std::size_t>(i)].key);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(80, 32);
    label->setAutoFillBackground(true);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    colour_labels_[static_cast<std::size_t>(i)] = label;
    row->addWidget(label);
  }
  return box;
}

bool TfrmAlbProp::eventFilter(QObject* watched, QEvent* event) {
  // A click counts on mouse release, and returning true consumes that event; every other event or
  // watched object goes to the base class.
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int i = 0; i < kAlbumColourCount; ++i) {
      if (watched == colour_labels_[static_cast<std::size_t>(i)]) {
        lblColorClick(i);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmAlbProp::ShowFields() {
  // syncing_ covers only the control rewrites. ShowEntryMode and ShowDerivedSizes run after it is
  // lowered and write nothing back to the engine.
  syncing_ = true;
  const AlbumPropertyFields& f = properties_.Fields();
  SetText(edtLocation_, f.location);
  SetText(edtTitle_, f.title);
  SetText(edtName_, f.link_name);
  SetText(edtAddress_, f.link_address);
  ShowItems(cbDefPage_, properties_.DefaultPageItems(), f.default_page);
  ShowItems(cbCharSet_, properties_.CharSetItems(), f.char_set);
  SetText(edtWidth_, f.width);
  SetText(edtHeight_, f.height);
  SetText(edtQuality_, f.quality);
  SetText(edtSignature_, f.signature);
  Choose(cut_, f.cut);
  Choose(thumbs_, f.thumbs_vertical ? 1 : 0);
  Choose(picture_h_, f.picture_h);
  Choose(picture_v_, f.picture_v);
  Choose(scale_, f.wide_scale ? 1 : 0);
  for (int i = 0; i < kAlbumColourCount; ++i) {
    // Colours are stored as hex digits without the '#', which is prefixed here. For example,
    // "000080" has lightness (128+0)/2 = 64, below 128, so its caption is drawn white.
    const QColor colour(QStringLiteral("#") + Q(f.colours[static_cast<std::size_t>(i)]));
    // The caption stays readable on any colour the user picks.
    const QString text = colour.lightness() < 128 ? "#FFFFFF" : "#000000";
    colour_labels_[static_cast<std::size_t>(i)]->setStyleSheet("background-color: " + colour.name() +
                                                               "; color: " + text + ";");
  }
  syncing_ = false;
  ShowEntryMode();
  ShowDerivedSizes();
}

void TfrmAlbProp::ShowEntryMode() {
  const bool height = properties_.Fields().enter_height;
  rbEnterHeight_->setChecked(height);
  rbEnterWidth_->setChecked(!height);
  // The side the user does not type shows the button face, as read-only fields do.
  for (auto [edit, editable] : {std::pair{edtHeight_, height}, std::pair{edtWidth_, !height}}) {
    edit->setReadOnly(!editable);
    QPalette palette = edit->palette();
    // The colour is taken from a fresh default palette, not from the edit's own palette, whose
    // Base may already be set to Button by an earlier call.
    palette.setColor(QPalette::Base, QPalette().color(editable ? QPalette::Base : QPalette::Button));
    edit->setPalette(palette);
  }
}

void TfrmAlbProp::ShowDerivedSizes() {
  const AlbumPropertyFields& f = properties_.Fields();
  SetText(edtHeight32_, f.height_3_2);
  SetText(edtHeight43_, f.height_4_3);
  SetText(edtWidth32_, f.width_3_2);
  SetText(edtWidth43_, f.width_4_3);
}

void TfrmAlbProp::btnMoveClick() {
  properties_.MoveAlbum();
  ShowFields();
}

void TfrmAlbProp::btnDefaultClick() {
  properties_.DefaultValues();
  ShowFields();
}

// On a failed check the engine's message is shown and the dialog stays open with every edit kept.
void TfrmAlbProp::btnOKClick() {
  const Status status = properties_.Ok();
  if (!status.ok()) {
    ShowError(status.message());
    return;
  }
  accept();
}

// The engine picks the colour, and ShowFields then repaints every swatch with the stored values.
void TfrmAlbProp::lblColorClick(int index) {
  properties_.ChooseColour(index);
  ShowFields();
}

void TfrmAlbProp::btnPresetClick(SizePreset preset) {
  properties_.ApplyPreset(preset);
  ShowFields();
}

// Only the entry mode changes here, so the radio buttons and the edit colours are refreshed
// without reloading every field.
void TfrmAlbProp::rbEnterClick(bool height) {
  properties_.EditFields().enter_height = height;
  ShowEntryMode();
}

// Returns true only for OK after the engine accepted; Cancel, Escape or closing the window give
// false.
bool ShowAlbumPropertiesDialog(AlbumProperties& properties, QWidget* parent) {
  TfrmAlbProp dialog(properties, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace zarvenna
