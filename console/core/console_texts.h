#pragma once
// Catalogue numbers of the texts the console core shows or records.

namespace console::texts {

inline constexpr int kCaptionWarning = 6;
inline constexpr int kCaptionRunFile = 7;
inline constexpr int kConfirmEnd = 11;
inline constexpr int kNotShutDown = 17;
inline constexpr int kLevelWarning = 60;
inline constexpr int kLevelShutdown = 61;
inline constexpr int kStopNotice = 62;
inline constexpr int kRodsNoFlow = 63;
inline constexpr int kRodsSteam = 64;
inline constexpr int kBoronNoFlow = 65;
inline constexpr int kBoronSteam = 66;
inline constexpr int kNoRunFile = 67;
inline constexpr int kTimeStepTooSmall = 68;
inline constexpr int kClock = 109;
inline constexpr int kDays = 110;
inline constexpr int kHours = 111;
inline constexpr int kDemand = 119;
inline constexpr int kNoPrimaryFlow = 120;
inline constexpr int kEmergencyShutdown = 258;
inline constexpr int kRunFileWriteFailed = 720;  // followed by the run file's path
inline constexpr int kNotAnInteger = 721;        // after the field's text in quotes

// Snapshots.
inline constexpr int kResumed = 820;              // + the snapshot's file name
inline constexpr int kRunFileNotContinued = 821;  // + the snapshot's run file name
inline constexpr int kSnapshotRefused = 822;      // + the path, then the problem
inline constexpr int kSnapshotNotSaved = 823;     // + the path and the system's reason
inline constexpr int kSnapshotLine = 824;         // "N. " + this: the line of a problem
inline constexpr int kSnapshotUnreadable = 825;
inline constexpr int kSnapshotTooLarge = 826;
inline constexpr int kSnapshotSyntax = 827;
inline constexpr int kSnapshotDuplicate = 828;       // + the section or key
inline constexpr int kSnapshotMissingSection = 829;  // + the section
inline constexpr int kSnapshotMissingKey = 830;      // + the key
inline constexpr int kSnapshotBadValue = 831;        // + the key
inline constexpr int kSnapshotWrongVersion = 832;    // + the version found
inline constexpr int kSnapshotRunActive = 833;
inline constexpr int kSnapshotSkipped = 834;  // + the skipped lines
inline constexpr int kCaptionResult = 866;
inline constexpr int kTotalScore = 867;  // + the score

}  // namespace console::texts
