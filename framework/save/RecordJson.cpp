/*
 * Converts records to JSON and back by showing their field lists to a Writer or a Reader. Writing
 * builds one object per record, with nested records and lists inside it. Loading walks the field
 * list twice over the same JSON, first to check and then to assign, so a refused document leaves
 * the record's values as they were. This relies on VisitFields listing the same fields both times,
 * whatever values have been assigned meanwhile.
 */
#include "framework/save/RecordJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <typeindex>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace BrisvaneTools::Core::Save::RecordJson {
namespace {

using engine::Json;

// Floats are written through their shortest decimal text, so 0.1f reads "0.1"
// instead of the double closest to the float's binary value.
double FloatForJson(float value) {
    // Room for the shortest text of a float plus the terminator, which to_chars does not write and
    // strtod needs.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// Shortened, so that a large value in a message does not flood the log.
std::string Quote(const Json& value) {
    return engine::DumpShort(value, 60);
}

// Collects one record's fields in `object`. Nested records and list elements get a Writer of their
// own, whose object is moved into this one. Flags are ignored, so NotLoaded fields are written as
// well. The using-declaration keeps the base's templates for enumerations and record vectors
// visible beside the overrides, which would otherwise hide them.
class Writer final : public FieldVisitor {
public:
    using FieldVisitor::Field;
    explicit Writer(std::string prefix = "") : m_prefix(std::move(prefix)) {}
    Json object = Json::object();

    void Field(const char* name, std::int32_t& value, FieldFlags) override { object[name] = value; }
    void Field(const char* name, float& value, FieldFlags) override {
        if (std::isfinite(value)) {
            object[name] = FloatForJson(value);
            return;
        }
        engine::LogWarning(
            "[Save] Field '{0}{1}' holds {2}, which a save file cannot hold; it is written as 0", m_prefix,
            name, value);
        // A number keeps the field loadable; the reader skips a null in a number field.
        object[name] = 0.0;
    }
    void Field(const char* name, bool& value, FieldFlags) override { object[name] = value; }
    void Field(const char* name, std::string& value, FieldFlags) override { object[name] = value; }
    void Field(const char* name, Record& nested, FieldFlags) override {
        Writer inner(m_prefix + name + ".");
        nested.VisitFields(inner);
        object[name] = std::move(inner.object);
    }
    void Field(const char* name, std::vector<std::int32_t>& values, FieldFlags) override {
        Json array = Json::array();
        for (std::int32_t v : values) array.push_back(v);
        object[name] = std::move(array);
    }
    void Field(const char* name, RecordList& list, FieldFlags) override {
        // An empty list still writes an empty array, so loading empties the target list, whereas a
        // missing key would leave it alone.
        Json array = Json::array();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            // Prefixes add up with depth, so a bad float `speed` in the second element of `items`
            // is reported as items[1].speed.
            Writer inner(m_prefix + name + "[" + std::to_string(i) + "].");
            list.At(i).VisitFields(inner);
            array.push_back(std::move(inner.object));
        }
        object[name] = std::move(array);
    }

private:
    std::string m_prefix;
};

std::optional<std::int32_t> Int32Of(const Json& value) {
    return engine::Int32Of(value);
}

// Why a value does not fit an int field ("" when it fits).
std::string IntProblem(const Json& value) {
    if (Int32Of(value)) return "";
    // A whole number that Int32Of turned down can only be too large or too small: 3000000000 gets
    // this message, while a text gets the one below.
    if (value.is_number_integer()) return Quote(value) + " is out of range for a 32-bit integer";
    return "expected an integer, got " + Quote(value);
}

std::string EnumProblem(const Json& value, const std::type_info& enumType) {
    // Comes first because the dereference of Int32Of below needs a value that fits.
    if (std::string problem = IntProblem(value); !problem.empty()) return problem;
    const engine::EnumInfo* e = engine::TypeRegistry::Global().FindEnum(std::type_index(enumType));
    const std::int32_t v = *Int32Of(value);
    // Membership counts only for registered enumerations that are not masks. A mask may hold 3 as
    // 1 | 2 without a member of that value, and an unregistered enumeration accepts any 32-bit
    // integer.
    if (e && !e->isMask && !e->NameOf(v)) return std::to_string(v) + " is not a member of " + e->name;
    return "";
}

// Two passes over the same field list: the first (apply == false) only checks
// the shapes, the second assigns.
class Reader final : public FieldVisitor {
public:
    using FieldVisitor::Field;
    // Keeps references to the JSON and the issues, so both must outlive the reader. Inner readers
    // share the same issues and extend the prefix.
    Reader(const Json& object, bool apply, ReadIssues& issues, std::string prefix = "")
        : m_object(object), m_apply(apply), m_issues(issues), m_prefix(std::move(prefix)) {}
    // Goes false at the first refused value and never back. Find then returns nothing, so the
    // remaining fields are passed over.
    bool ok = true;

