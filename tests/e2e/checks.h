// Whether a run did what its case expects: the outputs, the exit status, the
// files and the witnesses' verdicts.
#ifndef CARDSTAMP_TESTS_E2E_CHECKS_H
#define CARDSTAMP_TESTS_E2E_CHECKS_H

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/case_file.h"
#include "tests/e2e/process.h"

// Runs a witness command (already expanded) through /bin/sh in work/.
using WitnessRunner = std::function<ProcessOutcome(const std::string& command)>;

// Every way in which the run differs from its case, each a title line
// followed by indented detail lines, all ended by a line feed. Empty when the
// run did all that the case expects. Every expectation is checked, so that
// one report shows all that went wrong.
std::vector<std::string> check_run(const CaseRun& run, const ProcessOutcome& outcome,
                                   std::chrono::milliseconds timeout,
                                   const std::filesystem::path& temp_dir,
                                   const WitnessRunner& witness);

#endif
