#pragma once
// The SDK's key/value record for custom events: keys in the order added, each
// with a number or a text.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace BrisvaneSDK {

class Data {
public:
    using Value = std::variant<double, std::string>;

    Data& Add(std::string key, double value) {
        m_entries.emplace_back(std::move(key), value);
        return *this;
    }
    Data& Add(std::string key, std::string value) {
        m_entries.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    Data& Add(std::string key, const char* value) { return Add(std::move(key), std::string(value)); }

    const std::vector<std::pair<std::string, Value>>& Entries() const { return m_entries; }
    bool Empty() const { return m_entries.empty(); }

private:
    std::vector<std::pair<std::string, Value>> m_entries;
};

// Extra parameters of a progression start.
struct ProgressionEvent {
    Data data;
};

// Extra parameters of a progression completion or failure.
struct ProgressionEndEvent {
    Data data;
};

}  // namespace BrisvaneSDK
