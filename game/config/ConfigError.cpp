/*
 * Formats one problem as a line of text, showing "<table>" when no file is named.
 */
#include "game/config/ConfigError.h"

std::string ConfigError::ToString() const {
  std::string out = file.empty() ? std::string("<table>") : file;
  if (line > 0) out += ":" + std::to_string(line);
  out += ": ";
  if (!field.empty()) out += field + ": ";
  out += reason;
  return out;
}
