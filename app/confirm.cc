#include "app/confirm.h"

#include <iostream>
#include <string>

bool confirm() {
  std::cout << "Are you sure? (y/n):" << std::flush;
  std::string word;
  std::cin >> word;  // leaves the white space after the word for the next prompt
  if (word == "y") return true;
  std::cout << "Aborted" << std::endl;
  return false;
}
