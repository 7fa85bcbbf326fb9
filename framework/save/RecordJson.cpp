#include "framework/save/RecordJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace BrisvaneTools::Core::Save::RecordJson {
namespace {

using engine::Json;

// Floats are written through their shortest decimal text, so 0.1f reads "0.1"
// instead of the double closest to the float's binary value.
double FloatForJson(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

class Writer final : public FieldVisitor {
 public:
  using FieldVisitor::Field;
  Json object = Json::object();

  void Field(const char* name, std::int32_t& value, FieldFlags) override { object[name] = value; }
  void Field(const char* name, float& value, FieldFlags) override {
    object[name] = std::isfinite(value) ? Json(FloatForJson(value)) : Json(nullptr);
  }
  void Field(const char* name, bool& value, FieldFlags) override { object[name] = value; }
  void Field(const char* name, std::string& value, FieldFlags) override { object[name] = value; }
  void Field(const char* name, Record& nested, FieldFlags) override {
    object[name] = ToJson(nested);
  }
  void Field(const char* name, std::vector<std::int32_t>& values, FieldFlags) override {
    Json array = Json::array();
    for (std::int32_t v : values) array.push_back(v);
    object[name] = std::move(array);
  }
  void Field(const char* name, RecordList& list, FieldFlags) override {
    Json array = Json::array();
    for (std::size_t i = 0; i < list.Size(); ++i) array.push_back(ToJson(list.At(i)));
    object[name] = std::move(array);
  }
};

bool FitsInt32(const Json& value) {
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
  }
  return false;
}

bool FitsFloat(const Json& value) {
  if (!value.is_number()) return false;
  const double v = value.get<double>();
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

// Two passes over the same field list: the first (apply == false) only checks
// the shapes, the second assigns.
class Reader final : public FieldVisitor {
 public:
  using FieldVisitor::Field;
  Reader(const Json& object, bool apply) : m_object(object), m_apply(apply) {}
  bool ok = true;

  void Field(const char* name, std::int32_t& value, FieldFlags flags) override {
    if (const Json* v = Find(name, flags); v && Check(FitsInt32(*v)) && m_apply) {
      value = v->get<std::int32_t>();
    }
  }
  void Field(const char* name, float& value, FieldFlags flags) override {
    if (const Json* v = Find(name, flags); v && Check(FitsFloat(*v)) && m_apply) {
      value = static_cast<float>(v->get<double>());
    }
  }
  void Field(const char* name, bool& value, FieldFlags flags) override {
    if (const Json* v = Find(name, flags); v && Check(v->is_boolean()) && m_apply) {
      value = v->get<bool>();
    }
  }
  void Field(const char* name, std::string& value, FieldFlags flags) override {
    if (const Json* v = Find(name, flags); v && Check(v->is_string()) && m_apply) {
      value = v->get<std::string>();
    }
  }
  void Field(const char* name, Record& nested, FieldFlags flags) override {
    const Json* v = Find(name, flags);
    if (!v || !Check(v->is_object())) return;
    Reader inner(*v, m_apply);
    nested.VisitFields(inner);
    Check(inner.ok);
  }
  void Field(const char* name, std::vector<std::int32_t>& values, FieldFlags flags) override {
    const Json* v = Find(name, flags);
    if (!v || !Check(v->is_array())) return;
    for (const Json& item : *v) {
      if (!Check(FitsInt32(item))) return;
    }
    if (!m_apply) return;
    values.clear();
    for (const Json& item : *v) values.push_back(item.get<std::int32_t>());
  }
  void Field(const char* name, RecordList& list, FieldFlags flags) override {
    const Json* v = Find(name, flags);
    if (!v || !Check(v->is_array())) return;
    if (!m_apply) {
      for (const Json& item : *v) {
        if (!Check(item.is_object())) return;
        std::unique_ptr<Record> scratch = list.NewElement();
        Reader inner(item, false);
        scratch->VisitFields(inner);
        if (!Check(inner.ok)) return;
      }
      return;
    }
    // A list read from the file replaces the old one with fresh elements.
    list.Resize(0);
    list.Resize(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) {
      Reader inner((*v)[i], true);
      list.At(i).VisitFields(inner);
    }
  }

 private:
  const Json* Find(const char* name, FieldFlags flags) {
    if (!ok || flags == FieldFlags::NotLoaded) return nullptr;
    return engine::FindJson(m_object, name);
  }
  bool Check(bool fits) {
    if (!fits) ok = false;
    return fits;
  }

  const Json& m_object;
  bool m_apply;
};

}  // namespace

Json ToJson(const Record& record) {
  Writer writer;
  // The writer only reads the fields; VisitFields is shared with the reader.
  const_cast<Record&>(record).VisitFields(writer);
  return std::move(writer.object);
}

std::string ToJsonText(const Record& record) { return engine::DumpCompact(ToJson(record)); }

bool Overwrite(Record& record, const Json& object) {
  if (!object.is_object()) return false;
  Reader check(object, false);
  record.VisitFields(check);
  if (!check.ok) return false;
  Reader apply(object, true);
  record.VisitFields(apply);
  return true;
}

bool OverwriteFromText(Record& record, std::string_view text) {
  const std::optional<Json> parsed = engine::ParseJson(text);
  return parsed && Overwrite(record, *parsed);
}

}  // namespace BrisvaneTools::Core::Save::RecordJson
