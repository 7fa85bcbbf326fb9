/*
 * Parses JSON text and CBOR through one bounded SAX handler and offers typed reads that report
 * failure by their result. ParseJson and ParseCbor both go through Parse, where BoundedDomSax
 * checks each container before handing it to the library's DOM builder. On the reading side, the
 * TryGetJson overloads look a member up with FindJson and convert it through GetInteger, FloatOf
 * or a plain type check. They write out only on success, so a caller can preset a default.
 */
#include "engine/io/Json.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Builds the value like the library's own parser, but refuses nesting beyond
// kMaxJsonDepth and container counts larger than the input (each item takes at
// least one byte), so hostile input can neither recurse the stack away nor make
// the library throw on an impossible size. The first problem is kept as text.
class BoundedDomSax {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // The false turns exceptions off in the DOM builder, which then records errors for
    // is_errored().
    BoundedDomSax(Json& root, std::size_t inputSize) : m_dom(root, false), m_inputSize(inputSize) {}

    std::string message;
    bool Failed() const { return !message.empty() || m_dom.is_errored(); }

    bool null() { return m_dom.null(); }
    bool boolean(bool v) { return m_dom.boolean(v); }
    bool number_integer(number_integer_t v) { return m_dom.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return m_dom.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& text) { return m_dom.number_float(v, text); }
    bool string(string_t& v) { return m_dom.string(v); }
    bool binary(binary_t& v) { return m_dom.binary(v); }
    bool key(string_t& v) { return m_dom.key(v); }
    // Open runs first, so a refused container never reaches the builder, and the false result
    // stops the parser.
    bool start_object(std::size_t n) { return Open(n) && m_dom.start_object(n); }
    bool start_array(std::size_t n) { return Open(n) && m_dom.start_array(n); }
    bool end_object() {
        --m_depth;
        return m_dom.end_object();
    }
    bool end_array() {
        --m_depth;
        return m_dom.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
        // Keeps the first message, so a later error cannot replace the original cause.
        if (message.empty()) message = ex.what();
        return m_dom.parse_error(position, token, ex);
    }

private:
    bool Open(std::size_t n) {
        // Depth counts the container being opened: the 256th nested level passes and the 257th is
        // refused.
        if (++m_depth > kMaxJsonDepth) {
            message = "containers nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        // The library passes -1 when the size is not known in advance, as in JSON text, so there
        // is no claim to check. A 5-byte CBOR input announcing 1000000 items is refused here.
        if (n != static_cast<std::size_t>(-1) && n > m_inputSize) {
            message = "a container claims " + std::to_string(n) + " items, more than the input holds";
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> m_dom;
    std::size_t m_inputSize;
    int m_depth = 0;
};

std::optional<Json> Parse(std::string_view input, nlohmann::detail::input_format_t format,
                          std::string* error) {
    Json value;
    BoundedDomSax sax(value, input.size());
    // The final true asks for strict parsing: input left over after the value is an error.
    const bool ok = Json::sax_parse(input.begin(), input.end(), &sax, format, true);
    if (ok && !sax.Failed()) return value;
    if (error != nullptr) *error = sax.message.empty() ? "invalid input" : sax.message;
    return std::nullopt;
}

template <typename Int>
bool GetInteger(const Json* v, Int& out) {
    if (v == nullptr) return false;
    // Must come before the is_number_integer test, which is true for unsigned values too:
    // 18446744073709551615 read there as long long would turn into -1.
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
        // NaN, infinities and fractions are refused: 12.0 goes on, 12.5 does not.
        if (!std::isfinite(d) || d != std::floor(d)) return false;
        // The upper bound is exclusive because the largest long long, 2^63 - 1, becomes 2^63 as a
        // double, and casting that back would be undefined.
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
    // An indent of -1 keeps everything on one line; the replace handler substitutes U+FFFD for bad
    // UTF-8.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DumpPretty(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    // The library reads a NUL as the end of the text; a file holding one is not
    // one JSON document.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error != nullptr) *error = "a NUL byte at offset " + std::to_string(nul);
        return std::nullopt;
    }
    return Parse(text, nlohmann::detail::input_format_t::json, error);
}

std::optional<Json> ParseCbor(std::string_view bytes, std::string* error) {
    // Needs no NUL check, since zero bytes are ordinary data in CBOR.
    return Parse(bytes, nlohmann::detail::input_format_t::cbor, error);
}

std::optional<std::int32_t> Int32Of(const Json& value, bool integralFloats) {
    // The float kind has to be stopped here, because GetInteger itself accepts 12.0.
    if (value.is_number_float() && !integralFloats) return std::nullopt;
    std::int32_t out = 0;
    if (!GetInteger(&value, out)) return std::nullopt;
    return out;
}

std::string DumpShort(const Json& value, std::size_t maxChars) {
    std::string text = DumpCompact(value);
    // The limit counts bytes and leaves out the dots: 100 bytes cut at 80 give 83.
    if (text.size() > maxChars) text = text.substr(0, maxChars) + "...";
    return text;
}

std::optional<float> FloatOf(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    // Half a unit in the last place above the largest float still rounds to it.
    constexpr double kRoundsToMax = kMax + 0x1p103;
    // A value exactly on kRoundsToMax is a tie that rounds to even, which is infinity, hence >=.
    if (!std::isfinite(d) || std::fabs(d) >= kRoundsToMax) return std::nullopt;
    // Converting a double beyond the float range is undefined, so values in this narrow band, such
    // as 3.4028235e38, become the maximum explicitly.
    if (std::fabs(d) > kMax) return static_cast<float>(d < 0 ? -kMax : kMax);
    return static_cast<float>(d);
}

bool JsonDeeperThan(const Json& value, int maxDepth) {
    // Each entry pairs a value with the number of containers around it.
    std::vector<std::pair<const Json*, int>> stack{{&value, 0}};
    while (!stack.empty()) {
        const auto [v, depth] = stack.back();
        stack.pop_back();
        if (!v->is_structured()) continue;
        // The container itself adds a level: for [[1]] and maxDepth 1, the outer array gives 1 and
        // passes, the inner gives 2 and returns true. Scalars add none.
        if (depth + 1 > maxDepth) return true;
        for (const Json& child : *v) stack.emplace_back(&child, depth + 1);
    }
    return false;
}

// The result points into object; adding or erasing members can move them and leave it dangling.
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
    // GetInteger accepts the null of a missing member, so no check is needed here.
    return GetInteger(FindJson(object, key), out);
}

bool TryGetJson(const Json& object, std::string_view key, long long& out) {
    return GetInteger(FindJson(object, key), out);
}

bool TryGetJson(const Json& object, std::string_view key, double& out) {
    const Json* v = FindJson(object, key);
    if (v == nullptr || !v->is_number()) return false;
    // Integers convert as well, though beyond 2^53 a double cannot hold each one exactly.
    out = v->get<double>();
    return true;
}

bool TryGetJson(const Json& object, std::string_view key, float& out) {
    const Json* v = FindJson(object, key);
    const std::optional<float> f = v ? FloatOf(*v) : std::nullopt;
    if (!f) return false;
    out = *f;
    return true;
}

bool TryGetJson(const Json& object, std::string_view key, std::string& out) {
    const Json* v = FindJson(object, key);
    if (v == nullptr || !v->is_string()) return false;
    out = v->get<std::string>();
    return true;
}

}  // namespace engine
