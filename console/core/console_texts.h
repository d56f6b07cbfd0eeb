// SPDX-License-Identifier: GPL-3.0-or-later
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
inline constexpr int kSnapshotUnreadable = 825;
inline constexpr int kSnapshotTooLarge = 826;
inline constexpr int kSnapshotSyntax = 827;
inline constexpr int kSnapshotDuplicate = 828;       // + the section or key
inline constexpr int kSnapshotMissingSection = 829;  // + the section
inline constexpr int kSnapshotMissingKey = 830;      // + the key
inline constexpr int kSnapshotBadValue = 831;        // + the key
inline constexpr int kSnapshotWrongVersion = 832;    // + the version found
inline constexpr int kSnapshotRunActive = 833;
inline constexpr int kSnapshotSkipped = 834;        // + the skipped lines
inline constexpr int kRunFileInUse = 1250;          // + the snapshot's run file name
inline constexpr int kRunEndedNotContinued = 1251;  // + the snapshot's run file name
inline constexpr int kSnapshotOutOfRange = 1252;    // + the key
inline constexpr int kCaptionResult = 866;
inline constexpr int kTotalScore = 867;  // + the score
// The model's fixed campaign-end text as the console shows and records it (in Hungarian the same
// text), so an English console says it in English.
inline constexpr int kCampaignEnd = 880;

// Exercises. "%1" in a text stands for its number (a pump, a turbine line, a per cent, MW).
inline constexpr int kExerciseTitle = 1000;    // + the exercise's title
inline constexpr int kExerciseRefused = 1001;  // + the path, then the problem
inline constexpr int kExerciseUnreadable = 1002;
inline constexpr int kExerciseTooLarge = 1003;
inline constexpr int kExerciseSyntax = 1004;
inline constexpr int kExerciseUnknownSection = 1005;    // + the section
inline constexpr int kExerciseDuplicate = 1006;         // + the section or key
inline constexpr int kExerciseUnknownKey = 1007;        // + the key
inline constexpr int kExerciseMissingKey = 1008;        // + the key
inline constexpr int kExerciseBadValue = 1009;          // + the value
inline constexpr int kExerciseUnknownKind = 1010;       // + the kind
inline constexpr int kExerciseNoSuchUnit = 1011;        // + the number
inline constexpr int kExerciseTimeInPast = 1012;        // + the time
inline constexpr int kExerciseTooMany = 1013;           // + the section
inline constexpr int kExerciseUnknownObjective = 1014;  // + the word
inline constexpr int kExerciseMissingSnapshot = 1015;   // + the path
inline constexpr int kExerciseMissingSection = 1016;    // + the section
inline constexpr int kExerciseNotNow = 1017;            // a run has begun already
inline constexpr int kPumpTripped = 1020;
inline constexpr int kPumpBack = 1021;
inline constexpr int kPumpRefused = 1022;
inline constexpr int kTurbineStuck = 1023;
inline constexpr int kTurbineFree = 1024;
inline constexpr int kTurbineRefused = 1025;
inline constexpr int kGeneratorOff = 1026;
inline constexpr int kCoolingDropped = 1027;
inline constexpr int kCoolingBack = 1028;
inline constexpr int kRodsStuck = 1029;
inline constexpr int kRodsFree = 1030;
inline constexpr int kRodsRefused = 1031;
inline constexpr int kBoronFault = 1032;
inline constexpr int kBoronBack = 1033;
inline constexpr int kBoronRefused = 1034;
inline constexpr int kDemandChanged = 1035;
inline constexpr int kObjectives = 1040;  // heading of the objectives in the score box
inline constexpr int kObjectiveMet = 1041;
inline constexpr int kObjectiveNotMet = 1042;
inline constexpr int kExerciseMenu = 1043;
inline constexpr int kExerciseCaption = 1044;
inline constexpr int kExerciseFilter = 1045;
inline constexpr int kExerciseStartHint = 1046;     // cold start: press Start
inline constexpr int kExerciseContinueHint = 1047;  // from a snapshot: Continue
// The exercise window and the end box: objective states, malfunctions in force, the score's
// parts (the sentences themselves: runfile/objective_sentence.cpp, score_breakdown.cpp).
inline constexpr int kObjectiveOpen = 1449;
inline constexpr int kObjectiveMetSoFar = 1450;
inline constexpr int kObjectiveBrokenWith = 1451;  // %1 the time, %2 the value
inline constexpr int kObjectiveBrokenAt = 1452;    // %1 the time
inline constexpr int kMalfunctions = 1453;         // heading
inline constexpr int kMalfunctionSince = 1454;     // %1 the start time
inline constexpr int kNoMalfunction = 1455;
inline constexpr int kExercisePanelMenu = 1459;  // opens the exercise window
// Start after a stopped or resumed run, the save notice, a primary flow that is starting.
inline constexpr int kStartDiscardsRun = 1200;     // question: Start leaves the stopped run
inline constexpr int kSnapshotSavedNotice = 1201;  // + the file name and the time
inline constexpr int kRodsFlowStarting = 1202;
inline constexpr int kBoronFlowStarting = 1203;
// An exercise's malfunction in force, and the plant's advice it makes impossible.
inline constexpr int kT2AboveLimit = 267;             // the plant's: "... or start more pumps"
inline constexpr int kDeltaTAboveLimit = 272;         // the plant's: "start more pumps, or ..."
inline constexpr int kMalfunctionStanding = 1400;     // + "D nap H óra", then its start message
inline constexpr int kT2AbovePumpTripped = 1401;      // + the tripped pump
inline constexpr int kDeltaTAbovePumpTripped = 1402;  // + the tripped pump

}  // namespace console::texts
