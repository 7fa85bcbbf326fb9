/*
 * Entries sit in one vector searched from the front, so reading and writing a repeated guid both
 * reach its first entry. Loading drops empty guids but only reports repeats.
 */
#include "framework/core/datastores/StoreSave.h"

#include <algorithm>
#include <set>

#include "engine/log/Log.h"

namespace BrisvaneTools::Core::DesignPatterns {

const std::string& StoreSave::GetData(std::string_view guid) const {
    // Static because a reference is returned; a local string would be gone by then.
    static const std::string none;
    for (const Data& data : datas)
        if (data.Guid() == guid) return data.Value();
    return none;
}

void StoreSave::SetData(std::string_view guid, std::string data) {
    for (Data& entry : datas) {
        if (entry.Guid() == guid) {
            entry.SetValue(std::move(data));
            return;
        }
    }
    datas.emplace_back(std::string(guid)).SetValue(std::move(data));
}

void StoreSave::OnAfterLoad() {
    const std::string path = saveFileConfig().GetFilePath();
    const auto unnamed = std::erase_if(datas, [](const Data& d) { return d.Guid().empty(); });
    if (unnamed > 0)
        engine::LogWarning("[Save] Dropped {0} datastore entries without a guid from {1}", unnamed, path);

    // These views point into strings owned by datas, so the erase has to come before them.
    std::set<std::string_view> seen;
    // With three entries of one guid, the second logs and the third stays silent.
    std::set<std::string_view> reported;
    for (const Data& data : datas) {
        if (!seen.insert(data.Guid()).second && reported.insert(data.Guid()).second)
            engine::LogWarning(
                "[Save] Datastore guid {0} appears more than once in {1}; the first entry is used",
                data.Guid(), path);
    }
}

}  // namespace BrisvaneTools::Core::DesignPatterns
