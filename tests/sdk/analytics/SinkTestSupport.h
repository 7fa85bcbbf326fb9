/*
 * Helpers that give a sink test its own path and turn the written file back into strings or parsed
 * JSON.
 */
#pragma once
// A folder of its own for each case, and the lines of a file read back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"

// Works just inside a running test, and builds the path without creating it. Slashes, as in
// parameterised test names, would otherwise split it into subfolders.
inline std::string CaseFolder() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return engine::Paths::Join(engine::DataFolder::Path(), name);
}

// A file that cannot be opened gives an empty list.
inline std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::vector<engine::Json> ReadEvents(const std::string& path) {
    std::vector<engine::Json> events;
    for (const std::string& line : ReadLines(path)) events.push_back(engine::Json::parse(line));
    return events;
}
