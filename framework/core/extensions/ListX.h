#pragma once
// List helpers: first/last, shuffles, random picks, set-like add and remove.
// The random picks throw std::out_of_range on an empty list: the one error the
// framework throws, since there is no element to give back.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/SeededRandom.h"

namespace BrisvaneTools::Core::Extensions::ListX {

inline constexpr const char* kEmptyListMessage = "Can't get a random item from an empty list !";

// Element 0 / count - 1; nullptr for an empty list.
template <class T>
T* FirstItem(std::vector<T>& list) {
    return list.empty() ? nullptr : &list.front();
}
template <class T>
const T* FirstItem(const std::vector<T>& list) {
    return list.empty() ? nullptr : &list.front();
}
template <class T>
T* LastItem(std::vector<T>& list) {
    return list.empty() ? nullptr : &list.back();
}
template <class T>
const T* LastItem(const std::vector<T>& list) {
    return list.empty() ? nullptr : &list.back();
}

// Fisher-Yates: for n from count down to 2, swap element n - 1 with a uniform k in 0..n-1.
template <class T>
void Shuffle(std::vector<T>& list, int seed) {
    engine::SeededRandom random(seed);
    for (std::size_t n = list.size(); n > 1; --n) {
        const auto k = static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(n)));
        std::swap(list[k], list[n - 1]);
    }
}

template <class T>
void Shuffle(std::vector<T>& list) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    Shuffle(list, static_cast<int>(static_cast<std::uint32_t>(ticks) & 0x7FFFFFFF));
}

template <class T>
int RandomIndex(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range(kEmptyListMessage);
    return engine::Random::Range(0, static_cast<int>(list.size()));
}
template <class T>
const T& RandomItem(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(RandomIndex(list))];
}

template <class T>
int RandomIndex(const std::vector<T>& list, int seed) {
    if (list.empty()) throw std::out_of_range(kEmptyListMessage);
    engine::SeededRandom random(seed);
    return random.Next(static_cast<std::int32_t>(list.size()));
}
template <class T>
const T& RandomItem(const std::vector<T>& list, int seed) {
    return list[static_cast<std::size_t>(RandomIndex(list, seed))];
}

// Each run of count consecutive seeds visits every element once, in a new
// order per run. Negative seeds use floor division so the index stays valid.
template <class T>
T ShuffleRandomItem(const std::vector<T>& list, int seed) {
    if (list.empty()) throw std::out_of_range(kEmptyListMessage);
    const auto count = static_cast<std::int64_t>(list.size());
    std::int64_t run = seed / count;
    std::int64_t index = seed % count;
    if (index < 0) {
        index += count;
        --run;
    }
    std::vector<T> copy = list;
    Shuffle(copy, static_cast<int>(run));
    return copy[static_cast<std::size_t>(index)];
}

template <class T>
void AddIfNotContains(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void AddIfNotContains(std::vector<T>& list, const std::vector<T>& items) {
    for (const T& item : items) AddIfNotContains(list, item);
}

template <class T>
void RemoveIfContains(std::vector<T>& list, const T& item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}
template <class T>
void RemoveIfContains(std::vector<T>& list, const std::vector<T>& items) {
    for (const T& item : items) RemoveIfContains(list, item);
}

}  // namespace BrisvaneTools::Core::Extensions::ListX
