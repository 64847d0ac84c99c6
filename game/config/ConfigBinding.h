#pragma once
// Declarative binding of table classes to their files. A table or row class names its element
// and attribute names once, in a static Bind():
//
//   static const ConfigSchema<AwardWeight>& Bind() {
//     using namespace configbind;
//     static const ConfigSchema<AwardWeight> schema{
//         Attr("Min", &AwardWeight::Min), Attr("Max", &AwardWeight::Max),
//         List("AAA", "AwardData", &AwardWeight::AAA), RecordLine(&AwardWeight::SourceLine)};
//     return schema;
//   }
//
// The same declaration reads XML (scalars are attributes of the row's element, a list is a
// container element holding one item element per row, a record is one child element), reads and
// writes JSON (attributes become keys, lists arrays under the container name, records objects)
// and reads our ".asset" data files (attributes only, see DataAssetReader). Unknown elements and
// attributes are errors, so a misspelt name in a table never silently reads as 0. An absent
// attribute keeps the field's default.
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/config/ConfigError.h"

namespace configbind {

// Text form of scalar values (invariant: '.' decimal point, no grouping). Parse returns false
// for text that is not wholly a value of the type (trailing junk, out of range, empty).
bool ParseValue(std::string_view text, int& out);
bool ParseValue(std::string_view text, int64_t& out);
bool ParseValue(std::string_view text, float& out);
bool ParseValue(std::string_view text, double& out);
bool ParseValue(std::string_view text, bool& out);
bool ParseValue(std::string_view text, std::string& out);
// Comma-separated list, any length.
bool ParseValue(std::string_view text, std::vector<float>& out);
bool ParseValue(std::string_view text, std::vector<int>& out);

template <size_t N>
bool ParseValue(std::string_view text, std::array<float, N>& out) {
  std::vector<float> values;
  if (!ParseValue(text, values) || values.size() != N) return false;
  for (size_t i = 0; i < N; ++i) out[i] = values[i];
  return true;
}

template <class V> constexpr const char* TypeName();
template <> constexpr const char* TypeName<int>() { return "an integer"; }
template <> constexpr const char* TypeName<int64_t>() { return "an integer"; }
template <> constexpr const char* TypeName<float>() { return "a number"; }
template <> constexpr const char* TypeName<double>() { return "a number"; }
template <> constexpr const char* TypeName<bool>() { return "true or false"; }
template <> constexpr const char* TypeName<std::string>() { return "a text"; }
template <> constexpr const char* TypeName<std::vector<float>>() { return "numbers separated by ','"; }
template <> constexpr const char* TypeName<std::vector<int>>() { return "integers separated by ','"; }
template <> constexpr const char* TypeName<std::array<float, 2>>() { return "2 numbers separated by ','"; }
template <> constexpr const char* TypeName<std::array<float, 3>>() { return "3 numbers separated by ','"; }
template <> constexpr const char* TypeName<std::array<float, 4>>() { return "4 numbers separated by ','"; }

// Where a read is: the file's name and text (for offset-to-line) and the errors found so far.
class ReadContext {
 public:
  ReadContext(std::string file, std::string_view text, ConfigErrors& errors);
  int LineOf(ptrdiff_t offset) const;  // pugixml offsets are bytes from the start of the text
  void Error(int line, std::string field, std::string reason);
  void ErrorAt(const pugi::xml_node& node, std::string field, std::string reason) {
    Error(LineOf(node.offset_debug()), std::move(field), std::move(reason));
  }
  const std::string& File() const { return m_file; }
  size_t ErrorCount() const { return m_errors.size(); }

