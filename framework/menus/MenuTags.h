#pragma once
// The list of tag names menus can carry, kept in the tags file so that it survives between
// runs of the authoring side; MenuManager::MenusTags prefers it once a holder exists.
//
// Tags file (text, UTF-8 without BOM): one tag name per line in tag-index order, every line
// followed by a line break; read splitting at LF, CR LF or CR. At most 30 non-empty names.
// A file that cannot be read or holds no such list gives one error line and the defaults.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BrisvaneTools::Menus {

class MenuTags {
public:
    static constexpr std::size_t kMaxTags = 30;

    explicit MenuTags(std::vector<std::string> tags) : Tags(std::move(tags)) {}

    std::vector<std::string> Tags;

    static MenuTags* Instance() { return s_instance.get(); }
    static bool Exists() { return s_instance != nullptr; }
    // A holder of `tags`, written to the tags file.
    static void Create(std::vector<std::string> tags);
    // The holder from the tags file, or from `defaultTags` (written) when there is none.
    static void CreateFromLoad(std::vector<std::string> defaultTags);
    // Drops the holder (tests; the authoring side's reset).
    static void Clear() { s_instance.reset(); }

    // <data folder>/BrisvaneTools/MenuManager/Tags.txt
    static std::string SaveMenuTagsPath();
    // The tags of a file's text; empty (and `error` set) when it is no list of tag names.
    static std::vector<std::string> Parse(std::string_view text, std::string& error);
    static std::string Format(const std::vector<std::string>& tags);

private:
    static inline std::unique_ptr<MenuTags> s_instance;
};

}  // namespace BrisvaneTools::Menus
