/*
 * Asks for a sort order in a modal dialog that offers two radio buttons, with ascending checked at
 * first. exec() blocks until the user closes it. Cancel, or closing the window, gives nothing. OK
 * gives true when "Descending" is checked.
 */
#include "app/ui/sort_pictures_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zarvenna {

std::optional<bool> AskSortOrder(QWidget* parent, const std::string& question) {
  QDialog dialog(parent);
  dialog.setWindowTitle("Sort Pictures");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QString::fromStdString(question)));
  auto* ascending = new QRadioButton("Accending");
  auto* descending = new QRadioButton("Descending");
  ascending->setChecked(true);
  layout->addWidget(ascending);
  layout->addWidget(descending);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // With OK's auto-default off and Cancel as the default, Enter cancels, so a stray Enter press
  // never reorders the pictures.
  buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
  buttons->button(QDialogButtonBox::Cancel)->setDefault(true);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return descending->isChecked();
}

}  // namespace zarvenna
