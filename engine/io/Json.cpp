#include "engine/io/Json.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Records the first parse error without letting the parser throw.
struct ErrorSax : nlohmann::json_sax<Json> {
  std::string message;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    message = ex.what();
    return false;
  }
};

template <typename Int>
bool GetInteger(const Json* v, Int& out) {
  if (v == nullptr) return false;
  if (v->is_number_unsigned()) {
    const auto u = v->get<unsigned long long>();
    if (u > static_cast<unsigned long long>(std::numeric_limits<Int>::max())) return false;
    out = static_cast<Int>(u);
    return true;
  }
  if (v->is_number_integer()) {
    const auto i = v->get<long long>();
    if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) return false;
    out = static_cast<Int>(i);
    return true;
  }
  if (v->is_number_float()) {
    const double d = v->get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) return false;
    if (d < static_cast<double>(std::numeric_limits<Int>::min()) ||
        d >= static_cast<double>(std::numeric_limits<Int>::max())) {
      return false;
    }
    out = static_cast<Int>(d);
    return true;
  }
  return false;
}

}  // namespace

std::string DumpCompact(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DumpPretty(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (!value.is_discarded()) return value;
  if (error != nullptr) {
    ErrorSax sax;
    Json::sax_parse(text.begin(), text.end(), &sax);
    *error = sax.message.empty() ? "invalid JSON" : sax.message;
  }
  return std::nullopt;
}

const Json* FindJson(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool TryGetJson(const Json& object, std::string_view key, bool& out) {
  const Json* v = FindJson(object, key);
  if (v == nullptr || !v->is_boolean()) return false;
  out = v->get<bool>();
  return true;
}

bool TryGetJson(const Json& object, std::string_view key, int& out) {
  return GetInteger(FindJson(object, key), out);
}

bool TryGetJson(const Json& object, std::string_view key, long long& out) {
  return GetInteger(FindJson(object, key), out);
}

bool TryGetJson(const Json& object, std::string_view key, double& out) {
  const Json* v = FindJson(object, key);
  if (v == nullptr || !v->is_number()) return false;
  out = v->get<double>();
  return true;
}

bool TryGetJson(const Json& object, std::string_view key, float& out) {
  double d = 0.0;
  if (!TryGetJson(object, key, d)) return false;
  out = static_cast<float>(d);
  return true;
}

bool TryGetJson(const Json& object, std::string_view key, std::string& out) {
  const Json* v = FindJson(object, key);
  if (v == nullptr || !v->is_string()) return false;
  out = v->get<std::string>();
  return true;
}

}  // namespace engine
