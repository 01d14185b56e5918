#include "app/command_line.h"

#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/usage.h"
#include "io/number.h"
#include "text/outside_text.h"

namespace {

struct text_option {
  std::string_view name;
  bool app_record::*given;  // null for -l, which only stores its directory
  std::string app_record::*value;
};

struct flag_option {
  std::string_view name;
  bool app_record::*flag;
};

struct i2c_option {
  std::string_view name;
  bool app_record::*flag;
  int32_t app_record::*parameters[5];  // in command-line order; unused slots null
};

constexpr text_option text_options[] = {
    {"-l", nullptr, &app_record::top_dir},
    {"-cy", &app_record::cy_given, &app_record::cy_file},
    {"-dut", &app_record::dut_given, &app_record::dut_file},
    {"-dut_image", &app_record::dut_image_given, &app_record::dut_image_file},
    {"-save_cy", &app_record::save_cy_given, &app_record::save_cy_file},
    {"-save_dut", &app_record::save_dut_given, &app_record::save_dut_file},
};

constexpr flag_option flag_options[] = {
    {"-dump", &app_record::do_dump},
    {"-verify", &app_record::do_verify},
};

// The orders differ: -save_i2c takes the length before the device index, and only -write_i2c takes
// an address width, ahead of the data width. Slots a row leaves out are null, which is where the
// parser's loop over them stops.
constexpr i2c_option i2c_options[] = {
    {"-read_i2c",
     &app_record::do_read_i2c,
     {&app_record::i2c_address, &app_record::i2c_device_index, &app_record::i2c_data_length,
      &app_record::i2c_data_width}},
    {"-write_i2c",
     &app_record::do_write_i2c,
     {&app_record::i2c_address, &app_record::i2c_device_index, &app_record::i2c_data_length,
      &app_record::i2c_addr_width, &app_record::i2c_data_width}},
    {"-save_i2c",
     &app_record::do_save_i2c,
     {&app_record::i2c_address, &app_record::i2c_data_length, &app_record::i2c_device_index,
      &app_record::i2c_data_width}},
};

// What every refused command line ends with, after its own line.
bool refused() {
  std::cerr << std::endl;
  print_usage();
  return false;
}

bool refuse(std::string_view argument) {
  std::cerr << outside_text{argument} << ": not recognized" << std::endl;
  return refused();
}

// -verify compares and writes nothing: it needs a field file, and a read or
// a save beside it would do something else.
bool verify_combined_well(const app_record& record) {
  const char* problem = nullptr;
  if (!record.cy_given && !record.dut_given) {
    problem = "-verify: needs -cy or -dut";
  } else if (record.do_dump) {
    problem = "-verify: not with -dump";
  } else if (record.save_cy_given) {
    problem = "-verify: not with -save_cy";
  } else if (record.save_dut_given) {
    problem = "-verify: not with -save_dut";
  }
  if (problem == nullptr) return true;
  std::cerr << problem << std::endl;
  return refused();
}

}  // namespace

bool parse_command_line(app_record& record, int argc, const char* const* argv) {
  int next = 1;
  while (next < argc) {
    const std::string_view argument = argv[next++];
    bool matched = false;

    for (const text_option& option : text_options) {
      if (argument != option.name) continue;
      // Without a value the option is refused: running on with an empty file
      // name would only fail later, after the board was touched.
      if (next >= argc) return refuse(argument);
      if (option.given) record.*option.given = true;
      record.*option.value = argv[next++];
      matched = true;
      break;
    }

    for (const flag_option& option : flag_options) {
      if (matched || argument != option.name) continue;
      record.*option.flag = true;
      matched = true;
    }

    for (const i2c_option& option : i2c_options) {
      if (matched || argument != option.name) continue;
      record.*option.flag = true;
      if (next < argc) record.i2c_address_text = argv[next];
      for (int32_t app_record::*parameter : option.parameters) {
        if (!parameter) break;
        if (next < argc) record.*parameter = parse_number(argv[next]);
        ++next;  // positions past the end are covered too, and simply not set
      }
      matched = true;
    }

    if (!matched) return refuse(argument);
  }
  return !record.do_verify || verify_combined_well(record);
}

bool parse_command_line(int argc, const char* const* argv) {
  return parse_command_line(app, argc, argv);
}