 private:
  std::string m_file;
  std::vector<size_t> m_lineStarts;
  ConfigErrors& m_errors;
};

enum class FieldKind { Attribute, Element, List, Meta };

template <class T>
class Field {
 public:
  virtual ~Field() = default;
  virtual FieldKind Kind() const = 0;
  virtual const std::string& Name() const = 0;  // attribute, element or container name
  virtual void ReadXml(const pugi::xml_node& node, T& obj, ReadContext& ctx) const = 0;
  virtual void ReadJson(const nlohmann::json& json, T& obj, ReadContext& ctx, const std::string& where) const = 0;
  virtual void WriteJson(nlohmann::json& json, const T& obj) const = 0;
  // Attributes only: the value from its text form. False when the text is not a valid value.
  virtual bool ReadText(std::string_view, T&) const { return false; }
  virtual const char* ValueTypeName() const { return ""; }
};

template <class T>
using FieldPtr = std::shared_ptr<const Field<T>>;

template <class T>
class Schema {
 public:
  template <class... F>
  explicit Schema(F&&... fields) : m_fields{FieldPtr<T>(std::forward<F>(fields))...} {}
  const std::vector<FieldPtr<T>>& Fields() const { return m_fields; }
  const Field<T>* Find(std::string_view name, bool attribute) const {
    for (const auto& field : m_fields) {
      const bool isAttribute = field->Kind() == FieldKind::Attribute;
      if (field->Kind() != FieldKind::Meta && isAttribute == attribute && field->Name() == name) return field.get();
    }
    return nullptr;
  }

 private:
  std::vector<FieldPtr<T>> m_fields;
};

template <class T>
void ReadXmlNode(const pugi::xml_node& node, T& obj, ReadContext& ctx);
template <class T>
void ReadJsonObject(const nlohmann::json& json, T& obj, ReadContext& ctx, const std::string& where);
template <class T>
nlohmann::json WriteJsonObject(const T& obj);

template <class T, class V>
class AttrField final : public Field<T> {
 public:
  AttrField(std::string name, V T::*member) : m_name(std::move(name)), m_member(member) {}
  FieldKind Kind() const override { return FieldKind::Attribute; }
  const std::string& Name() const override { return m_name; }
  const char* ValueTypeName() const override { return TypeName<V>(); }
  bool ReadText(std::string_view text, T& obj) const override { return ParseValue(text, obj.*m_member); }
  void ReadXml(const pugi::xml_node& node, T& obj, ReadContext& ctx) const override {
    pugi::xml_attribute attribute = node.attribute(m_name.c_str());
    if (!attribute) return;
    if (!ParseValue(attribute.value(), obj.*m_member))
      ctx.ErrorAt(node, m_name, std::string("\"") + attribute.value() + "\" is not " + TypeName<V>());
  }
  void ReadJson(const nlohmann::json& json, T& obj, ReadContext& ctx, const std::string& where) const override {
    auto it = json.find(m_name);
    if (it == json.end()) return;
    bool ok = false;
    if constexpr (std::is_same_v<V, std::string>) {
      ok = it->is_string();
    } else if constexpr (std::is_same_v<V, bool>) {
      ok = it->is_boolean();
    } else if constexpr (std::is_integral_v<V>) {
      ok = it->is_number_integer();
    } else if constexpr (std::is_floating_point_v<V>) {
      ok = it->is_number();
    } else {
      ok = it->is_array();
      if (ok)
        for (const auto& element : *it) ok = ok && element.is_number();
      if (ok) {
        V value{};
        if constexpr (requires { value.resize(0); }) value.resize(it->size());
        ok = value.size() == it->size();
        for (size_t i = 0; ok && i < value.size(); ++i) value[i] = (*it)[i].template get<typename V::value_type>();
        if (ok) obj.*m_member = value;
        if (!ok) ctx.Error(0, where + m_name, std::string("is not ") + TypeName<V>());
        return;
      }
    }
    if (ok) {
      obj.*m_member = it->template get<V>();
      if constexpr (std::is_same_v<V, int>) {
        const int64_t wide = it->template get<int64_t>();
        if (wide != static_cast<int>(wide)) ok = false;
      }
    }
    if (!ok) ctx.Error(0, where + m_name, std::string("is not ") + TypeName<V>());
  }
  void WriteJson(nlohmann::json& json, const T& obj) const override { json[m_name] = obj.*m_member; }

