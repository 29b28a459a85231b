#pragma once

// Every key of the preference store. Per-game keys are the game id followed by a suffix.
namespace Felt::PreferenceKeys {

inline constexpr const char* sounds = "sounds";
inline constexpr const char* music = "music";
inline constexpr const char* fancyDrag = "fancydrag";
inline constexpr const char* messyCards = "messycards";
inline constexpr const char* background = "background";
inline constexpr const char* cardColor = "cardcolor";
inline constexpr const char* cardset = "cardset";
inline constexpr const char* firstLaunch = "firstLaunch";
inline constexpr const char* cardBack = "cardBack";
inline constexpr const char* cardFront = "cardFront";
inline constexpr const char* bg = "bg";
inline constexpr const char* defaultGame = "defaultGame";

inline constexpr const char* favoriteSuffix = ".favorite";
inline constexpr const char* playedSuffix = ".played";
inline constexpr const char* wonSuffix = ".won";

// Defaults the readers pass when a key is absent.
inline constexpr int soundsDefault = 1;
inline constexpr int musicDefault = 1;
inline constexpr const char* defaultGameFallback = "klondike";

} // namespace Felt::PreferenceKeys
