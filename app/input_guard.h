// A run must not write over the field files it reads: an output that is one
// of its inputs, by name or through a link, would destroy the operator's
// file.
#ifndef CARDSTAMP_APP_INPUT_GUARD_H
#define CARDSTAMP_APP_INPUT_GUARD_H

#include <string>
#include <vector>

// True when both names reach one existing file (same device and inode, on
// Windows the same volume and file index; links followed).
bool same_file(const std::string& first, const std::string& second);

// Checks every output a run would write against its inputs. At the first
// output that is an input, says "OUTPUT: would replace the field file
// INPUT" on standard error and returns false.
bool outputs_spare_inputs(const std::vector<std::string>& inputs,
                          const std::vector<std::string>& outputs);

// The two saves of a run name two files: where they name one, by name or
// through a link, the DUT's would replace the Cypress's. Says "NAME: -save_cy
// and -save_dut name one file" on standard error and returns false.
bool saves_name_two_files(const std::string& cypress_save, const std::string& dut_save);

#endif
