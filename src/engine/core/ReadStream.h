#pragma once
// Reading a whole file into memory at start-up, where every file read is on the critical path.
#include <istream>
#include <string>

namespace engine {

// The rest of `in`, read in large blocks straight into the string (a string stream's `<< rdbuf()`
// copies it twice more). The stream's state after is that of reading to its end.
std::string ReadRest(std::istream& in);

}  // namespace engine
