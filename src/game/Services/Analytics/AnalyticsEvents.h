/*
 * Gives the event names and parameter keys as constants. MyAnalytics writes the text it is given
 * unchanged into the "event" and "params" fields, so editing a value here breaks the match with
 * data already recorded, while renaming a constant does not.
 */
#pragma once
// The names the game sends to analytics. The two generated-level events are spelled "gerator_..." on
// purpose: the dashboards were built on those names.

class AnalyticsEvents {
public:
    static constexpr const char* EVENT_ADS_REWARDED_REWARD = "ads_rewarded_reward";
    static constexpr const char* EVENT_ADS_REWARDED_SHOW = "ads_rewarded_show";
    static constexpr const char* EVENT_GENERATOR_LOAD = "generator_load";
    static constexpr const char* EVENT_MENU_LOAD = "menu_load";
    static constexpr const char* EVENT_LEVEL_LOAD = "level_load";
    static constexpr const char* EVENT_EDITOR_LOAD = "editor_load";
    static constexpr const char* EVENT_DIALOG_OPEN = "dialog_open";
    static constexpr const char* EVENT_LEVEL_START = "level_start";
    static constexpr const char* EVENT_LEVEL_END = "level_end";
    // Only the values of these two lack the "ne"; the constants and "generator_load" are spelled
    // in full. A search of the recorded data for "generator_" therefore misses both.
    static constexpr const char* EVENT_GENERATOR_START = "gerator_start";
    static constexpr const char* EVENT_GENERATOR_END = "gerator_end";
    static constexpr const char* EVENT_SKIN_SELECT = "skin_select";
    static constexpr const char* EVENT_SKIN_BUY = "skin_buy";

    // Keys of the "params" object. They must differ within one event: when a key is repeated in
    // the list given to LogEvent, the later value replaces the earlier.
    static constexpr const char* PARAMETER_TYPE = "type";
    static constexpr const char* PARAMETER_ID = "id";
    static constexpr const char* PARAMETER_DEATHS = "deaths";
    static constexpr const char* PARAMETER_COINS = "coins";
    static constexpr const char* PARAMETER_ENEMIES = "enemies";
    static constexpr const char* PARAMETER_MODULES = "modules";
    static constexpr const char* PARAMETER_NAME = "name";  // defined, never sent
    static constexpr const char* PARAMETER_PLACEMENT = "placement";
    static constexpr const char* PARAMETER_HEAD = "head";
    static constexpr const char* PARAMETER_BODY = "body";
    static constexpr const char* PARAMETER_LEGS = "legs";
    static constexpr const char* PARAMETER_EFFECT = "effect";
};
