// The listing of a saved game: its header and its chunks, read through the
// engine's own reader.
#pragma once

#include <string>

// Appends to `listing` the magic, the description and one line for each
// chunk (its identifier as four characters and its size). False when the
// file cannot be read to its end; the reader's error text is then in the
// engine message buffer and the listing holds what came before it.
bool listSavedGame(const std::string& fileName, std::string& listing);
