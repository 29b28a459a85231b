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
// Advertising provider: "house" draws placeholders; anything else shows nothing.
inline constexpr const char* ads = "ads";
// 1 shows the frame time on every screen.
inline constexpr const char* showFps = "fps";
// 1 (the default) deals only deals the solver has shown can be won.
inline constexpr const char* winnableOnly = "winnableonly";
// 1 (the default) shows whether the game in play can still be won.
inline constexpr const char* liveMark = "livemark";
// The promotion list: the endpoint (an https link), its list id, and the store's details link
// that a package id is added to. All empty by default: no list is asked for, no store opened.
inline constexpr const char* promoEndpoint = "promoEndpoint";
inline constexpr const char* promoListId = "promoListId";
inline constexpr const char* storeLink = "storeLink";

inline constexpr const char* favoriteSuffix = ".favorite";
inline constexpr const char* playedSuffix = ".played";
inline constexpr const char* wonSuffix = ".won";

// Defaults the readers pass when a key is absent.
inline constexpr int soundsDefault = 1;
inline constexpr int musicDefault = 1;
inline constexpr int winnableOnlyDefault = 1;
inline constexpr int liveMarkDefault = 1;
inline constexpr const char* defaultGameFallback = "klondike";

} // namespace Felt::PreferenceKeys
