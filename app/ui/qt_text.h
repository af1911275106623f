// Text crossing between the engine and Qt: the engine holds UTF-8 in
// std::string, Qt holds UTF-16 in QString.
#pragma once

#include <QString>
#include <string>

namespace zarvenna {

inline QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string S(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace zarvenna
