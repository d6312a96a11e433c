#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qw {

// A hash dictionary that enumerates in insertion order. The order is what the
// save file and the cloud entries are written in, so a record that is loaded
// and saved again gives the same text.
template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class SerializableDictionary {
public:
    using Entry = std::pair<K, V>;

    SerializableDictionary() = default;

    std::size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    bool ContainsKey(const K& key) const { return m_index.count(key) != 0; }

    V* Find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    const V* Find(const K& key) const { return const_cast<SerializableDictionary*>(this)->Find(key); }

    bool TryGetValue(const K& key, V& out) const {
        const V* found = Find(key);
        if (found != nullptr) {
            out = *found;
        }
        return found != nullptr;
    }

    // False, and nothing changed, when the key is already there.
    bool TryAdd(const K& key, V value) {
        if (!m_index.emplace(key, m_entries.size()).second) {
            return false;
        }
        m_entries.emplace_back(key, std::move(value));
        return true;
    }

    // Strict: a key that is already there is an error.
    void Add(const K& key, V value) {
        if (!TryAdd(key, std::move(value))) {
            throw std::invalid_argument("an item with the same key has already been added");
        }
    }

    // The value of the key, added with the default value when missing.
    V& operator[](const K& key) {
        V* found = Find(key);
        if (found != nullptr) {
            return *found;
        }
        TryAdd(key, V{});
        return m_entries.back().second;
    }

    // Later entries keep their order.
    bool Remove(const K& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) {
            return false;
        }
        const std::size_t at = it->second;
        m_index.erase(it);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < m_entries.size(); ++i) {
            m_index[m_entries[i].first] = i;
        }
        return true;
    }

    // Removes every entry the predicate holds for, in one pass; later
    // entries keep their order. The number removed.
    template <class Predicate>
    std::size_t RemoveIf(Predicate remove) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (remove(std::as_const(m_entries[i]))) {
                m_index.erase(m_entries[i].first);
            } else {
                if (kept != i) {
                    m_entries[kept] = std::move(m_entries[i]);
                    m_index[m_entries[kept].first] = kept;
                }
                ++kept;
            }
        }
        const std::size_t removed = m_entries.size() - kept;
        m_entries.resize(kept);
        return removed;
    }

    void Clear() {
        m_entries.clear();
        m_index.clear();
    }

    auto begin() const { return m_entries.cbegin(); }
    auto end() const { return m_entries.cend(); }

    // Same keys with the same values, in any order.
    bool operator==(const SerializableDictionary& other) const {
        if (Count() != other.Count()) {
            return false;
        }
        for (const Entry& entry : m_entries) {
            const V* theirs = other.Find(entry.first);
            if (theirs == nullptr || !(*theirs == entry.second)) {
                return false;
            }
        }
        return true;
    }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<K, std::size_t, Hash, KeyEqual> m_index;
};

using SerializableDictionaryStringInt = SerializableDictionary<std::string, int>;
using SerializableDictionaryStringBool = SerializableDictionary<std::string, bool>;
using SerializableDictionaryStringFloat = SerializableDictionary<std::string, float>;

}  // namespace qw
