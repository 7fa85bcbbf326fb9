#pragma once
// Asset: a configuration object loaded from a data file under the assets folder.
// Game code treats assets as read-only; a private copy (Assets::Clone) is what may change.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
 public:
  Asset() = default;
  // Where the asset came from, relative to the assets folder ("" for copies).
  const std::string& GetPath() const { return m_path; }

 private:
  friend class Assets;
  std::string m_path;
};

}  // namespace engine
