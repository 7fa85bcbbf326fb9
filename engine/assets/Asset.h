#pragma once
// Asset: a configuration object loaded from a data file under the assets folder.
// Game code treats assets as read-only; a private copy (Assets::Clone) is what may change,
// and Destroy (or Assets::Release) frees it.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    Asset() = default;
    // Where the asset came from, relative to the assets folder ("" for copies).
    const std::string& GetPath() const { return m_path; }
    // Made by Assets::Clone.
    bool IsCopy() const { return m_copy; }
    // Copies only: loaded assets are shared through the cache.
    bool CanBeDestroyed() const override { return m_copy; }

protected:
    // Goes back to Assets::Release.
    void Dispose() override;

private:
    friend class Assets;
    std::string m_path;
    bool m_copy = false;
};

}  // namespace engine
