#pragma once
// Path helpers over std::filesystem. None of them throws: failures come back
// as false / empty results.
#include <string>
#include <string_view>
#include <vector>

namespace engine::Paths {

// a/b with one separator; an absolute b replaces a; an empty side gives the other.
std::string Join(std::string_view a, std::string_view b);
std::string Join(std::string_view a, std::string_view b, std::string_view c);
// Folder part ("a/b/c.txt" -> "a/b"); "" when there is none.
std::string Directory(std::string_view path);
// "a/b/c.txt" -> "c.txt".
std::string FileName(std::string_view path);
// "a/b/c.txt" -> "c".
std::string FileNameWithoutExtension(std::string_view path);
// "a/b/c.txt" -> "txt"; "" when there is none.
std::string Extension(std::string_view path);

bool Exists(std::string_view path);
bool IsFile(std::string_view path);
bool IsDirectory(std::string_view path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateDirectories(std::string_view path);
// Removes a file or an empty folder; true when nothing is left at path.
bool Delete(std::string_view path);
// Removes a folder with everything in it; true when nothing is left at path.
bool DeleteRecursive(std::string_view path);
// Names of the regular files directly inside dir, sorted; empty on failure.
std::vector<std::string> ListFiles(std::string_view dir);
// A relative path that stays inside its base: no root, no "..", not empty.
// For names that come from data or users before they are joined to a folder.
bool IsSafeRelative(std::string_view path);
// True when path, with its symbolic links and ".." resolved as far as it
// exists, is base or lies below it. False when either cannot be resolved.
bool ResolvesInside(std::string_view base, std::string_view path);

}  // namespace engine::Paths
