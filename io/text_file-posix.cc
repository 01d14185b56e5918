/*
 * Copies the text unchanged, line feeds and null bytes included.
 */
#include "io/text_file.h"

std::string text_file_bytes(std::string_view text) { return std::string(text); }