    void Field(const char* name, std::int32_t& value, FieldFlags flags) override {
        const Json* v = FindNumber(name, flags);
        // The order of the conditions matters: the value is dereferenced only after IntProblem has
        // found that it fits.
        if (v && Check(name, IntProblem(*v)) && m_apply) value = *Int32Of(*v);
    }
    void EnumField(const char* name, std::int32_t& value, const std::type_info& enumType,
                   FieldFlags flags) override {
        const Json* v = FindNumber(name, flags);
        if (v && Check(name, EnumProblem(*v, enumType)) && m_apply) value = *Int32Of(*v);
    }
    void Field(const char* name, float& value, FieldFlags flags) override {
        const Json* v = FindNumber(name, flags);
        if (!v) return;
        std::string problem;
        const std::optional<float> f = engine::FloatOf(*v);
        if (!v->is_number())
            problem = "expected a number, got " + Quote(*v);
        else if (!f)
            problem = Quote(*v) + " is out of range for a float";
        // An empty problem implies that `f` holds a value, so the dereference is valid here.
        if (Check(name, problem) && m_apply) value = *f;
    }
    void Field(const char* name, bool& value, FieldFlags flags) override {
        const Json* v = Find(name, flags);
        if (v && Check(name, v->is_boolean() ? "" : "expected true or false, got " + Quote(*v)) && m_apply)
            value = v->get<bool>();
    }
    void Field(const char* name, std::string& value, FieldFlags flags) override {
        const Json* v = Find(name, flags);
        if (v && Check(name, v->is_string() ? "" : "expected a string, got " + Quote(*v)) && m_apply)
            value = v->get<std::string>();
    }
    void Field(const char* name, Record& nested, FieldFlags flags) override {
        const Json* v = Find(name, flags);
        if (!v || !Check(name, v->is_object() ? "" : "expected an object, got " + Quote(*v))) return;
        Reader inner(*v, m_apply, m_issues, m_prefix + name + ".");
        nested.VisitFields(inner);
        // The inner reader has already recorded the reason with its full path; only the flag has
        // to travel up, which stops the outer fields too.
        if (!inner.ok) ok = false;
    }
    void Field(const char* name, std::vector<std::int32_t>& values, FieldFlags flags) override {
        ReadInts(name, values, flags, nullptr);
    }
    void EnumField(const char* name, std::vector<std::int32_t>& values, const std::type_info& enumType,
                   FieldFlags flags) override {
        ReadInts(name, values, flags, &enumType);
    }
    void Field(const char* name, RecordList& list, FieldFlags flags) override {
        const Json* v = Find(name, flags);
        if (!v || !Check(name, v->is_array() ? "" : "expected a list, got " + Quote(*v))) return;
        // The target may have fewer elements than the file's array, so each item is checked
        // against a throwaway element that supplies the field list.
        if (!m_apply) {
            for (std::size_t i = 0; i < v->size(); ++i) {
                const Json& item = (*v)[i];
                const std::string itemName = std::string(name) + "[" + std::to_string(i) + "]";
                if (!Check(itemName.c_str(),
                           item.is_object() ? "" : "expected an object, got " + Quote(item)))
                    return;
                std::unique_ptr<Record> scratch = list.NewElement();
                Reader inner(item, false, m_issues, m_prefix + itemName + ".");
                scratch->VisitFields(inner);
                if (!inner.ok) {
                    ok = false;
                    return;
                }
            }
            return;
        }
        // A list read from the file replaces the old one with fresh elements.
        list.Resize(0);
        // Going straight to the new length would keep old elements, and a key missing from an item
        // would then show the old element's value. As it is, such fields, and NotLoaded ones, get
        // the element type's defaults.
        list.Resize(v->size());
        for (std::size_t i = 0; i < v->size(); ++i) {
            Reader inner((*v)[i], true, m_issues, m_prefix + name + "[" + std::to_string(i) + "].");
            list.At(i).VisitFields(inner);
        }
    }

private:
    // Serves integer and enumeration lists; a null enumType means plain integers. One bad element
    // refuses the whole load: [1, "x"] fails at element 1. A null element is refused too, unlike a
    // null in a single number field.
    void ReadInts(const char* name, std::vector<std::int32_t>& values, FieldFlags flags,
                  const std::type_info* enumType) {
        const Json* v = Find(name, flags);
        if (!v || !Check(name, v->is_array() ? "" : "expected a list, got " + Quote(*v))) return;
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::string itemName = std::string(name) + "[" + std::to_string(i) + "]";
            const Json& item = (*v)[i];
            if (!Check(itemName.c_str(), enumType ? EnumProblem(item, *enumType) : IntProblem(item))) return;
        }
        if (!m_apply) return;
        values.clear();
        for (const Json& item : *v) values.push_back(*Int32Of(item));
    }
    const Json* Find(const char* name, FieldFlags flags) {
        // NotLoaded fields are passed over in the checking pass as well, so a bad value there
        // cannot refuse the file.
        if (!ok || flags == FieldFlags::NotLoaded) return nullptr;
        return engine::FindJson(m_object, name);
    }
    // Old files wrote numbers they could not hold as null: such a field keeps its
    // value and the rest of the file still loads.
    const Json* FindNumber(const char* name, FieldFlags flags) {
        const Json* v = Find(name, flags);
        if (!v || !v->is_null()) return v;
        // Noted only in the assigning pass; noting it in both would list each field twice. A
        // refused document therefore lists none.
        if (!m_apply) m_issues.nullNumbers.push_back(m_prefix + name);
        return nullptr;
    }
    // Returns whether the value may be used. The first refusal is the one kept, also across nested
    // readers, since they write to the same issues.
    bool Check(const char* name, const std::string& problem) {
        if (problem.empty()) return true;
        if (ok && m_issues.refused.empty()) m_issues.refused = "field '" + m_prefix + name + "': " + problem;
        ok = false;
        return false;
    }

