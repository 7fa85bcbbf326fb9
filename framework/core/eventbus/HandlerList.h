#pragma once
// An ordered list of handlers with multicast-delegate semantics, for the main thread.
//
// Invoke holds the list it started with (a shared snapshot), so handlers that subscribe or
// unsubscribe while the list is being raised change only the next raise, and nothing a
// handler does can invalidate the iteration in progress. Add and Remove edit the list in
// place while no Invoke holds it (so subscribing N handlers costs O(N)), and build a new
// list only when one does.

#include <algorithm>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/log/GameCode.h"
#include "framework/core/eventbus/Delegate.h"

namespace BrisvaneTools::Core::DesignPatterns {

template <typename... Args>
class HandlerList {
public:
    using Handler = Delegate<Args...>;

    // Appends; the same handler may be added several times. Empty handlers are ignored.
    void Add(Handler handler) {
        if (!handler) return;
        Writable().push_back(std::move(handler));
    }

    // Removes the last occurrence; a handler not in the list changes nothing.
    void Remove(const Handler& handler) {
        if (!m_handlers) return;
        const auto& current = *m_handlers;
        auto found = std::find(current.rbegin(), current.rend(), handler);
        if (found == current.rend()) return;
        const auto index = static_cast<std::size_t>(current.rend() - found - 1);
        std::vector<Handler>& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        if (list.empty()) m_handlers.reset();
    }

    void Clear() { m_handlers.reset(); }

    bool Empty() const { return m_handlers == nullptr; }
    std::size_t Count() const { return m_handlers ? m_handlers->size() : 0; }

    // Calls every handler of the list as it stands now, in the order added. A handler
    // that throws ends this call (the remaining handlers are skipped) with one exception
    // line naming `owner` and `name`; false then.
    template <typename... CallArgs>
    bool Invoke(const std::type_info& owner, std::string_view name, CallArgs&&... args) const {
        const std::shared_ptr<const std::vector<Handler>> snapshot = m_handlers;
        if (!snapshot) return true;
        return engine::CallGameCode(owner, name, [&] {
            for (const Handler& handler : *snapshot) handler(args...);
        });
    }

private:
    // The list to edit: the current one while no Invoke holds it, else a fresh copy.
    std::vector<Handler>& Writable() {
        if (!m_handlers)
            m_handlers = std::make_shared<std::vector<Handler>>();
        else if (m_handlers.use_count() > 1)
            m_handlers = std::make_shared<std::vector<Handler>>(*m_handlers);
        return *m_handlers;
    }

    std::shared_ptr<std::vector<Handler>> m_handlers;
};

}  // namespace BrisvaneTools::Core::DesignPatterns
