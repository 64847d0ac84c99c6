#pragma once
// One problem found in a table or data file: where it is and what is wrong.
#include <string>
#include <vector>

struct ConfigError {
  std::string file;    // path or asset key of the file
  int line = 0;        // 1-based; 0 when the problem has no single line (a missing file)
  std::string field;   // attribute, element or key concerned; may be empty
  std::string reason;

  // "file:line: field: reason" (line and field left out when absent).
  std::string ToString() const;
};

using ConfigErrors = std::vector<ConfigError>;