    const Json& m_object;
    bool m_apply;
    ReadIssues& m_issues;
    std::string m_prefix;
};

}  // namespace

Json ToJson(const Record& record) {
    Writer writer;
    // The writer only reads the fields; VisitFields is shared with the reader.
    const_cast<Record&>(record).VisitFields(writer);
    return std::move(writer.object);
}

std::string ToJsonText(const Record& record) {
    return engine::DumpCompact(ToJson(record));
}

bool Overwrite(Record& record, const Json& object, ReadIssues* issues) {
    ReadIssues local;
    // The readers need an object to refer to, so a local one stands in when the caller wants no
    // report.
    ReadIssues& out = issues ? *issues : local;
    // Check records a refusal only while `refused` is empty, so a message left from an earlier
    // load would hide the new one.
    out = {};
    if (!object.is_object()) {
        out.refused = "expected an object at the top, got " + Quote(object);
        return false;
    }
    // Parsed text is already limited; a value built otherwise is checked here.
    if (engine::JsonDeeperThan(object)) {
        out.refused = "nesting deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";
        return false;
    }
    Reader check(object, false, out);
    record.VisitFields(check);
    if (!check.ok) return false;
    // Its flag is not looked at afterwards, because the same values have just passed the same
    // checks.
    Reader apply(object, true, out);
    record.VisitFields(apply);
    // Success does not mean that every field was assigned: an absent key or a null number leaves
    // its field as it was, and only the nulls are listed in the issues.
    return true;
}

bool OverwriteFromText(Record& record, std::string_view text, ReadIssues* issues) {
    std::string error;
    const std::optional<Json> parsed = engine::ParseJson(text, &error);
    if (!parsed) {
        // Overwrite is not reached on this path, so old issues are replaced here and the record
        // stays untouched.
        if (issues) *issues = {"not one valid JSON document (" + error + ")", {}};
        return false;
    }
    return Overwrite(record, *parsed, issues);
}

}  // namespace BrisvaneTools::Core::Save::RecordJson
