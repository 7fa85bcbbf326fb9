/*
 * Checks path handling in two parts: string functions run over tables of paths, then operations on
 * real files inside a ScratchFolder. The steps of the disk test build on each other: folders are
 * made first, files are written into them and listed, and then everything is deleted again.
 */
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"

namespace engine {
namespace {

TEST(Paths, PartsOfAPath) {
    struct Case {
        const char* path;
        const char* directory;
        const char* stem;
        const char* extension;
    };
    // Only the last dot splits a name, so "archive.tar.gz" has the stem "archive.tar". A dot at
    // the start belongs to the name, so ".hidden" has no extension.
    const Case cases[] = {
        {"a/b/c.txt", "a/b", "c", "txt"},
        {"c.txt", "", "c", "txt"},
        {"/x/y/archive.tar.gz", "/x/y", "archive.tar", "gz"},
        {"dir/noext", "dir", "noext", ""},
        {"dir/.hidden", "dir", ".hidden", ""},
        {"mySave.save", "", "mySave", "save"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Paths::Directory(c.path), c.directory) << c.path;
        EXPECT_EQ(Paths::FileNameWithoutExtension(c.path), c.stem) << c.path;
        EXPECT_EQ(Paths::Extension(c.path), c.extension) << c.path;
    }
}

TEST(Paths, Join) {
    struct Case {
        const char* a;
        const char* b;
        const char* joined;
    };
    // An empty part adds no slash, and an absolute second part replaces the first.
    const Case cases[] = {
        {"a", "b", "a/b"}, {"a/", "b", "a/b"},    {"", "b", "b"},
        {"a", "", "a"},    {"a", "/abs", "/abs"}, {"a/b", "c/d.txt", "a/b/c/d.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(Paths::Join(c.a, c.b), c.joined) << c.a << " + " << c.b;
    EXPECT_EQ(Paths::Join("a", "b", "c"), "a/b/c");
}

TEST(Paths, SafeRelativeNames) {
    for (const char* ok : {"save.json", "sub/save.json", "a/./b"})
        EXPECT_TRUE(Paths::IsSafeRelative(ok)) << ok;
    // "a/.." would stay inside the base folder, yet it is refused like the paths that climb out of
    // it.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a/.."})
        EXPECT_FALSE(Paths::IsSafeRelative(bad)) << bad;
}

using PathsOnDisk = ScratchFolder;

TEST_F(PathsOnDisk, CreateListAndDelete) {
    const std::string nested = In("one/two/three");
    EXPECT_FALSE(Paths::Exists(nested));
    EXPECT_TRUE(Paths::CreateDirectories(nested));
    EXPECT_TRUE(Paths::CreateDirectories(nested));  // already there
    EXPECT_TRUE(Paths::IsDirectory(nested));

    // Written in the order b, a, so the sorted list expected below cannot simply mirror the order
    // of creation.
    ASSERT_TRUE(WriteFileAtomic(In("one/b.txt"), "b"));
    ASSERT_TRUE(WriteFileAtomic(In("one/a.txt"), "a"));
    EXPECT_TRUE(Paths::IsFile(In("one/a.txt")));
    // The list holds bare names, and the folder "two" beside the files is left out.
    EXPECT_EQ(Paths::ListFiles(In("one")), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(Paths::ListFiles(In("missing")).empty());

    // A file where a folder is wanted fails without throwing.
    EXPECT_FALSE(Paths::CreateDirectories(In("one/a.txt/sub")));

    EXPECT_TRUE(Paths::Delete(In("one/a.txt")));
    EXPECT_FALSE(Paths::Exists(In("one/a.txt")));
    EXPECT_TRUE(Paths::Delete(In("one/a.txt")));  // nothing left: still true
    EXPECT_FALSE(Paths::Delete(In("one")));       // not empty
    // The refused delete must not have removed part of the contents.
    EXPECT_TRUE(Paths::Exists(In("one/b.txt")));
    EXPECT_TRUE(Paths::DeleteRecursive(In("one")));
    EXPECT_FALSE(Paths::Exists(In("one")));
    EXPECT_FALSE(Paths::Exists(""));
}

}  // namespace
}  // namespace engine
