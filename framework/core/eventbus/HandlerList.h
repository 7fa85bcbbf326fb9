#pragma once
// An ordered list of handlers with multicast-delegate semantics, for the main thread.
//
// The list is copy-on-write: Add/Remove build a new vector and swap it in, while
// Invoke holds the vector it started with. So handlers that subscribe or
// unsubscribe while the list is being raised change only the next raise, and
// nothing a handler does can invalidate the iteration in progress.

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
    auto next = std::make_shared<std::vector<Handler>>(Snapshot());
    next->push_back(std::move(handler));
    m_handlers = std::move(next);
  }

  // Removes the last occurrence; a handler not in the list changes nothing.
  void Remove(const Handler& handler) {
    const auto& current = Snapshot();
    for (auto it = current.rbegin(); it != current.rend(); ++it) {
      if (*it == handler) {
        auto next = std::make_shared<std::vector<Handler>>();
        next->reserve(current.size() - 1);
        const auto index = static_cast<std::size_t>(current.rend() - it - 1);
        for (std::size_t i = 0; i < current.size(); ++i)
          if (i != index) next->push_back(current[i]);
        m_handlers = next->empty() ? nullptr : std::move(next);
        return;
      }
    }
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
  const std::vector<Handler>& Snapshot() const {
    static const std::vector<Handler> empty;
    return m_handlers ? *m_handlers : empty;
  }

  std::shared_ptr<const std::vector<Handler>> m_handlers;
};

}  // namespace BrisvaneTools::Core::DesignPatterns
