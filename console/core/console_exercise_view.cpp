// SPDX-License-Identifier: GPL-3.0-or-later
// The console's side of the exercise window: the view of the loaded exercise as it runs.
#include "console_core.h"

namespace console {

ExerciseView ConsoleCore::ExercisePanel() const {
    if (!exercise_) return {};
    return MakeExerciseView(exercise_->Definition(), exercise_->ObjectiveStatuses(),
                            exercise_->ActiveMalfunctions());
}

}  // namespace console
