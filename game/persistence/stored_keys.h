// Every key the game keeps in the stored settings, once, with its kind and
// the default a read gives while the key is absent. Code reads and writes the
// store only through these names, so a key is spelled in one place and a
// reader and its writer cannot drift apart. Keys are case-sensitive.
//
// Kinds: an integer key and a text key are read with their default; a
// presence key is only ever tested for existence, its value is never read.
// Two kinds of key come with content rather than code: one integer key per
// limited offer (its offer name, default 0, 1 once taken) and one per
// settings switch (default: the switch's `isEnabled`).
#pragma once

#include <cstdint>
#include <string>

#include "platform/storage/stored_settings.h"

namespace game {

struct IntKey {
    const char* name;
    int32_t defaultValue;
};

struct TextKey {
    const char* name;
    const char* defaultValue;
};

struct PresenceKey {
    const char* name;
};

namespace StoredKeys {

// The level counters (the loader and the level controller).
inline constexpr IntKey CurrentLevel{"CurrentLevel", 1};            // scene number of the level to load
inline constexpr IntKey LastLevel{"LastLevel", 1};                  // scene number of the previous level
inline constexpr IntKey CurrentLevelIndex{"CurrentLevelIndex", 1};  // position in the level sequence
inline constexpr IntKey LevelIndex{"LevelIndex", 1};                // the level number shown to the player

// The player's name over the bride; an empty or blank entry stores the default.
inline constexpr TextKey PlayerName{"playerName", "Player"};

// The diamond wallet.
inline constexpr IntKey DiamondCount{"diamondCount", 0};

// 1 while a bonus level is in progress, 0 once it is completed. Written
// only; nothing reads it back.
inline constexpr IntKey CurrentBonus{"currentBonus", 0};

// The shop has been introduced. Written (value ShopTutValue) at a level
// start once the stored wallet holds ShopTutWallet diamonds.
inline constexpr PresenceKey ShopTut{"ShopTut"};
inline constexpr int32_t ShopTutValue = 0;
inline constexpr int32_t ShopTutWallet = 150;

// Instruction n has been met: "id1", "id2", ... holding InstructionMetValue.
inline constexpr const char* InstructionPrefix = "id";
inline constexpr const char* InstructionMetValue = "0";
inline std::string InstructionKey(int n) { return InstructionPrefix + std::to_string(n); }

// A limited offer's key is its offer name: 0 while open, 1 once taken (any
// non-zero value counts as taken).
inline constexpr int32_t OfferOpen = 0;
inline constexpr int32_t OfferTaken = 1;

// The settings panel's switches (0 or 1; the default is the entry's
// `isEnabled`, written by the panel when it first starts).
inline constexpr const char* Vibration = "Vibration";
inline constexpr const char* Sound = "Sound";

// Reads with the key's own default, so no caller repeats it.
inline int32_t Read(const engine::StoredSettings& settings, const IntKey& key) {
    return settings.GetInt(key.name, key.defaultValue);
}
inline std::string Read(const engine::StoredSettings& settings, const TextKey& key) {
    return settings.GetString(key.name, key.defaultValue);
}
inline bool Has(const engine::StoredSettings& settings, const PresenceKey& key) { return settings.HasKey(key.name); }

}  // namespace StoredKeys

}  // namespace game
