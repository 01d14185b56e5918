/*
 * Writes the banner line by line, flushing the stream after each one.
 */
#include "io/banner.h"

#include <string>

void print_banner(std::ostream& out, std::string_view title) {
  const std::string rule(40, '=');
  out << std::endl << std::endl << rule << std::endl << rule << std::endl << title << std::endl;
}
