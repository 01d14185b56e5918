#include "tests/e2e/environment.h"

#include <chrono>

long long unix_seconds(std::string_view time) {
  auto number = [&](size_t from, size_t length) {
    return std::stoi(std::string(time.substr(from, length)));
  };
  using namespace std::chrono;
  const sys_days day = year{number(0, 4)} / month{static_cast<unsigned>(number(5, 2))} /
                       std::chrono::day{static_cast<unsigned>(number(8, 2))};
  const sys_seconds moment =
      day + hours{number(11, 2)} + minutes{number(14, 2)} + seconds{number(17, 2)};
  return moment.time_since_epoch().count();
}

std::vector<std::string> run_environment(const std::map<std::string, std::string>& inherited,
                                         const std::string& temp_dir,
                                         const std::optional<FakeClock>& clock,
                                         const std::vector<EnvChange>& changes) {
  std::map<std::string, std::string> variables;
  for (const std::string_view name : kInheritedVariables) {
    const auto found = inherited.find(std::string(name));
    if (found != inherited.end()) variables.insert(*found);
  }
  variables["KXDLL_BOARD"] = temp_dir + "/board";
  variables["HOME"] = temp_dir + "/home";
  variables["LANG"] = "C";
  variables["LC_ALL"] = "C";
  variables["TZ"] = "UTC";

  if (clock) {
    // The clock starts at that moment. Given as a date, libfaketime would
    // read it in the program's local time zone; in seconds it is UTC
    // whatever TZ a case sets.
    variables["FAKETIME"] = "@" + std::to_string(unix_seconds(clock->time));
    variables["FAKETIME_FMT"] = "%s";
    // Sleeps and time limits keep running on the real clock.
    variables["FAKETIME_DONT_FAKE_MONOTONIC"] = "1";
    // Under AddressSanitizer the preload is not first in the link order, and
    // the allocator must not read the clock before libfaketime has started:
    // it would call back into the allocator and hang.
    std::string& asan = variables["ASAN_OPTIONS"];
    asan += (asan.empty() ? "" : ":");
    asan += "verify_asan_link_order=0:allocator_release_to_os_interval_ms=-1";
  }

  for (const EnvChange& change : changes) {
    if (change.value) {
      variables[change.name] = expand_temp_dir(*change.value, temp_dir);
    } else {
      variables.erase(change.name);
    }
  }

  // The clock's library goes first, before any preload the case asks for.
  if (clock) {
    const auto preload = variables.find("LD_PRELOAD");
    variables["LD_PRELOAD"] =
        preload == variables.end() ? clock->library : clock->library + " " + preload->second;
  }

  std::vector<std::string> environment;
  for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);
  return environment;
}
