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

#endif