 private:
  std::string m_name;
  V T::*m_member;
};

template <class T, class R>
class ElementField final : public Field<T> {
 public:
  ElementField(std::string name, R T::*member) : m_name(std::move(name)), m_member(member) {}
  FieldKind Kind() const override { return FieldKind::Element; }
  const std::string& Name() const override { return m_name; }
  void ReadXml(const pugi::xml_node& node, T& obj, ReadContext& ctx) const override {
    pugi::xml_node child = node.child(m_name.c_str());
    if (child) ReadXmlNode(child, obj.*m_member, ctx);
  }
  void ReadJson(const nlohmann::json& json, T& obj, ReadContext& ctx, const std::string& where) const override {
    auto it = json.find(m_name);
    if (it == json.end()) return;
    if (!it->is_object()) {
      ctx.Error(0, where + m_name, "is not an object");
      return;
    }
    ReadJsonObject(*it, obj.*m_member, ctx, where + m_name + "/");
  }
  void WriteJson(nlohmann::json& json, const T& obj) const override { json[m_name] = WriteJsonObject(obj.*m_member); }

 private:
  std::string m_name;
  R T::*m_member;
};

template <class T, class R>
class ListField final : public Field<T> {
 public:
  ListField(std::string container, std::string item, std::vector<R> T::*member)
      : m_container(std::move(container)), m_item(std::move(item)), m_member(member) {}
  FieldKind Kind() const override { return FieldKind::List; }
  const std::string& Name() const override { return m_container; }
  void ReadXml(const pugi::xml_node& node, T& obj, ReadContext& ctx) const override {
    pugi::xml_node container = node.child(m_container.c_str());
    if (!container) return;
    auto& rows = obj.*m_member;
    rows.clear();
    for (pugi::xml_node child = container.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      if (m_item != child.name()) {
        ctx.ErrorAt(child, m_container, std::string("unknown element <") + child.name() + ">, expected <" + m_item + ">");
        continue;
      }
      R row{};
      ReadXmlNode(child, row, ctx);
      rows.push_back(std::move(row));
    }
  }
  void ReadJson(const nlohmann::json& json, T& obj, ReadContext& ctx, const std::string& where) const override {
    auto it = json.find(m_container);
    if (it == json.end()) return;
    if (!it->is_array()) {
      ctx.Error(0, where + m_container, "is not an array");
      return;
    }
    auto& rows = obj.*m_member;
    rows.clear();
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string at = where + m_container + "/" + std::to_string(i);
      if (!(*it)[i].is_object()) {
        ctx.Error(0, at, "is not an object");
        continue;
      }
      R row{};
      ReadJsonObject((*it)[i], row, ctx, at + "/");
      rows.push_back(std::move(row));
    }
  }
  void WriteJson(nlohmann::json& json, const T& obj) const override {
    nlohmann::json rows = nlohmann::json::array();
    for (const R& row : obj.*m_member) rows.push_back(WriteJsonObject(row));
    json[m_container] = std::move(rows);
  }

 private:
  std::string m_container;
  std::string m_item;
  std::vector<R> T::*m_member;
};

// Not part of the file: the 1-based line the row's element starts on (0 for JSON and defaults).
template <class T>
class LineField final : public Field<T> {
 public:
  explicit LineField(int T::*member) : m_member(member) {}
  FieldKind Kind() const override { return FieldKind::Meta; }
  const std::string& Name() const override { return m_name; }
  void ReadXml(const pugi::xml_node& node, T& obj, ReadContext& ctx) const override {
    obj.*m_member = ctx.LineOf(node.offset_debug());
  }
  void ReadJson(const nlohmann::json&, T&, ReadContext&, const std::string&) const override {}
  void WriteJson(nlohmann::json&, const T&) const override {}

 private:
  std::string m_name;
  int T::*m_member;
};

