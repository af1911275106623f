// The "Sort Pictures" dialog: the question, "Accending" or "Descending", OK
// and Cancel (the default).
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace zarvenna {

// The order chosen (true: descending), or nothing when cancelled.
std::optional<bool> AskSortOrder(QWidget* parent, const std::string& question);

}  // namespace zarvenna
