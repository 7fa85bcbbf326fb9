/*
 * Keeps the one holder of menu tag names in step with a text file. CreateFromLoad reads that file
 * through Parse, or hands the defaults to Create when there is no file; Create sets the holder
 * first and then saves it through Format and Write. Each path through CreateFromLoad ends with a
 * holder in place, whatever happened to the file.
 */
#include "framework/menus/MenuTags.h"

#include <fmt/format.h>

#include "engine/io/DataFolder.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/log/Log.h"
#include "framework/menus/MenuManager.h"

namespace BrisvaneTools::Menus {

namespace {

// Far beyond 30 names of any sensible length: anything larger is not a tags file.
constexpr std::size_t kMaxFileBytes = 16 * 1024;

void Write(const std::string& path, const std::vector<std::string>& tags) {
    const std::string folder = engine::Paths::Directory(path);
    if (!engine::Paths::IsDirectory(folder) && !engine::Paths::CreateDirectories(folder)) {
        engine::LogError("Unable to create the menu tags folder {0}!", folder);
        return;
    }
    // A failed write costs only the file: Create has already set the holder, so the tags stay in
    // use for this run.
    if (auto result = engine::WriteFileAtomic(path, MenuTags::Format(tags)); !result)
        engine::LogError("Unable to write the menu tags file {0}: {1}!", path, result.error);
}

}  // namespace

std::string MenuTags::SaveMenuTagsPath() {
    return MenuManager::CheckPathForPlatform(engine::DataFolder::Path() +
                                             "/BrisvaneTools/MenuManager/Tags.txt");
}

// The names A and B give "A\nB\n", which Parse reads back as two names, since no characters follow
// the last break.
std::string MenuTags::Format(const std::vector<std::string>& tags) {
    std::string text;
    for (const std::string& tag : tags) {
        text += tag;
        text += '\n';
    }
    return text;
}

// The caller must pass an empty error string: Parse does not clear it, and text left in it makes
// the result empty.
std::vector<std::string> MenuTags::Parse(std::string_view text, std::string& error) {
    std::vector<std::string> tags;
    if (text.size() > kMaxFileBytes) {
        error = fmt::format("it is larger than {0} bytes", kMaxFileBytes);
        return {};
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string current;
    bool open = false;  // characters since the last line break
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Steps over the LF of a CR LF pair, which would otherwise count as a second break and
            // give an empty name.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            tags.push_back(std::move(current));
            current.clear();
            open = false;
            continue;
        }
        // The cast keeps UTF-8 bytes from 0x80 up out of this test where char is signed.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            error = "it holds control characters";
            return {};
        }
        current += c;
        open = true;
    }
    if (open) tags.push_back(std::move(current));
    if (tags.empty()) {
        error = "it holds no tag";
    } else if (tags.size() > kMaxTags) {
        error = fmt::format("it holds {0} tags, more than {1}", tags.size(), kMaxTags);
    } else {
        for (std::size_t i = 0; i < tags.size(); ++i) {
            if (tags[i].empty()) {
                error = fmt::format("line {0} is empty", i + 1);
                break;
            }
        }
    }
    if (!error.empty()) return {};
    return tags;
}

void MenuTags::Create(std::vector<std::string> tags) {
    s_instance = std::make_unique<MenuTags>(std::move(tags));
    Write(SaveMenuTagsPath(), s_instance->Tags);
}

void MenuTags::CreateFromLoad(std::vector<std::string> defaultTags) {
    const std::string path = SaveMenuTagsPath();
    if (!engine::Paths::Exists(path)) {
        Create(std::move(defaultTags));
        return;
    }
    const std::optional<std::string> text = engine::ReadTextFile(path);
    if (!text) {
        engine::LogError("Unable to read the menu tags file {0}, using the default tags!", path);
        // These defaults stay in memory only; the file on disk is left as it was.
        s_instance = std::make_unique<MenuTags>(std::move(defaultTags));
        return;
    }
    std::string error;
    std::vector<std::string> tags = Parse(*text, error);
    if (!error.empty()) {
        engine::LogError("The menu tags file {0} is not a list of tag names ({1}), using the default tags!",
                         path, error);
        s_instance = std::make_unique<MenuTags>(std::move(defaultTags));
        return;
    }
    s_instance = std::make_unique<MenuTags>(std::move(tags));
}

}  // namespace BrisvaneTools::Menus
