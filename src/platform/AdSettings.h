#pragma once

namespace vornel {

// How the local ad network behaves. Read from the preferences ("Ads_LoadDelayMs",
// "Ads_FailPermille", "Ads_WatchSeconds"); headless runs and the simulator switch on `instant`.
struct AdSettings {
  int loadDelayMs = 1000;  // from a request to the loaded (or failed) report
  int failPermille = 0;    // chance that a load fails, 0..1000
  int watchSeconds = 5;    // length of an ad break
  int reportDelayMs = 30;  // from the end of a break to its reports
  // Every report is given at once, inline, and a shown ad counts as watched with no break on
  // screen: deterministic runs with nobody watching.
  bool instant = false;

  // The preferences' values over the defaults, clamped to sane ranges; `instant` stays false.
  static AdSettings FromPrefs();
  // What the next network is created with (FromPrefs until something sets it).
  static AdSettings& Current();
};

}  // namespace vornel