template <class T>
void ReadXmlNode(const pugi::xml_node& node, T& obj, ReadContext& ctx) {
  const Schema<T>& schema = T::Bind();
  // Only the first of two same-named attributes or records would be read; say so instead.
  for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
    if (!schema.Find(attribute.name(), true))
      ctx.ErrorAt(node, attribute.name(), std::string("unknown attribute of <") + node.name() + ">");
    else if (node.attribute(attribute.name()) != attribute)
      ctx.ErrorAt(node, attribute.name(), "attribute given twice");
  }
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (!schema.Find(child.name(), false))
      ctx.ErrorAt(child, child.name(), std::string("unknown element in <") + node.name() + ">");
    else if (node.child(child.name()) != child)
      ctx.ErrorAt(child, child.name(), std::string("<") + child.name() + "> given twice");
  }
  for (const auto& field : schema.Fields()) field->ReadXml(node, obj, ctx);
}

template <class T>
void ReadJsonObject(const nlohmann::json& json, T& obj, ReadContext& ctx, const std::string& where) {
  const Schema<T>& schema = T::Bind();
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (!schema.Find(it.key(), true) && !schema.Find(it.key(), false)) ctx.Error(0, where + it.key(), "unknown key");
  }
  for (const auto& field : schema.Fields()) field->ReadJson(json, obj, ctx, where);
}

template <class T>
nlohmann::json WriteJsonObject(const T& obj) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& field : T::Bind().Fields()) field->WriteJson(json, obj);
  return json;
}

// Parse errors of the document itself ("file:line: reason"); false when the text is not XML.
bool LoadXmlDocument(pugi::xml_document& document, std::string_view text, ReadContext& ctx);

// The helpers a table's Bind() uses (with `using namespace configbind;` in its body).
template <class T, class V>
configbind::FieldPtr<T> Attr(std::string name, V T::*member) {
  return std::make_shared<configbind::AttrField<T, V>>(std::move(name), member);
}
template <class T, class R>
configbind::FieldPtr<T> Element(std::string name, R T::*member) {
  return std::make_shared<configbind::ElementField<T, R>>(std::move(name), member);
}
template <class T, class R>
configbind::FieldPtr<T> List(std::string container, std::string item, std::vector<R> T::*member) {
  return std::make_shared<configbind::ListField<T, R>>(std::move(container), std::move(item), member);
}
template <class T>
configbind::FieldPtr<T> RecordLine(int T::*member) {
  return std::make_shared<configbind::LineField<T>>(member);
}

}  // namespace configbind

template <class T>
using ConfigSchema = configbind::Schema<T>;

// Reads a whole table from XML text: the root element must be rootName. Returns nothing when the
// document cannot be read at all; field errors are appended to errors and the rest still loads.
template <class T>
bool ReadXmlTable(std::string_view text, const std::string& file, const char* rootName, T& out, ConfigErrors& errors) {
  configbind::ReadContext ctx(file, text, errors);
  pugi::xml_document document;
  if (!configbind::LoadXmlDocument(document, text, ctx)) return false;
  pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != rootName) {
    ctx.ErrorAt(root, root.name(), std::string("root element must be <") + rootName + ">");
    return false;
  }
  const size_t before = ctx.ErrorCount();
  configbind::ReadXmlNode(root, out, ctx);
  return ctx.ErrorCount() == before;
}

// Reads a table from JSON text (the shape WriteJsonTable writes).
bool ParseJsonText(std::string_view text, const std::string& file, nlohmann::json& out, ConfigErrors& errors);

template <class T>
bool ReadJsonTable(std::string_view text, const std::string& file, T& out, ConfigErrors& errors) {
  nlohmann::json json;
  if (!ParseJsonText(text, file, json, errors)) return false;
  configbind::ReadContext ctx(file, text, errors);
  if (!json.is_object()) {
    ctx.Error(1, "", "the document is not a JSON object");
    return false;
  }
  const size_t before = ctx.ErrorCount();
  configbind::ReadJsonObject(json, out, ctx, "");
  return ctx.ErrorCount() == before;
}

template <class T>
nlohmann::json WriteJsonTable(const T& table) {
  return configbind::WriteJsonObject(table);
}
