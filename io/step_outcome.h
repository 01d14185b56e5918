// How a step of a run ended, which decides the run's exit status.
#ifndef CARDSTAMP_IO_STEP_OUTCOME_H
#define CARDSTAMP_IO_STEP_OUTCOME_H

enum class step_outcome {
  done,     // also when it was not asked for, or the operator declined
  failed,   // the board refused it: said on its own line, and the run goes on
  stopped,  // its input cannot be used: said, and the run ends there
};

#endif
