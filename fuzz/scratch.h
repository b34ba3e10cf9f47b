// What the harnesses share: a scratch folder of the process's own, made once and
// entered, into which each input is written as the file the code under test reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Makes and enters the scratch folder on the first call; later calls do nothing.
void enter_scratch_folder();

// Writes the input to name (relative to the scratch folder) and returns name.
std::string write_input(const std::string& name, const std::uint8_t* data, std::size_t size);

// Stops the run with a message when a property does not hold (a finding for libFuzzer,
// a failure for the corpus replay).
void require(bool holds, const char* property);

}  // namespace fuzz
