#pragma once
// Reader of our ".asset" data files: the constant data the game ships beside its tables.
//
// Format (UTF-8 text, one statement per line):
//   # a comment, to the end of the line (outside quotes)
//   asset ConstData                 first statement: the record type the file holds
//   UserDistinction = 3             name = value; names are the record's declared names
//   outLineTimeClimp = 0.4, 1.6     a fixed-length list of numbers, comma-separated
//   grayUI = "UI/Material/GrayUI"   text; quotes are optional unless the text holds '#' or
//                                   starts or ends with spaces; \" and \\ inside quotes
// Numbers use '.' as decimal point. Every name may appear once; an unknown name, a repeated
// name or a value of the wrong kind is an error reported with the file's line. Names left out
// keep the record's defaults.
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ConfigBinding.h"

namespace dataasset {

struct Statement {
  int line = 0;
  std::string name;
  std::string value;
};

// Splits the text into statements; the first must be "asset <type>". Syntax errors go to errors.
bool Parse(std::string_view text, const std::string& file, std::string& type, std::vector<Statement>& statements,
           ConfigErrors& errors);

}  // namespace dataasset

template <class T>
bool ReadDataAsset(std::string_view text, const std::string& file, const char* typeName, T& out, ConfigErrors& errors) {
  std::string type;
  std::vector<dataasset::Statement> statements;
  const size_t before = errors.size();
  if (!dataasset::Parse(text, file, type, statements, errors)) return false;
  if (type != typeName) {
    errors.push_back(ConfigError{file, 1, "asset", "holds a " + type + ", expected a " + typeName});
    return false;
  }
  std::vector<std::string> seen;
  for (const dataasset::Statement& statement : statements) {
    const configbind::Field<T>* field = T::Bind().Find(statement.name, true);
    if (!field) {
      errors.push_back(ConfigError{file, statement.line, statement.name, std::string("unknown name in a ") + typeName});
      continue;
    }
    bool repeated = false;
    for (const std::string& name : seen) repeated = repeated || name == statement.name;
    if (repeated) {
      errors.push_back(ConfigError{file, statement.line, statement.name, "given twice"});
      continue;
    }
    seen.push_back(statement.name);
    if (!field->ReadText(statement.value, out))
      errors.push_back(ConfigError{file, statement.line, statement.name,
                                   "\"" + statement.value + "\" is not " + field->ValueTypeName()});
  }
  return errors.size() == before;
}
