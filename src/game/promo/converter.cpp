/*
 * Turns text into a readable stream and a stream back into text, holding all of it in memory.
 */
#include "promo/converter.h"

#include <iterator>

namespace bay::XMLUtils {

std::stringstream Converter::GenerateStreamFromString(std::string_view s) {
  std::stringstream stream;
  stream << s;
  stream.flush();
  stream.seekg(0);
  return stream;
}

std::string Converter::readAll(std::istream& in) {
  // Starts at the stream's current position and keeps the blanks and line breaks that >> would
  // skip.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace bay::XMLUtils
